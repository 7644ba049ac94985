// The capture timing of a save (the first grant waits a second for the system dialog to go,
// later ones 0.05 s, a refusal captures nothing) and the share file (one file, replaced by each
// share; a cancelled or failed share still answers).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/KZ_GameData.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Image.h"
#include "platform/core/Time.h"
#include "platform/core/View.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Png.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/FakePhotoPermission.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/Services.h"
#include "studio/GalleryActions.h"
#include "support/GameHarness.h"

namespace {

class Owner : public ds::ComponentT<Owner> {};

class GalleryActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ds::test::MakeTempDir("ds-gallery");
        ds::PrefsStore::SetDefault(std::make_unique<ds::PrefsStore>(dir_ / "prefs.sqlite"));
        permission = std::make_shared<ds::FakePhotoPermission>();
        sheet = std::make_shared<ds::FakeShareSheet>();
        ds::Services::Get().photoPermission = permission;
        ds::Services::Get().share = sheet;
        engine.scenes().Register(
            0, "t", [this](ds::Scene& s) { owner = s.CreateRoot("Owner")->AddComponent<Owner>(); });
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override {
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

}  // namespace
