// The gallery's list: newest first, built once and kept while nothing changed, rebuilt after a
// save (with the new picture first) and after a removal (the others in their order), the empty
// state when nothing is left.
#include <vector>

#include "core/KZ_GameData.h"
#include "platform/device/Device.h"
#include "studio/KZ_PhotoPreviewButton.h"
#include "studio/KZ_PopupDecore.h"
#include "studio/KZ_PopupPreviewPhoto.h"
#include "studio_fixture.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"

namespace studio_test {
namespace {

class GalleryListTest : public StudioFixture {
  protected:
    void SetUp() override {
        StudioFixture::SetUp();
        popups = KZ_MainPopupController::Build(manager->view());
        manager->mainPopupController = popups;
    }

    void AddPicture(int id) {
        ImageDecoreData d;
        d.imageId = id;
        manager->userDecoreData().listImageDatas.push_back(d);
    }
    // Opens the shared gallery (as the main buttons do) and lets its show settle.
    KZ_PopupDecore* Open() {
        popups->ShowGallery(KZ_GameData::hasNewImageData());
        Run(1.5);
        return popups->popupCacheGallery->GetOriginComponent<KZ_PopupDecore>();
    }
    void Close() {
        popups->popupCacheGallery->OnHide();
        Run(1);
    }
    static std::vector<KZ_PhotoPreviewButton*> Cells(KZ_PopupDecore* g) {
        std::vector<KZ_PhotoPreviewButton*> cells;
        for (const auto& c : g->listPhotoPreviewHolder->children())
            if (auto* cell = c->GetComponent<KZ_PhotoPreviewButton>()) cells.push_back(cell);
        return cells;
    }
    static std::vector<int> Ids(KZ_PopupDecore* g) {
        std::vector<int> ids;
        for (auto* c : Cells(g)) ids.push_back(c->imageId);
        return ids;
    }
    std::vector<int> StoredIds() {
        std::vector<int> ids;
        for (const auto& d : manager->userDecoreData().listImageDatas) ids.push_back(d.imageId);
        return ids;
    }
    // Opens the preview of the cell showing `id` and taps remove.
    void Remove(KZ_PopupDecore* g, int id) {
        for (auto* c : Cells(g))
            if (c->imageId == id) c->OnClick();
        Run(0.5);
        auto* preview = popups->popupPreviewPhoto->GetOriginComponent<KZ_PopupPreviewPhoto>();
        ASSERT_NE(preview, nullptr);
        preview->OnRemoveTapped();
        Run(1);
    }

    KZ_MainPopupController* popups = nullptr;
};

TEST_F(GalleryListTest, BuiltOnceRebuiltAfterASaveOrARemovalAndEmptyWhenNothingIsLeft) {
    for (int id : {0, 1, 2}) AddPicture(id);
    KZ_PopupDecore* g = Open();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(Ids(g), (std::vector<int>{2, 1, 0})) << "newest first";
    EXPECT_FALSE(g->objEmpty->activeSelf());
    EXPECT_FALSE(g->objLoading->activeSelf());
    std::vector<KZ_PhotoPreviewButton*> first = Cells(g);

    // A second opening without a save keeps the very same cells.
    Close();
    g = Open();
    EXPECT_EQ(Cells(g), first);

    // A save: the next opening rebuilds, the new picture first.
    Close();
    AddPicture(3);
    KZ_GameData::SetHasNewImageData(true);
    g = Open();
    EXPECT_EQ(Ids(g), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_NE(Cells(g)[1], first[0]) << "rebuilt";
    EXPECT_FALSE(KZ_GameData::hasNewImageData());

    // A removal: only that record goes, the others keep their order in the list and on screen.
    Remove(g, 1);
    EXPECT_EQ(StoredIds(), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(Ids(g), (std::vector<int>{3, 2, 0}));

    for (int id : {3, 2, 0}) Remove(g, id);
    EXPECT_TRUE(StoredIds().empty());
    EXPECT_TRUE(Ids(g).empty());
    EXPECT_TRUE(g->objEmpty->activeSelf());
}

// A cell and the preview show the picture edge to edge on every screen shape: the picture
// covers the frame (cropped evenly, never a band above and below), at about a third of the
// studio's size in a cell, and the preview's frame takes the canvas's shape on a tablet.
TEST_F(GalleryListTest, PicturesCoverTheirFramesOnPhoneTabletAndNotch) {
    for (const char* name : {"phone", "tablet", "notch"}) {
        SCOPED_TRACE(name);
        ds::DeviceProfile profile;
        ASSERT_TRUE(ds::DeviceProfile::FromName(name, profile));
        ds::Screen::SetProfile(profile);
        // The popups are laid out for the screen they are built on.
        ds::Resources::ClearCache();
        ds::DestroyImmediate(popups->view());
        popups = KZ_MainPopupController::Build(manager->view());
        manager->mainPopupController = popups;
        manager->userDecoreData().listImageDatas.clear();
        AddPicture(1);
        KZ_PopupDecore* g = Open();
        ASSERT_NE(g, nullptr);
        std::vector<KZ_PhotoPreviewButton*> cells = Cells(g);
        ASSERT_EQ(cells.size(), 1u);
        cells[0]->BuildPicture();  // drawn now, wherever the test's viewport lies
        auto covers = [](ds::View* frame) {
            ds::View* picture = frame ? frame->Find("Picture") : nullptr;
            ASSERT_NE(picture, nullptr);
            ds::Rect f = frame->WorldRect(), p = picture->WorldRect();
            EXPECT_LE(p.x, f.x + 0.5f);
            EXPECT_GE(p.xMax(), f.xMax() - 0.5f);
            EXPECT_LE(p.y, f.y + 0.5f);
            EXPECT_GE(p.yMax(), f.yMax() - 0.5f);
            // Cropped evenly: centred on the frame.
            EXPECT_NEAR(p.center().x, f.center().x, 0.5f);
            EXPECT_NEAR(p.center().y, f.center().y, 0.5f);
        };
        ds::View* cellFrame = cells[0]->decoreView.get();
        covers(cellFrame);
        float k = cells[0]->decoreView->Find("Picture")->localScale().x;
        EXPECT_NEAR(k, 1 / KZ_PhotoPreviewButton::BG_SCALE, 0.02f);

        cells[0]->OnClick();
        Run(0.5);
        auto* preview = popups->popupPreviewPhoto->GetOriginComponent<KZ_PopupPreviewPhoto>();
        ASSERT_NE(preview, nullptr);
        covers(preview->previewImage.get());
        preview->Hide(preview->view());
        Close();
    }
}

}  // namespace
}  // namespace studio_test
