// The gallery as a new player meets it: two pictures made in the studio show newest first; a
// picture opens large, downloads into the data folder's pictures (after the permission prompt)
// and shares through the share file; removing one keeps the other; edit opens the studio on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ScriptDriver.h"
#include "core/KZ_GameData.h"
#include "core/hub/KZ_UserDataManager.h"
#include "platform/core/View.h"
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

std::vector<int> CellIds() {
    std::vector<int> ids;
    ds::View* content = ds::app::ScriptDriver::FindView(std::string(kGallery) + "Scroll/Viewport/Content");
    if (!content) return ids;
    for (const auto& c : content->children())
        if (auto* cell = c->GetComponent<KZ_PhotoPreviewButton>()) ids.push_back(cell->imageId);
    return ids;
}

}  // namespace

TEST(GalleryFlow, PicturesShowNewestFirstAndPreviewDownloadShareRemoveAndEdit) {
    ds::test::GameHarness game({"--ads", "fill=0"});
    ASSERT_TRUE(game.ok()) << game.error();
    ASSERT_TRUE(game.WaitActive("ConsentDialog/GDPR", 3));
    ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/Check"));
    ASSERT_TRUE(game.Tap("ConsentDialog/GDPR/Panel/OK"));
    ASSERT_TRUE(game.WaitScene(6, 8));
    game.CloseDailySignin();
    ASSERT_TRUE(game.TapLabel("Doll Maker"));
    ASSERT_TRUE(game.WaitScene(3, 6));
    game.Wait(1);
    ASSERT_TRUE(game.Tap("Canvas/PopupHolder/HomePopup/Page/StudioButton"));
    game.Wait(1.5);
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
    int pngs = 0;
    for (auto& e : std::filesystem::directory_iterator(pictures))
        if (e.path().extension() == ".png") ++pngs;
    EXPECT_EQ(pngs, 1);

    // Share: the share file is written and the share quest counts.
    int shares = KZ_GameData::questCountShare();
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "ShareButton"));
    game.Wait(1);
    EXPECT_TRUE(std::filesystem::exists(GalleryActions::ShareFilePath()));
    game.TapLabel("Done");  // the sandbox sheet, if it waits for one
    game.Wait(1);
    EXPECT_EQ(KZ_GameData::questCountShare(), std::min(shares + 1, 1));

    // Remove it: the older picture stays.
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "RemoveButton"));
    game.Wait(1.5);
    ASSERT_EQ(data->userDecoreData().listImageDatas.size(), 1u);
    EXPECT_EQ(data->userDecoreData().listImageDatas[0].imageId, older);
    EXPECT_EQ(CellIds(), (std::vector<int>{older}));

    // Edit the other: the studio opens on it.
    ASSERT_TRUE(game.Tap(std::string(kGallery) + "Scroll/Viewport/Content/PhotoCell"));
    game.Wait(1);
    ASSERT_TRUE(game.Tap(std::string(kPreview) + "EditButton"));
    game.Wait(3);
    EXPECT_EQ(KZ_GameData::selectedPhoto(), older);
    EXPECT_TRUE(StudioEntry::IsOpen());
}
