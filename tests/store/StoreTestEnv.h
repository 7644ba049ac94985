// Set-up of the store tests: a fresh data folder and preference store, an empty dispatcher
// queue, a fake billing service, the game's product list and grants, and the store's analytics
// events recorded by name.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/KZ_GameData.h"
#include "platform/dispatch/MainThreadDispatcher.h"
#include "platform/io/Paths.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/billing/FakeBillingService.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_StoreGrants.h"
#include "store/StoreServices.h"

namespace store_test {

// Builds the game's product list and the fixture that runs a purchase controller against a fake
// store. List order matters, because tests name products by index: the coin packs are 0 to 5 and
// the owned products 6 to 12. SetUp prepares the folder, preferences, hooks and fake but no
// controller; a test calls StartController for that, then delivers reports through the fake and
// drains the dispatcher to let them take effect.
inline PurchaseConfigData GameProducts() {
    PurchaseConfigData c;
    const char* consumables[] = {".coin_pack_1000",  ".coin_pack_2500",  ".coin_pack_7500",
                                 ".coin_pack_17500", ".coin_pack_40000", ".coin_pack_125000"};
    for (const char* id : consumables)
        c.serviceProducts.push_back({id, ProductTypeIAP::Consumable});
    const char* owned[] = {".shop_offer1",
                           ".shop_offer2",
                           ".shop_offer3",
                           ".unlock_all_decore_items",
                           ".unlock_all_character_items",
                           ".premium_doll_bundle",
                           ".remove_ads"};
    for (const char* id : owned) c.serviceProducts.push_back({id, ProductTypeIAP::NonConsumable});
    return c;
}

class StoreTestEnv : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id plus a random number keeps parallel runs apart and gives a fresh folder when
        // a test calls SetUp again.
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() /
               ("ds-store-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        ds::Paths::SetDataDir(dir_);
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        ds::MainThreadDispatcher::Instance().Clear();
        KZ_GameData::ResetHooks();
        StoreServices::ResetHooks();
        events.clear();
        StoreServices::hooks().logEvent = [this](const std::string& e,
                                                 const StoreServices::Params& p) {
            // Recorded as the name plus the first parameter's value, such as
            // "iap_purchase:coin_pack_2500", which is the form Count compares against.
            events.push_back(p.empty() ? e : e + ":" + p[0].second);
        };
        // Looks the pointer up on each call, so it follows a replaced controller and gives null
        // while there is none.
        StoreServices::hooks().billing = [this] { return billing.get(); };
        KZ_StoreGrants::Register();
        fake = std::make_shared<ds::FakeBillingService>();
    }
    void TearDown() override {
        // The controller goes first, while the hooks and preferences it may use still exist. The
        // hooks capture this fixture, so they must not outlive it.
        billing.reset();
        StoreServices::ResetHooks();
        ds::MainThreadDispatcher::Instance().Clear();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // A controller over the fake whose store answered the registration.
    void StartController() {
        // A second call replaces the controller but keeps the fake and the preferences, which is
        // how tests play a restart.
        billing = std::make_unique<KZ_BillingController>(GameProducts(), fake);
        fake->AnswerInitAllValid(true);
        Drain();
    }
    void Drain() { ds::MainThreadDispatcher::Instance().RunPending(); }
    std::string Id(int index) const { return billing->GetProductIDWithIndex(index); }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& e : events) n += e == event;
        return n;
    }

    std::shared_ptr<ds::FakeBillingService> fake;
    std::unique_ptr<KZ_BillingController> billing;
    std::vector<std::string> events;
    std::filesystem::path dir_;
};

}  // namespace store_test
