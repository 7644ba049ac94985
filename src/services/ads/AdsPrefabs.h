// The ad popups' templates, built with PopupKit and registered with ds::Resources:
//   "Popups/PopupInterReward"   the rewarded-interstitial offer (KZ_PopupInterReward); the
//                               main popup controller's popupCacheInterReward opens it
//   "Popups/PopupWatchVideo"    the one-video offer (KZ_PopupWatchVideo)
//   "Popups/PopupVideoLoading"  the overlay that waits for a rewarded video (KZ_VideoLoadingPopup)
//
// View names (for scripts and tests): PopupInterReward/Panel/Body/{RewardIcon, Description,
// Timer}, PopupInterReward/Panel/CloseButton; PopupWatchVideo/Panel/Body/{Message, YesButton};
// PopupVideoLoading/LoadingPanel/Panel/Title.
#pragma once
#include <memory>

#include "platform/core/View.h"

struct AdsPrefabs {
    // Registers the three templates (again: replaces them). Cheap: each is built on first use.
    static void RegisterPrefabs();
    // Registers those of the three that nothing has registered yet (the ad controller calls it
    // when it is created, so the popups exist wherever ads do).
    static void EnsureRegistered();

    static std::unique_ptr<ds::View> MakePopupInterReward();
    static std::unique_ptr<ds::View> MakePopupWatchVideo();
    static std::unique_ptr<ds::View> MakePopupVideoLoading();
};
