// Saving and sharing a screen's picture, for the photo studio and the doll maker. Save asks for
// photo-library access, then (1 s after a first grant, 0.05 s after later ones) hides the
// controls and the banner area, captures the 2 : 3 picture, saves it to the photo library, shows
// the flash and brings the controls back; a second tap before the capture cancels it and asks
// again. Share hides the controls, captures at the end of the frame, writes "sharedimg.png" in
// the cache folder and opens the share sheet; whatever the sheet answers, the controls come back,
// actionCompleted runs and the share quest counts.
//
// The studio sets actionCompleted before a save (to open its share popup); the doll maker sets
// both callbacks before a share (the doll is centred for the picture and slid back after).
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class KZ_ShareScreenshotController : public ds::ComponentT<KZ_ShareScreenshotController> {
  public:
    static KZ_ShareScreenshotController* instance;
    static constexpr const char* kSubject = "characterscreenshot";

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> objMainUIHolder;  // the screen's controls, hidden while capturing
    // More controls hidden with them (the doll maker's item panel and hair strip).
    std::vector<ds::Ref<ds::View>> otherControls;
    // The area captured; its first child is stretched over it for the capture (give it an empty
    // one when nothing may move).
    ds::Ref<ds::View> decoreHolder;
    // Run when a save or share starts / when the picture was saved or the sheet answered.
    std::function<void()> actionStarted, actionCompleted;

    void OnSaveScreenshotTapped();
    void OnShareScreenshotTapped();
    // The delayed capture of a save.
    void StartScreenshot();
    // Waits for the end of the frame, captures, writes the share file, opens the share sheet and
    // runs `onCompleted` when the sheet reports back (also after a cancel or a failure).
    void TakeScreenshotAndShare(std::function<void()> onCompleted);

    // Fills the doll maker's share hook and the battle's screenshot and share hooks.
    static void RegisterHooks();

    void Awake() override;
    void OnDestroy() override;

  private:
    // Hides (false) the controls that are showing, or shows (true) the ones it hid.
    void SetControlsVisible(bool visible);
    std::vector<ds::Ref<ds::View>> hidden_;
};
