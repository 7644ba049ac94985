// The service configuration asset: the packaged file loads and holds what the services need, and
// a broken entry stops the load with one line naming the asset and the entry.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "CoreTestSupport.h"
#include "core/KZ_GameConfigScriptableObject.h"

namespace {

using Json = nlohmann::ordered_json;

// FromJson receives the text itself, so there this name only labels the error line.
const char* kAsset = "data/game_config.json";

// Reads the file from the source tree, where its path has an assets/ prefix that the asset name
// leaves out.
std::string PackagedText() {
    return core_test::ReadSourceFile("assets/data/game_config.json");
}

TEST(GameConfig, PackagedAssetLoads) {
    KZ_GameConfigScriptableObject config;
    ASSERT_TRUE(KZ_GameConfigScriptableObject::LoadAsset(config));
    EXPECT_FALSE(config.adsConfig.bannerId.GetID().empty());
    // The lookup has to give the Android id here, not one from another field.
    EXPECT_EQ(config.adsConfig.bannerId.GetID(), config.adsConfig.bannerId.androidID);
    EXPECT_EQ(config.remoteConfig.interTimestep, 20);
    // Indexes 0-5 coin packs, 6-8 offers, 9 and 10 the bundles, then the premium-doll bundle.
    const auto& products = config.purchaseConfig.serviceProducts;
    // The expected type depends on the position alone: index 5 must be consumable and index 6 must
    // not. A product inserted among the packs would shift the later ones and fail here.
    ASSERT_GE(products.size(), 11u);
    for (size_t i = 0; i < products.size(); ++i) {
        EXPECT_EQ(products[i].productID.front(), '.') << "suffix of the package id: " << i;
        EXPECT_EQ(products[i].productType,
                  i < 6 ? ProductTypeIAP::Consumable : ProductTypeIAP::NonConsumable)
            << i;
    }
    const auto& games = config.crossPromotionConfigData.crossProducts;
    ASSERT_GE(games.size(), 2u);
    for (const auto& game : games) {
        EXPECT_NE(game.productID, ds::build::kPackageId) << "promotes another game";
        EXPECT_FALSE(game.iconSprite.empty());
        EXPECT_FALSE(game.videoClip.empty());
    }
}

TEST(GameConfig, ABrokenEntryNamesItself) {
    struct Case {
        std::function<void(Json&)> breakIt;
        const char* entry;  // what the one line must start with after the asset name
    };
    // Each case damages one thing and gives the path expected in the message: keys joined by dots,
    // list positions in square brackets counted from 0. Between them they cover missing and
    // unknown keys, wrong types, values out of range, an empty id and a repeated one.
    const std::vector<Case> cases = {
        {[](Json& j) { j["adsConfig"].erase("bannerId"); }, "adsConfig.bannerId: missing"},
        {[](Json& j) { j["adsConfig"]["enableTestID"] = 1; },
         "adsConfig.enableTestID: expected true or false"},
        {[](Json& j) { j["adsConfig"]["interId"]["androidID"] = 5; },
         "adsConfig.interId.androidID: expected a string"},
        {[](Json& j) { j["adsConfig"]["bannerBackgroundColor"]["r"] = 2; },
         "adsConfig.bannerBackgroundColor.r: expected a number from 0 to 1"},
        {[](Json& j) { j["remoteConfig"]["interTimestep"] = -1; },
         "remoteConfig.interTimestep: expected 0 to"},
        {[](Json& j) { j["remoteConfig"]["interTimestep"] = 2.5; },
         "remoteConfig.interTimestep: expected a whole number"},
        {[](Json& j) { j["remoteConfig"]["interTimestepp"] = 20; },
         "remoteConfig.interTimestepp: unknown entry"},
        {[](Json& j) { j["purchaseConfig"]["serviceProducts"][2]["productType"] = 7; },
         "purchaseConfig.serviceProducts[2].productType: expected 0 to 2, got 7"},
        {[](Json& j) { j["purchaseConfig"]["serviceProducts"][4]["productID"] = ""; },
         "purchaseConfig.serviceProducts[4].productID: must not be empty"},
        {[](Json& j) {
             // Product 3 gets the id of product 1. The later of the two is the one reported, and
             // the expected text stops at the opening quote so that it does not depend on the id
             // itself.
             j["purchaseConfig"]["serviceProducts"][3]["productID"] =
                 j["purchaseConfig"]["serviceProducts"][1]["productID"];
         },
         "purchaseConfig.serviceProducts[3].productID: \""},
        {[](Json& j) { j["purchaseConfig"]["serviceProducts"] = Json::object(); },
         "purchaseConfig.serviceProducts: expected a list"},
        {[](Json& j) { j["crossPromotionConfigData"]["crossProducts"][1]["productName"] = 5; },
         "crossPromotionConfigData.crossProducts[1].productName: expected a string"},
        {[](Json& j) { j["crossPromotionConfigData"]["crossProducts"][0].erase("videoClip"); },
         "crossPromotionConfigData.crossProducts[0].videoClip: missing"},
        {[](Json& j) { j.erase("remoteConfig"); }, "remoteConfig: missing"},
        {[](Json& j) { j = Json::array(); }, "(top level): expected an object"},
    };
    const Json good = Json::parse(PackagedText());
    for (const auto& c : cases) {
        // Each case works on its own copy, so damage from one never reaches the next.
        Json broken = good;
        c.breakIt(broken);
        KZ_GameConfigScriptableObject config;
        // 77 differs from the packaged 20, so it shows whether a failed load wrote to the caller's
        // object. A load has to succeed as a whole before it changes anything.
        config.remoteConfig.interTimestep = 77;
        std::string error;
        EXPECT_FALSE(KZ_GameConfigScriptableObject::FromJson(broken.dump(), kAsset, config, &error))
            << c.entry;
        // Searching backwards from position 0 can only match at the very start, so this is a test
        // for a prefix.
        EXPECT_EQ(error.rfind(std::string(kAsset) + ": " + c.entry, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(config.remoteConfig.interTimestep, 77) << "left untouched: " << c.entry;
    }

    std::string error;
    KZ_GameConfigScriptableObject config;
    // This text breaks off before it is valid JSON, so no entry can be named and the message says
    // "(text)". A valid document of the wrong kind, such as the list above, is reported as "(top
    // level)" instead.
    EXPECT_FALSE(
        KZ_GameConfigScriptableObject::FromJson("{\"adsConfig\":", kAsset, config, &error));
    EXPECT_EQ(error.rfind(std::string(kAsset) + ": (text): ", 0), 0u) << error;
}

TEST(GameConfig, LoadFailuresWriteOneConsoleLine) {
    // The capture has to exist before the load, or the line would be written unseen.
    core_test::LogCapture log;
    KZ_GameConfigScriptableObject config;
    EXPECT_FALSE(KZ_GameConfigScriptableObject::LoadAsset(config, "data/no_such_config.json"));
    auto errors = log.Lines(ds::Log::Level::Error);
    // The count is asserted first because the next check reads element 0. Exactly one line is
    // allowed, so a failure must not be reported again at a second level.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data/no_such_config.json"), std::string::npos) << errors[0];
}

}  // namespace
