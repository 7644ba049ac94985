// A small popup that offers one rewarded video ("popup_video"). Its reward runs adRewardAction
// (when set) and counts towards the daily "ads" quest.
#pragma once
#include <functional>

#include "platform/core/Component.h"

class KZ_PopupWatchVideo : public ds::ComponentT<KZ_PopupWatchVideo> {
  public:
    static constexpr const char* kPrefab = "Popups/PopupWatchVideo";

    std::function<void()> adRewardAction;  // nothing sets it yet

    // The yes button: a rewarded video at "popup_video".
    void OnYesTapped();
    // Whenever shown: logs "popup_show_watch_video".
    void OnEnable() override;
};
