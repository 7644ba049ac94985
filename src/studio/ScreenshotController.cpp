/*
 * Saves or shares the battle's result screen with the result buttons hidden. ForBattle finds or
 * creates the controller on the scene root and gathers the views to hide; a capture then runs
 * between HideForCapture and RestoreAfterCapture, the latter called from the completion callback.
 * Saving hides nothing until the permission step has passed, whereas sharing hides at once and
 * captures at the end of the frame.
 */
#include "studio/ScreenshotController.h"

#include "battle/BattleController.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Routine.h"
#include "platform/core/View.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "studio/GalleryActions.h"
#include "ui/popup/KZ_MainPopupController.h"

// The live battle decides the root; without one the button's own root serves, and with neither the
// result is null. The list of buttons is filled only when the controller is created, so later
// calls leave it alone.
ScreenshotController* ScreenshotController::ForBattle(ds::View* resultButton) {
    BattleController* battle = BattleController::instance;
    ds::View* root = battle         ? battle->view()->root()
                     : resultButton ? resultButton->root()
                                    : nullptr;
    if (!root) return nullptr;
    if (auto* c = root->GetComponent<ScreenshotController>()) return c;
    auto* c = root->AddComponent<ScreenshotController>();
    if (battle) {
        // The button's parent is hidden, which takes the whole row with it.
        if (ds::View* b = battle->screenshotButton.get()) c->goBottomButtons.push_back(b->parent());
        c->goBottomButtons.push_back(battle->homeButton);
    } else if (resultButton) {
        c->goBottomButtons.push_back(resultButton->parent());
    }
    return c;
}

void ScreenshotController::HideForCapture() {
    for (const auto& v : goBottomButtons) {
        // Views that are already inactive are not recorded, so the restore leaves them hidden.
        if (!v || !v->activeSelf()) continue;
        v->SetActive(false);
        hidden_.push_back(v);
    }
    GalleryActions::SetCaptureChromeVisible(false);
    if (KZ_MainPopupController* popups = KZ_MainPopupController::Live())
        popups->DisableGiftImmediate();
}

void ScreenshotController::RestoreAfterCapture() {
    for (const auto& v : hidden_)
        if (v) v->SetActive(true);
    hidden_.clear();
    GalleryActions::SetCaptureChromeVisible(true);
}

void ScreenshotController::OnShareTapped() {
    HideForCapture();
    ds::Ref<ScreenshotController> self = this;
    TakeScreenshotAndShare([self] {
        if (self) {
            self->RestoreAfterCapture();
        } else {
            // The controller and its record of hidden buttons are gone, so only the shared chrome
            // is left to bring back.
            GalleryActions::SetCaptureChromeVisible(true);
        }
    });
    KZ_AnalyticsEventManager{}.LogBattleShare();
}

void ScreenshotController::TakeScreenshotAndShare(std::function<void()> onCompleted) {
    // The coroutine is given the callback and not the controller, because it captures with a null
    // area and reads no member.
    StartCoroutine([](std::function<void()> done) -> ds::Routine {
        co_await ds::WaitForEndOfFrame{};
        KZ_Utilities::CameraCapture(nullptr, nullptr, false, [done](const ds::ImageRGBA& image) {
            GalleryActions::WriteAndShare(image, "", [done](ds::ShareResult) {
                if (done) done();
            });
        });
    }(std::move(onCompleted)));
}

void ScreenshotController::OnDownloadTapped() {
    ds::Ref<ScreenshotController> self = this;
    GalleryActions::RequestAndCapture(
        this,
        [self] {
            if (self) self->StartScreenshot();
        },
        nullptr);
    KZ_AnalyticsEventManager{}.LogBattleScreenshot();
}

void ScreenshotController::StartScreenshot() {
    HideForCapture();
    ds::Ref<ScreenshotController> self = this;
    KZ_Utilities::SaveScreenshot(nullptr, nullptr, false, [self] {
        if (self) {
            self->RestoreAfterCapture();
        } else {
            GalleryActions::SetCaptureChromeVisible(true);
        }
    });
}
