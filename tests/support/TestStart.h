// Small starts that many fixtures share: a fixed test screen and the splash scene's user data
// manager standing alone (its start of the game cancelled).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollMakerServices.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/FixedScreen.h"

namespace ds::test {

// Loads scene 1 holding only a user data manager and returns it, its timed start cancelled.
inline KZ_UserDataManager* StartUserDataManager(Engine& engine) {
    engine.scenes().Register(1, "splash", [](Scene& sc) {
        sc.CreateRoot("UserDataManager")->AddComponent<KZ_UserDataManager>();
    });
    engine.scenes().LoadSceneNow(1);
    KZ_UserDataManager* manager = KZ_UserDataManager::instance;
    if (manager) manager->CancelInvoke();
    return manager;
}

// Catches what screens ask of DollMakerServices: videos wait until the test grants them (or
// never does), interstitial places and events ("name param=value") are listed.
struct CaughtServices {
    struct Video {
        std::string place;
        std::function<void()> rewarded;
    };
    std::vector<Video> videos;
    std::vector<std::string> inters, events;

    // Points the hooks at the lists (the caller resets the hooks when done).
    void Install() {
        DollMakerServices::ResetHooks();
        DollMakerServices& s = DollMakerServices::hooks();
        s.showVideo = [this](const std::string& place, std::function<void()> rewarded) {
            videos.push_back({place, std::move(rewarded)});
        };
        s.showInter = [this](const std::string& place) { inters.push_back(place); };
        s.logEvent = [this](const std::string& event, const DollMakerServices::Params& p) {
            events.push_back(p.empty() ? event : event + " " + p[0].first + "=" + p[0].second);
        };
    }
};

}  // namespace ds::test
