// The overlay that waits for a rewarded video that is not loaded yet: "Loading..." for
// showAdsTime (3 s), then the video if it came, or "Reward is not ready\nTry again", and the
// overlay closes at showAdsTime + showAdsFailedTime (4.5 s). A video that loads later is not
// shown for this request, and no reward is paid without a video.
//
// The component sits on an always-active root; its first child is the panel it shows and
// hides. Delayed calls run on scaled game time.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class KZ_AnalyticsEventManager;

class KZ_VideoLoadingPopup : public ds::ComponentT<KZ_VideoLoadingPopup> {
  public:
    static constexpr const char* kPrefab = "Popups/PopupVideoLoading";
    // Sorting order of the canvas the overlay gets when it has to make its own.
    static constexpr int kSortingOrder = 30000;

    // The live overlay: the remembered one, else the first live one in the loaded scenes, else
    // a new one from kPrefab on its own canvas in the DontDestroyOnLoad scene. Null only when
    // no engine runs or the prefab is missing.
    static KZ_VideoLoadingPopup* Instance();
    static ds::Ref<KZ_VideoLoadingPopup> instance;

    ds::Ref<ds::View> loadingPanel;  // the first child, found when it first runs
    float showAdsTime = 3;
    float showAdsFailedTime = 1.5f;
    std::string loadingText = "Loading...";
    std::string notReadyText = "Reward is not ready\nTry again";
    ds::Ref<ds::Text> txtTitle;
    KZ_AnalyticsEventManager* analyticsEvent = nullptr;  // null: the hub's logger

    // Asks for a video load, cancels the pending checks and shows or hides the panel; when
    // showing, checks the video after showAdsTime and closes after the failed time as well.
    void DisplayVideoLoading(bool isShow);
    // Shows the video if it loaded (the request's callbacks still apply), else says it is not
    // ready, asks again and logs "popup_video_not_ready".
    void CheckVideo();
    // Hides the panel.
    void CheckLoadingTimeout();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    ds::View* Panel();
    void SetPanel(bool shown);
};
