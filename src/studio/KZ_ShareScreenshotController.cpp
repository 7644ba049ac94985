/*
 * Takes a screen's picture with its controls out of the way, then saves it or offers it to the
 * share sheet. Both paths hide the capture chrome and the controls, capture, and undo both in a
 * completion callback, where the chrome comes back even if the controller has died. Saving goes
 * through the permission request first, and a refused or failed save drops actionCompleted.
 * RegisterHooks connects the doll maker to this controller and the battle to ScreenshotController.
 */
#include "studio/KZ_ShareScreenshotController.h"

#include "battle/BattleController.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "doll/DollMakerServices.h"
#include "platform/core/Routine.h"
#include "platform/core/View.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "studio/GalleryActions.h"
#include "studio/ScreenshotController.h"

KZ_ShareScreenshotController* KZ_ShareScreenshotController::instance = nullptr;

void KZ_ShareScreenshotController::Awake() {
    instance = this;
}

void KZ_ShareScreenshotController::OnDestroy() {
    // A controller that woke later keeps its registration when the older one goes.
    if (instance == this) instance = nullptr;
}

void KZ_ShareScreenshotController::SetControlsVisible(bool visible) {
    if (!visible) {
        // Only controls that are showing are hidden and recorded, so restoring does not reveal one
        // the screen had hidden itself. A second hide in a row records nothing new, because those
        // controls are inactive by then.
        std::vector<ds::Ref<ds::View>> all = otherControls;
        all.insert(all.begin(), objMainUIHolder);
        for (const auto& v : all) {
            if (!v || !v->activeSelf()) continue;
            v->SetActive(false);
            hidden_.push_back(v);
        }
        return;
    }
    for (const auto& v : hidden_)
        if (v) v->SetActive(true);
    // Emptied so that the next capture records afresh what is showing at that time.
    hidden_.clear();
}

void KZ_ShareScreenshotController::OnSaveScreenshotTapped() {
    if (actionStarted) actionStarted();
    ds::Ref<KZ_ShareScreenshotController> self = this;
    GalleryActions::RequestAndCapture(
        this,
        [self] {
            if (self) self->StartScreenshot();
        },
        [self] {
            if (!self) return;
            if (self->objMainUIHolder) self->objMainUIHolder->SetActive(true);
            // Nothing was saved: what was meant to follow the save does not run later either.
            self->actionCompleted = nullptr;
        });
    KZ_AnalyticsEventManager{}.LogScreenshotTappedSave();
}

void KZ_ShareScreenshotController::StartScreenshot() {
    GalleryActions::SetCaptureChromeVisible(false);
    SetControlsVisible(false);
    ds::Ref<KZ_ShareScreenshotController> self = this;
    KZ_Utilities::SavePicture(nullptr, decoreHolder.get(), false, [self](bool saved) {
        GalleryActions::SetCaptureChromeVisible(true);
        if (!self) return;
        self->SetControlsVisible(true);
        // What follows a save (the studio's share popup) is for a picture that was saved.
        if (!saved) {
            self->actionCompleted = nullptr;
            return;
        }
        // Run from a copy, so the callback may replace or clear actionCompleted while it runs.
        if (auto done = self->actionCompleted) done();
    });
}

void KZ_ShareScreenshotController::OnShareScreenshotTapped() {
    if (actionStarted) actionStarted();
    GalleryActions::SetCaptureChromeVisible(false);
    SetControlsVisible(false);
    ds::Ref<KZ_ShareScreenshotController> self = this;
    TakeScreenshotAndShare([self] {
        GalleryActions::SetCaptureChromeVisible(true);
        if (self) {
            self->SetControlsVisible(true);
            if (auto done = self->actionCompleted) done();
        }
        // Outside the test of `self`: the share counts even when the controller went away while
        // the sheet was open.
        KZ_GameData::SetQuestCountShare(KZ_GameData::questCountShare() + 1);
    });
    KZ_AnalyticsEventManager{}.LogScreenshotTappedShare();
}

void KZ_ShareScreenshotController::TakeScreenshotAndShare(std::function<void()> onCompleted) {
    StartCoroutine(
        [](ds::Ref<KZ_ShareScreenshotController> me, std::function<void()> done) -> ds::Routine {
            // The hidden controls are gone from the frame being drawn.
            co_await ds::WaitForEndOfFrame{};
            // With the controller gone the area is null, but the capture is still asked for, since
            // `done` is what brings the chrome back.
            ds::View* area = me ? me->decoreHolder.get() : nullptr;
            KZ_Utilities::CameraCapture(nullptr, area, false, [done](const ds::ImageRGBA& image) {
                GalleryActions::WriteAndShare(image, kSubject, [done](ds::ShareResult) {
                    if (done) done();
                });
            });
        }(this, std::move(onCompleted)));
}

// ---- the screens that capture through these controllers ----------------------------------------

namespace {

// The doll maker's controller, added to its scene on the first share: its buttons, item panel and
// hair strip are hidden, and the picture is the screen around the doll.
KZ_ShareScreenshotController* DollMakerController() {
    // The scene root is reached through the hub's decoreController; without a hub or that
    // controller there is no root and the result is null.
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    ds::Component* tabs = data ? data->decoreController.get() : nullptr;
    ds::View* root = tabs ? tabs->view()->root() : nullptr;
    if (!root) return nullptr;
    // One controller per root: a second share finds the one the first added, so otherControls is
    // not filled twice.
    if (auto* c = root->GetComponent<KZ_ShareScreenshotController>()) return c;
    auto* c = root->AddComponent<KZ_ShareScreenshotController>();
    // decoreHolder stays unset here, so the capture is called with a null area instead of a view.
    c->objMainUIHolder = root->Find("Buttons");
    for (const char* path : {"Body/Panel", "Body/Stage/HairColorPicker"})
        if (ds::View* v = root->Find(path)) c->otherControls.push_back(v);
    return c;
}

}  // namespace

void KZ_ShareScreenshotController::RegisterHooks() {
    DollMakerServices::hooks().share = [](std::function<void()> onStart,
                                          std::function<void()> onDone) {
        KZ_ShareScreenshotController* c = DollMakerController();
        // Leaves before either callback is stored or run, so the caller hears nothing back when
        // there is no doll maker scene.
        if (!c) return;
        c->actionStarted = std::move(onStart);
        c->actionCompleted = std::move(onDone);
        c->OnShareScreenshotTapped();
    };
    BattleController::hooks().screenshot = [](ds::View* area) {
        if (ScreenshotController* c = ScreenshotController::ForBattle(area)) c->OnDownloadTapped();
    };
    BattleController::hooks().share = [](ds::View* area) {
        if (ScreenshotController* c = ScreenshotController::ForBattle(area)) c->OnShareTapped();
    };
}
