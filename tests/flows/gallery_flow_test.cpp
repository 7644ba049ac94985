// The gallery as a new player meets it: two pictures made in the studio show newest first; a
// picture opens large, downloads into the data folder's pictures (after the permission prompt)
// and shares through the share file; removing one keeps the other; edit opens the studio on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/render/Png.h"
#include "studio/GalleryActions.h"
#include "studio/KZ_PhotoPreviewButton.h"
#include "studio/StudioEntry.h"
#include "support/GameHarness.h"

namespace {

constexpr const char* kStudio = "Canvas/Studio/";
constexpr const char* kGallery =
    "UserDataManager/MainPopupController/PopupCacheGallery/PopupDecore/Page/";
constexpr const char* kPreview =
    "UserDataManager/MainPopupController/PopupPreviewPhoto/PopupPreviewPhoto/Panel/Body/Buttons/";

// Places sticker `item` and saves the picture as a new one.
void MakePicture(ds::test::GameHarness& game, int item) {
    std::string pages = std::string(kStudio) + "MainUI/Palette/";
    std::string cell =
        pages + "Pages/ImageDecore_1_scrollview/Viewport/Content/Item_" + std::to_string(item);
    // The sticker page stays open between pictures; open it when it is not.
    if (!game.WaitActive(cell, 0.2)) {
        ASSERT_TRUE(game.Tap(pages + "Tabs/Tab_1"));
        ASSERT_TRUE(game.WaitActive(cell, 4));
        game.Wait(0.3);
    }
    ASSERT_TRUE(game.Tap(cell));
    game.Wait(0.3);
    ASSERT_TRUE(game.Tap(std::string(kStudio) + "MainUI/Top/SaveButton"));
    game.Wait(1.5);
    ASSERT_TRUE(game.TapLabel("Yay!"));
    game.Wait(0.5);
}

// A new player's way into the studio: consent, the main screen, the home scene's studio button.
void OpenStudio(ds::test::GameHarness& game) {
    ASSERT_TRUE(game.AcceptConsent());
    ASSERT_TRUE(game.WaitScene(6, 8));
    game.CloseDailySignin();
    ASSERT_TRUE(game.TapLabel("Doll Maker"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    game.Wait(1);
    ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/StudioButton"));
    game.Wait(1.5);
}

std::vector<int> CellIds() {
    std::vector<int> ids;
    ds::View* content =
        ds::app::ScriptDriver::FindView(std::string(kGallery) + "Scroll/Viewport/Content");
    if (!content) return ids;
    for (const auto& c : content->children())
        if (auto* cell = c->GetComponent<KZ_PhotoPreviewButton>()) ids.push_back(cell->imageId);
    return ids;
}

}  // namespace

TEST(GalleryFlow, PicturesShowNewestFirstAndPreviewDownloadShareRemoveAndEdit) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    OpenStudio(game);
    MakePicture(game, 0);
    // A second, new picture.
    ASSERT_TRUE(game.Tap(std::string(kStudio) + "MainUI/Top/NewButton"));
    game.Wait(1);
    MakePicture(game, 1);
    KZ_UserDataManager* data = KZ_UserDataManager::instance;
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->userDecoreData().listImageDatas.size(), 2u);
    int older = data->userDecoreData().listImageDatas[0].imageId;
    int newer = data->userDecoreData().listImageDatas[1].imageId;

    ASSERT_TRUE(game.Tap(std::string(kStudio) + "MainUI/Top/GalleryButton"));
    game.Wait(1.5);
    EXPECT_EQ(CellIds(), (std::vector<int>{newer, older}));

    // Open the newest, download it: the first grant waits a second before the capture.
    ASSERT_TRUE(game.Tap(std::string(kGallery) + "Scroll/Viewport/Content/PhotoCell"));
    game.Wait(1);
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "DownloadButton"));
    game.Wait(0.5);
    ASSERT_TRUE(game.TapLabel("Allow"));
    game.Wait(4);  // the capture a second later, then the flash
    std::filesystem::path pictures = game.dataDir() / "Pictures";
    std::vector<std::filesystem::path> pngs;
    for (auto& e : std::filesystem::directory_iterator(pictures))
        if (e.path().extension() == ".png") pngs.push_back(e.path());
    ASSERT_EQ(pngs.size(), 1u);
    // A 2 : 3 picture as tall as the safe area, named by the time it was saved.
    auto saved = ds::Png::Load(pngs[0].string());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->h, static_cast<int>(ds::Screen::safeArea().h));
    EXPECT_EQ(saved->w, static_cast<int>(2 * ds::Screen::safeArea().h / 3));
    EXPECT_EQ(pngs[0].filename().string().rfind("decore_", 0), 0u);
    // The preview's frame is narrower than 2 : 3 here: the background fills the picture's sides.
    for (int x : {0, saved->w / 8, saved->w - 1}) {
        for (int y : {saved->h / 4, saved->h / 2}) {
            size_t at = (static_cast<size_t>(y) * saved->w + x) * 4;
            EXPECT_EQ(saved->pixels[at + 3], 255) << "transparent at " << x << ", " << y;
        }
    }

    // Share: the share file is written and the share quest counts.
    int shares = KZ_GameData::questCountShare();
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "ShareButton"));
    game.Wait(1);
    EXPECT_TRUE(std::filesystem::exists(GalleryActions::ShareFilePath()));
    ASSERT_TRUE(game.WaitActive("SystemShareSheet/Sheet/Targets/MessagesTarget", 2));
    ASSERT_TRUE(game.Tap("SystemShareSheet/Sheet/Targets/MessagesTarget"));
    game.Wait(1);
    EXPECT_EQ(KZ_GameData::questCountShare(), std::min(shares + 1, 1));

    // Remove it: the older picture stays. The home scene is built again on its gallery tab (the
    // studio that was open is gone with it), listing only what is left.
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "RemoveButton"));
    game.Wait(1.5);
    ASSERT_EQ(data->userDecoreData().listImageDatas.size(), 1u);
    EXPECT_EQ(data->userDecoreData().listImageDatas[0].imageId, older);
    EXPECT_EQ(CellIds(), (std::vector<int>{older}));
    EXPECT_TRUE(game.WaitActive("Canvas/PopupHolder/PopupDecore", 3));
    EXPECT_FALSE(StudioEntry::IsOpen());

    // Edit the other: the studio opens on it.
    ASSERT_TRUE(game.Tap(std::string(kGallery) + "Scroll/Viewport/Content/PhotoCell"));
    game.Wait(1);
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "EditButton"));
    game.Wait(3);
    EXPECT_EQ(KZ_GameData::selectedPhoto(), older);
    EXPECT_TRUE(StudioEntry::IsOpen());
}

namespace {

std::vector<std::filesystem::path> Pngs(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") found.push_back(e.path());
    return found;
}

bool Active(const std::string& path) {
    ds::View* v = ds::app::ScriptDriver::FindView(path);
    return v && v->activeInHierarchy();
}

}  // namespace

// The studio's photo button saves the picture to the photos and then offers to share it; a
// cancelled share still brings the controls back and counts the quest. The doll maker's share
// button hands its picture to the sheet. An unwritable pictures folder says so and flashes
// nothing.
TEST(GalleryFlow, StudioPhotoAndShareDollMakerShareAndAFolderThatCannotBeWritten) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    OpenStudio(game);
    MakePicture(game, 0);

    const std::string side = std::string(kStudio) + "MainUI/Side/";
    const std::string share = std::string(kStudio) + "Popups/PopupShareHolder/PopupShare/";
    ASSERT_TRUE(game.Tap(side + "PhotoButton"));
    game.Wait(0.5);
    ASSERT_TRUE(game.TapLabel("Allow"));
    game.Wait(0.5);
    EXPECT_TRUE(Pngs(game.dataDir() / "Pictures").empty()) << "the first grant waits a second";
    game.Wait(1);
    EXPECT_EQ(Pngs(game.dataDir() / "Pictures").size(), 1u);
    ASSERT_TRUE(game.WaitActive(share + "Panel/Body/Buttons/ShareButton", 3));
    EXPECT_TRUE(Active(std::string(kStudio) + "MainUI")) << "the controls are back";

    int shares = KZ_GameData::questCountShare();
    game.Wait(2);  // the flash goes
    ASSERT_TRUE(game.Tap(share + "Panel/Body/Buttons/ShareButton"));
    ASSERT_TRUE(game.WaitActive("SystemShareSheet/Sheet/CancelButton", 2));
    EXPECT_FALSE(Active(std::string(kStudio) + "MainUI")) << "hidden until the sheet answers";
    ASSERT_TRUE(game.Tap("SystemShareSheet/Sheet/CancelButton"));
    game.Wait(0.5);
    EXPECT_TRUE(Active(std::string(kStudio) + "MainUI"));
    EXPECT_EQ(KZ_GameData::questCountShare(), std::min(shares + 1, 1));
    ASSERT_TRUE(game.Tap(share + "Panel/Body/DoneButton"));
    game.Wait(0.5);

    // A second save goes to a folder that cannot be written: a notice, no flash, no file.
    // (A plain file where the folder should be: no permission bit stops a test run as root.)
    std::filesystem::path pictures = game.dataDir() / "Pictures";
    std::filesystem::path kept = game.dataDir() / "Pictures.kept";
    std::filesystem::rename(pictures, kept);
    std::ofstream(pictures) << "not a folder";
    ASSERT_TRUE(game.Tap(side + "PhotoButton"));
    EXPECT_TRUE(game.WaitActive("SaveFailedNotice/Card", 2));
    EXPECT_FALSE(Active("UserDataManager/MainPopupController/PopupCacheScreenshotFz"));
    EXPECT_TRUE(Active(std::string(kStudio) + "MainUI"));
    EXPECT_FALSE(Active(std::string(kStudio) + "Popups/PopupShareHolder"))
        << "nothing was saved: no share popup";
    std::filesystem::remove(pictures);
    std::filesystem::rename(kept, pictures);
    EXPECT_EQ(Pngs(pictures).size(), 1u);
    game.Wait(0.5);

    // The doll maker's share button.
    ASSERT_TRUE(game.Tap(side + "DollMakerButton"));
    ASSERT_TRUE(game.WaitScene(2, 6));
    game.Wait(1);
    ASSERT_TRUE(game.WaitActive("Canvas/Buttons/ShareButton", 2));
    ASSERT_TRUE(game.Tap("Canvas/Buttons/ShareButton"));
    ASSERT_TRUE(game.WaitActive("SystemShareSheet/Sheet/Targets/MailTarget", 2));
    EXPECT_FALSE(Active("Canvas/Buttons"));
    EXPECT_FALSE(Active("Canvas/Body/Panel"));
    auto picture = ds::Png::Load(GalleryActions::ShareFilePath());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->h, static_cast<int>(ds::Screen::safeArea().h));
    ASSERT_TRUE(game.Tap("SystemShareSheet/Sheet/Targets/MailTarget"));
    game.Wait(0.5);
    EXPECT_TRUE(Active("Canvas/Buttons"));
    EXPECT_TRUE(Active("Canvas/Body/Panel"));
}
