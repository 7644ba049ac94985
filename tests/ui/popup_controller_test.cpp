// The main popup controller's holders and operations, and the loading panel.
#include <memory>
#include <string>
#include <vector>

#include "core/KZ_Utilities.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "popup_fixture.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/LoadingController.h"
#include "ui/popup/PopupKit.h"

using popup_test::PopupFixture;

namespace {

class MainPopupControllerTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // Only the popups that these tests open through a holder need a template; the other
        // holders stay closed and never look theirs up.
        for (const char* name :
             {KZ_MainPopupController::kWardrobe, KZ_MainPopupController::kGallery,
              KZ_MainPopupController::kScreenshotFz}) {
            ds::Resources::RegisterPrefab(std::string(KZ_PopupCache::kFolder) + name, [name] {
                auto root = std::make_unique<ds::View>(name);
                PopupKit::BuildPopup(root.get(), {.title = name});
                return root;
            });
        }
        controller = KZ_MainPopupController::Build(canvasView);
    }
    void TearDown() override {
        // The hooks are static and outlive the test, while the lambdas in them refer to locals of
        // the test body and to the fixture. Left in place, they would be called with dangling
        // references by the next test.
        KZ_MainPopupController::hooks() = {};
        ds::Resources::ClearCache();
        PopupFixture::TearDown();
    }

    KZ_MainPopupController* controller = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MainPopupControllerTest, BuildMakesAClosedHolderForEverySharedPopup) {
    struct Expected {
        ds::Ref<KZ_PopupCache> cache;
        const char* path;
    };
    // The paths are written out instead of taken from the controller's constants, so a changed
    // constant fails here. Some do not follow the field name: the gallery opens "PopupDecore", and
    // "ScreenshotFz" has no "Popup" prefix.
    const Expected holders[] = {
        {controller->popupCacheWardrobe, "Popups/PopupWardrobe"},
        {controller->popupCacheStore, "Popups/PopupStore"},
        {controller->popupCacheDaily, "Popups/PopupDailyReward"},
        {controller->popupCacheSpin, "Popups/PopupSpin"},
        {controller->popupCacheGallery, "Popups/PopupDecore"},
        {controller->popupCacheQuest, "Popups/PopupDailyQuest"},
        {controller->popupPreviewPhoto, "Popups/PopupPreviewPhoto"},
        {controller->popupCacheScreenshotFz, "Popups/ScreenshotFz"},
        {controller->popupCachePhotoPermission, "Popups/PopupPhotoPermission"},
        {controller->popupCacheInterReward, "Popups/PopupInterReward"},
    };
    for (const Expected& e : holders) {
        ASSERT_TRUE(e.cache) << e.path;
        EXPECT_EQ(e.cache->GetTemplatePath(), e.path);  // a phone screen
        EXPECT_FALSE(e.cache->view()->activeSelf()) << e.path;
        // An empty cache shows that building the controller instantiates none of the popups; that
        // waits for the first opening.
        EXPECT_FALSE(e.cache->objCache) << e.path;
    }
    // On a phone the path is the same with or without the tablet check, so the loop above cannot
    // notice the flag and it is tested by itself.
    EXPECT_TRUE(controller->popupCacheQuest->checkTablet);
    // This one is no holder but a view that exists from the start, closed, with the animator
    // directly on it.
    ASSERT_TRUE(controller->objPopupSavePhoto);
    EXPECT_FALSE(controller->objPopupSavePhoto->activeSelf());
    EXPECT_NE(controller->objPopupSavePhoto->GetComponent<KZ_PopupAnimation>(), nullptr);
}

TEST_F(MainPopupControllerTest, WardrobeIsSetUpAfterOpeningAndFillsItsListOnceSettled) {
    // Notes whether the popup is active at the moment of the call, which is how the test proves
    // that the opening comes before the setup.
    KZ_MainPopupController::hooks().wardrobeOpened = [&](ds::View* popup, bool halloween) {
        calls.push_back(std::string("opened:") + (halloween ? "halloween" : "normal") +
                        (popup->activeInHierarchy() ? ":active" : ":inactive"));
    };
    KZ_MainPopupController::hooks().wardrobeContent = [&](ds::View*, bool shown) {
        calls.push_back(shown ? "content:on" : "content:off");
    };
    controller->OnShowHalloween();
    EXPECT_EQ(calls, (std::vector<std::string>{"opened:halloween:active"}));
    // The show settles at about 0.7 s: 0.2 s of tween plus the 0.5 s settle delay. At 0.6 s the
    // tween is over but the list must still be missing, and the next 0.1 s brings it.
    Run(0.6);
    EXPECT_EQ(calls.size(), 1u);  // the list waits for the show to settle
    Run(0.1);
    EXPECT_EQ(calls.back(), "content:on");
    controller->popupCacheWardrobe->OnHide();
    Run(0.2);
    EXPECT_EQ(calls.back(), "content:off");
    EXPECT_FALSE(controller->popupCacheWardrobe->view()->activeSelf());

    // The second opening reuses the popup that was set up for Halloween, so the setup hook has to
    // run again with the flag now false.
    controller->OnShowWardrobe();
    EXPECT_EQ(calls.back(), "opened:normal:active");
}

TEST_F(MainPopupControllerTest, GalleryRebuildsItsListOnlyWhenAsked) {
    std::vector<std::string> seen;
    KZ_MainPopupController::hooks().galleryContent = [&](ds::View*, bool shown, bool refresh) {
        // A hide is logged as "off" whatever the refresh flag says; the flag only tells the two
        // kinds of show apart.
        seen.push_back(!shown ? "off" : refresh ? "rebuild" : "load");
    };
    for (bool refresh : {false, true}) {
        controller->ShowGallery(refresh);
        // Long enough to reach the settle call at 0.7 s. A hide before that would drop the call,
        // and "load" or "rebuild" would be missing from the log.
        Run(0.7);
        controller->popupCacheGallery->OnHide();
        Run(0.2);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"load", "off", "rebuild", "off"}));
}

TEST_F(MainPopupControllerTest, SavePhotoConfirmationRunsTheStoredCallbacksUntilHidden) {
    int yes = 0, no = 0;
    controller->ShowPopupSavePhoto([&] { ++yes; }, [&] { ++no; });
    ds::View* popup = controller->objPopupSavePhoto.get();
    EXPECT_TRUE(popup->activeSelf());
    // Lets the show tween finish, otherwise the hide request further down could be dropped.
    Run(0.3);
    controller->PopupSavePhotoYesTapped();
    controller->PopupSavePhotoNoTapped();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(popup->activeSelf());  // the buttons do not close it

    controller->HidePopupSavePhoto();
    Run(0.3);
    EXPECT_FALSE(popup->activeSelf());
    // Hiding has to forget both callbacks, so late taps do nothing: the counters stay at 1 and the
    // empty callbacks must not be invoked.
    controller->PopupSavePhotoYesTapped();
    controller->PopupSavePhotoNoTapped();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
}

TEST_F(MainPopupControllerTest, TabInterOfferShowsOnlyWhenTheAdsSayReady) {
    // The test makes the offer view itself and hands it to the controller, switched off first so
    // that a later active state can only come from the check.
    ds::View* offer = canvasView->CreateChild("PopupTabInter");
    offer->SetActive(false);
    controller->objPopupTabInter = offer;

    controller->CheckPopupTabInter();  // no ads hooked up: nothing
    EXPECT_FALSE(offer->activeSelf());
    bool ready = false;
    // Captures the flag by reference, so setting it to true below changes the answer without
    // installing the hook again.
    KZ_MainPopupController::hooks().tabInterReady = [&] { return ready; };
    controller->CheckPopupTabInter();
    EXPECT_FALSE(offer->activeSelf());
    ready = true;
    controller->CheckPopupTabInter();
    EXPECT_TRUE(offer->activeSelf());
}

TEST_F(MainPopupControllerTest, SavedScreenshotsReachTheFlashThroughTheUtilities) {
    std::shared_ptr<ds::Sprite> shown;
    KZ_MainPopupController::hooks().screenshotImage =
        [&](ds::View*, std::shared_ptr<ds::Sprite> s) { shown = std::move(s); };
    auto picture = std::make_shared<ds::Sprite>();
    // The test never sets this hook, so finding it filled means that setting up the controller
    // connected it.
    ASSERT_TRUE(KZ_Utilities::hooks().showScreenshotFlash);
    KZ_Utilities::hooks().showScreenshotFlash(picture);
    // Compares the shared pointers, so the very same sprite has to arrive, not an equal copy.
    EXPECT_EQ(shown, picture);
    EXPECT_TRUE(controller->popupCacheScreenshotFz->view()->activeSelf());

    // The utilities' hook leads into the controller, so it must be emptied when the controller
    // goes, or the next saved screenshot would call a destroyed object. The fixture's pointer
    // dangles from here on, and TearDown does not use it.
    ds::DestroyImmediate(controller->view());
    EXPECT_FALSE(KZ_Utilities::hooks().showScreenshotFlash);
}

class LoadingControllerTest : public PopupFixture {};

TEST_F(LoadingControllerTest, SpinsPerFrameAndHidesItselfAfterTheTimeout) {
    // Must come before Build, which sets the instance; it also fails if an earlier test left one
    // behind.
    EXPECT_EQ(LoadingController::instance(), nullptr);
    LoadingController* loading = LoadingController::Build(canvasView);
    ASSERT_EQ(LoadingController::instance(), loading);
    ds::View* panel = loading->objLoadingPanel.get();
    ds::View* icon = loading->objLoadingIcon.get();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->parent()->parent(), panel);
    EXPECT_FALSE(panel->activeSelf());

    loading->OnShow();
    EXPECT_TRUE(panel->activeSelf());
    Run(0.1, 0.02);  // five frames, whatever their length: two degrees clockwise each
    EXPECT_FLOAT_EQ(icon->localRotation(), -10);

    Run(10);
    loading->OnShow();  // showing again restarts the timeout
    // About 29.6 s after the first show but 19.5 s after the second. The panel is still up, so the
    // first timeout was cancelled; 0.6 s more passes the 20 s of the second.
    Run(19.5);
    EXPECT_TRUE(panel->activeSelf());
    Run(0.6);
    EXPECT_FALSE(panel->activeSelf());
    float still = icon->localRotation();
    Run(0.1);
    // An exact comparison is right here, because the angle must not be written at all while the
    // panel is hidden.
    EXPECT_EQ(icon->localRotation(), still);  // no spinning while hidden

    loading->OnShow();
    // No time runs between the calls, so the panel has to close at once, without waiting for a
    // tween or the timeout.
    loading->OnHide();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
