// The capture timing of a save (the first grant waits a second for the system dialog to go,
// later ones 0.05 s, a refusal captures nothing), the share file (one file, replaced by each
// share; a cancelled or failed share still answers), and the battle result's save and share.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Png.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FakePhotoLibrary.h"
#include "platform/services/FakePhotoPermission.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/Services.h"
#include "studio/GalleryActions.h"
#include "studio/ScreenshotController.h"
#include "support/GameHarness.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace {

class Owner : public ds::ComponentT<Owner> {};

class GalleryActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-gallery");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        permission = std::make_shared<ds::FakePhotoPermission>();
        sheet = std::make_shared<ds::FakeShareSheet>();
        photos = std::make_shared<ds::FakePhotoLibrary>();
        photos->autoAnswer = true;
        ds::Services::Get().photos = photos;
        ds::Services::Get().photoPermission = permission;
        ds::Services::Get().share = sheet;
        engine.scenes().Register(
            0, "t", [this](ds::Scene& s) { owner = s.CreateRoot("Owner")->AddComponent<Owner>(); });
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override {
        KZ_Utilities::SetCaptureForTests(nullptr);
        KZ_MainPopupController::hooks().disableGift = nullptr;
        engine.scenes().UnloadAll();
        ds::Services::ResetToSandbox();
        ds::PrefsStore::ResetDefault();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5); ++i) engine.Frame(0.01);
    }
    // Seconds from the grant to the capture, or -1 when none ran within 3 s.
    double TimeToCapture(bool allow) {
        double at = -1, start = 0;
        GalleryActions::RequestAndCapture(
            owner, [&] { at = ds::Time::unscaledTime(); }, [] {});
        start = ds::Time::unscaledTime();
        permission->Answer(allow);
        Run(3);
        return at < 0 ? -1 : at - start;
    }

    ds::Engine engine;
    Owner* owner = nullptr;
    std::shared_ptr<ds::FakePhotoPermission> permission;
    std::shared_ptr<ds::FakeShareSheet> sheet;
    std::shared_ptr<ds::FakePhotoLibrary> photos;
    std::filesystem::path dir_;
};

TEST_F(GalleryActionsTest, TheFirstGrantWaitsASecondLaterOnesAMomentARefusalNothing) {
    EXPECT_NEAR(TimeToCapture(true), 1.0, 0.03);
    permission->status = ds::PhotoPermissionStatus::NotDetermined;  // asked again, granted before
    EXPECT_NEAR(TimeToCapture(true), 0.05, 0.03);
    permission->status = ds::PhotoPermissionStatus::NotDetermined;
    EXPECT_EQ(TimeToCapture(false), -1);
    EXPECT_FALSE(KZ_GameData::photoAccepted());
}

TEST_F(GalleryActionsTest, EachShareReplacesTheOneShareFileAndEveryAnswerIsReported) {
    ds::ImageRGBA red{2, 3, std::vector<uint8_t>(2 * 3 * 4, 0xFF)};
    ds::ImageRGBA wide{4, 2, std::vector<uint8_t>(4 * 2 * 4, 0x40)};
    std::vector<ds::ShareResult> answers;
    auto record = [&](ds::ShareResult s) { answers.push_back(s); };
    GalleryActions::WriteAndShare(red, "characterscreenshot", record);
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(sheet->requests[0].subject, "characterscreenshot");
    EXPECT_EQ(sheet->requests[0].text, "characterscreenshot");
    sheet->Finish(ds::ShareResult::Cancelled);
    GalleryActions::WriteAndShare(wide, "characterscreenshot", record);
    ASSERT_EQ(sheet->requests.size(), 2u);
    EXPECT_EQ(sheet->requests[0].filePath, sheet->requests[1].filePath);
    auto back = ds::Png::Load(sheet->requests[1].filePath);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 4);
    sheet->Finish(ds::ShareResult::Shared);
    // An empty capture never opens the sheet but still answers.
    GalleryActions::WriteAndShare(ds::ImageRGBA{}, "x", record);
    EXPECT_EQ(sheet->requests.size(), 2u);
    EXPECT_EQ(answers,
              (std::vector<ds::ShareResult>{ds::ShareResult::Cancelled, ds::ShareResult::Shared,
                                            ds::ShareResult::Failed}));
}

// The battle result: the screenshot button saves the whole screen after the permission steps,
// the share button hands it to the sheet with no subject. The result's buttons (only the ones
// showing) and a falling gift are off the picture, and the buttons come back after; a battle
// share does not count toward the share quest.
TEST_F(GalleryActionsTest, TheBattleResultSavesAndSharesTheScreenWithoutItsButtonsOrTheGift) {
    ds::View* root = owner->view();
    ds::View* bottom = root->CreateChild("Bottom");
    ds::View* shareButton = bottom->CreateChild("ShareButton");
    auto* popups = root->CreateChild("Popups")->AddComponent<KZ_MainPopupController>();
    popups->giftController = owner;
    int giftsRemoved = 0;
    KZ_MainPopupController::hooks().disableGift = [&](ds::Component*) { ++giftsRemoved; };
    ScreenshotController* battle = ScreenshotController::ForBattle(shareButton);
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(ScreenshotController::ForBattle(shareButton), battle) << "one per screen";

    struct Shot {
        bool wholeScreen, buttonsShown;
        int gifts;
    };
    std::vector<Shot> shots;
    KZ_Utilities::SetCaptureForTests([&](ds::View* v, int w, int h) {
        shots.push_back({v == nullptr, bottom->activeSelf(), giftsRemoved});
        return ds::ImageRGBA{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, 0x80)};
    });

    battle->OnShareTapped();
    EXPECT_FALSE(bottom->activeSelf());
    Run(0.1);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shots[0].wholeScreen);
    EXPECT_FALSE(shots[0].buttonsShown);
    EXPECT_EQ(shots[0].gifts, 1) << "the gift went before the capture";
    ASSERT_EQ(sheet->requests.size(), 1u);
    EXPECT_EQ(sheet->requests[0].subject, "");
    EXPECT_EQ(sheet->requests[0].text, "");
    EXPECT_EQ(sheet->requests[0].filePath, GalleryActions::ShareFilePath());
    EXPECT_FALSE(bottom->activeSelf()) << "hidden until the sheet answers";
    sheet->Finish(ds::ShareResult::Cancelled);
    EXPECT_TRUE(bottom->activeSelf());
    EXPECT_EQ(KZ_GameData::questCountShare(), 0);

    // Save: asked, granted, captured a second later into the photos; a row hidden before the
    // capture stays hidden after it.
    ds::View* hiddenRow = root->CreateChild("HiddenRow");
    hiddenRow->SetActive(false);
    battle->goBottomButtons.push_back(hiddenRow);
    battle->OnDownloadTapped();
    permission->Answer(true);
    Run(1.5);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[1].wholeScreen);
    EXPECT_FALSE(shots[1].buttonsShown);
    EXPECT_EQ(shots[1].gifts, 2);
    ASSERT_EQ(photos->saves.size(), 1u);
    EXPECT_EQ(photos->saves[0].fileName.rfind("decore_", 0), 0u);
    EXPECT_TRUE(bottom->activeSelf());
    EXPECT_FALSE(hiddenRow->activeSelf());

    // A refusal captures nothing and leaves the buttons alone.
    permission->status = ds::PhotoPermissionStatus::NotDetermined;
    battle->OnDownloadTapped();
    permission->Answer(false);
    Run(1.5);
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(photos->saves.size(), 1u);
    EXPECT_TRUE(bottom->activeSelf());
}

}  // namespace
