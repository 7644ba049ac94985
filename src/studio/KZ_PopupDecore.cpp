/*
 * Builds the gallery page and its cell template, and fills the page with saved pictures drawn as
 * they scroll near the screen. RegisterPrefabs hands out the page builder and the galleryContent
 * hook; the hook calls LoadPreviewPhotos or ForceRefreshData, which copy the records into listData
 * and spawn a cell per record. New cells wait in pending_ until BuildVisibleCells finds their row
 * near the viewport, at once or from LateUpdate. An unset listData means the cells must be built
 * again, and OnEnable unsets it when a new picture has been saved.
 */
#include "studio/KZ_PopupDecore.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "platform/core/Component.h"
#include "platform/core/View.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "studio/GalleryActions.h"
#include "studio/KZ_PhotoPreviewButton.h"
#include "studio/KZ_PopupPreviewPhoto.h"
#include "studio/KZ_ScreenshotFz.h"
#include "studio/StudioEntry.h"
#include "studio/StudioViews.h"
#include "ui/home/HomeLook.h"
#include "ui/home/TabBarFollower.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using L = HomeLook;

namespace {

// Holds the gallery enabled last; the static is made on first use.
ds::Ref<KZ_PopupDecore>& CurrentRef() {
    static ds::Ref<KZ_PopupDecore> current;
    return current;
}

// Height of the title band below the top inset; the list starts under it.
constexpr float kTopBar = 188;

// A cell: a pastel frame with the picture inside at a third of the studio's size.
std::unique_ptr<ds::View> BuildCell() {
    auto cell = std::make_unique<ds::View>("PhotoCell");
    cell->Place({0.5f, 0.5f}, {0, 0}, {KZ_PopupDecore::kCellWidth, KZ_PopupDecore::CellHeight()});
    ds::Image* frame = PopupKit::BuildImage(cell.get(), "Frame", "ui/cell");
    frame->view()->StretchToParent();
    frame->SetColor(ds::Color::Hex(0xFFE9F3));
    ds::View* mask = cell->CreateChild("DecoreView");
    constexpr float inset = KZ_PopupDecore::kCellInset;
    mask->StretchToParent(inset, inset, inset, inset);
    mask->AddComponent<ds::Image>()->SetColor(ds::Color::White());
    // The picture is scaled to cover the frame and may reach past it, so the mask cuts off the
    // overhang.
    mask->AddComponent<ds::Mask>();
    auto* button = cell->AddComponent<ds::Button>();
    auto* c = cell->AddComponent<KZ_PhotoPreviewButton>();
    c->decoreView = mask;
    ds::Ref<KZ_PhotoPreviewButton> self = c;
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    // The template stays inactive; SpawnNewCell switches its copies on.
    cell->SetActive(false);
    return cell;
}

std::unique_ptr<ds::View> BuildGallery() {
    auto root = std::make_unique<ds::View>(KZ_MainPopupController::kGallery);
    // The page is put together while inactive. OnEnable looks up Page/CloseButton, so that button
    // must exist before the root is shown.
    root->SetActive(false);
    // The shared popup scales in and its cells come when the show settles; the tab bar sets
    // its own slides on the tab's copy.
    PopupKit::PageViews views = PopupKit::BuildPage(root.get(), PopupAnimationType::scale);
    ds::View* page = views.page;
    KZ_PopupAnimation* anim = views.animation;
    auto* gallery = root->AddComponent<KZ_PopupDecore>();
    ds::Ref<KZ_PopupDecore> self = gallery;

    L::Picture(page, "Cream", "", L::kCream)->view()->StretchToParent();
    float top = L::TopInset() + kTopBar;
    ds::Image* wash = L::Picture(page, "Wash", "", L::kSky.WithAlpha(0.6f));
    wash->view()->Place({0.5f, 1}, {0, 0}, {1080, top});
    wash->view()->SetPivot({0.5f, 1});
    ds::Image* ribbon = L::Picture(page, "Ribbon", "ui/ribbon");
    // 94 is half of kTopBar, which with the centred pivot puts the ribbon in the middle of the
    // band.
    ribbon->view()->Place({0.5f, 1}, {0, -L::TopInset() - 94}, {480, 120});
    ribbon->view()->SetPivot({0.5f, 0.5f});
    ds::Text* title =
        L::Label(ribbon->view(), "Title", "GALLERY", 60, ds::FontStyle::Bold, ds::Color::White());
    title->view()->StretchToParent(20, 14, 20, 8);
    title->SetBestFit(true, 30);

    float bottom = L::TabBarTop();

    // The close button, for the shared popup only (the tab popup leaves with its tab).
    ds::Button* close = PopupKit::BuildIconButton(page, "CloseButton", "ui/icon_close");
    // 70 is half the button's width, so its left edge sits 48 units in from the page's side.
    close->view()->Place({0, 1}, {48 + 70, -L::TopInset() - 94}, {140, 140});
    close->view()->SetPivot({0.5f, 0.5f});
    ds::Ref<KZ_PopupAnimation> animRef = anim;
    close->onClick.AddListener([animRef] {
        if (animRef) animRef->OnHide();
    });
    // Hidden until OnEnable finds the page under a KZ_PopupCache.
    close->view()->SetActive(false);

    ds::View* scroll = page->CreateChild("Scroll");
    // The list takes the space between the tab bar and the title band.
    scroll->StretchToParent(0, bottom, 0, top);
    ds::GridLayoutGroup* grid = PopupKit::BuildVerticalScrollGrid(scroll);
    // The same size as BuildCell uses. BuildVisibleCells reads it back from the grid to work out
    // rows, so the grid is what decides which pictures get drawn.
    grid->cellSize = {KZ_PopupDecore::kCellWidth, KZ_PopupDecore::CellHeight()};
    grid->spacing = {48, 48};
    grid->padding = {40, 40, 40, 220};  // room under the last row for the create button
    ds::View* content = grid->view();
    gallery->listPhotoPreviewHolder = content;

    ds::View* templates = page->CreateChild("Templates");
    // The inactive parent keeps the template off the page.
    templates->SetActive(false);
    gallery->photoPreviewTemplate = templates->AddChild(BuildCell());

    // The empty state: a soft picture frame and a word to start.
    ds::View* empty = page->CreateChild("Empty");
    empty->Place({0.5f, 0.5f}, {0, 60}, {800, 640});
    ds::Image* disc = PopupKit::BuildImage(empty, "Disc", "ui/circle", L::kPink);
    disc->view()->Place({0.5f, 1}, {0, -20}, {300, 300});
    disc->view()->SetPivot({0.5f, 1});
    ds::Image* icon = PopupKit::BuildImage(disc->view(), "Icon", "ui/icon_gallery");
    icon->view()->Place({0.5f, 0.5f}, {0, 0}, {170, 170});
    ds::Text* none = PopupKit::BuildText(empty, "Text", "No pictures yet", 52, ds::FontStyle::Bold);
    none->view()->Place({0.5f, 1}, {0, -360}, {760, 80});
    none->view()->SetPivot({0.5f, 1});
    ds::Text* hint = PopupKit::BuildText(empty, "Hint", "Make a picture in the photo studio!", 38);
    hint->view()->Place({0.5f, 1}, {0, -450}, {760, 110});
    hint->view()->SetPivot({0.5f, 1});
    // LoadPreviewPhotos turns this on when the list has no pictures.
    empty->SetActive(false);
    gallery->objEmpty = empty;

    ds::Text* loading = PopupKit::BuildText(page, "Loading", "Loading...", 44, ds::FontStyle::Bold);
    loading->view()->Place({0.5f, 0.5f}, {0, 60}, {600, 80});
    loading->view()->SetActive(false);
    gallery->objLoading = loading->view();

    ds::Button* create =
        PopupKit::BuildButton(page, "CreateButton", "New picture", "ui/button_pink", {460, 140});
    create->view()->Place({0.5f, 0}, {0, bottom + 40}, {460, 140});
    create->onClick.AddListener([self] {
        if (self) self->OnCreateTapped();
    });
    gallery->objBtnCreate = create->view();
    // The scroll area and the create button are the two views laid out from the tab bar's top, so
    // both are given to the follower.
    TabBarFollower* follow = TabBarFollower::On(root.get());
    follow->Follow(scroll);
    follow->Follow(create->view());
    return root;
}

}  // namespace

float KZ_PopupDecore::CellHeight() {
    // The inset is taken off both sides to get the picture's frame, then added back to the height,
    // matching the inset that BuildCell gives the mask.
    const float frameW = kCellWidth - 2 * kCellInset;
    return StudioViews::FrameHeight(frameW, kCellHeight - 2 * kCellInset) + 2 * kCellInset;
}

KZ_PopupDecore* KZ_PopupDecore::Current() {
    return CurrentRef().get();
}

void KZ_PopupDecore::OnEnable() {
    CurrentRef() = this;
    // A picture saved since the cells were built: build them again when the show settles.
    if (KZ_GameData::hasNewImageData()) listData.reset();
    // Shown only when a build is due; LoadPreviewPhotos hides it again.
    if (!listData && objLoading) objLoading->SetActive(true);
    // Cleared after the test above has turned it into an unset listData, so the rebuild is still
    // remembered when the show settles.
    KZ_GameData::SetHasNewImageData(false);
    // Only the shared popup has a close button; the tab's page leaves with its tab.
    bool shared = view()->parent() && view()->parent()->GetComponent<KZ_PopupCache>();
    if (ds::View* close = view()->Find("Page/CloseButton")) close->SetActive(shared);
}

void KZ_PopupDecore::OnDestroy() {
    // Another gallery may have been enabled since, and its entry must stay.
    if (CurrentRef().get() == this) CurrentRef() = nullptr;
}

void KZ_PopupDecore::ClearCells() {
    if (ds::View* holder = listPhotoPreviewHolder.get())
        for (const auto& c : holder->children()) ds::Destroy(c.get());
    // Waiting entries belong to the old cells, and the count restarts so that the next cell gets
    // index 0.
    pending_.clear();
    spawned_ = 0;
}

void KZ_PopupDecore::BuildVisibleCells() {
    ds::View* holder = listPhotoPreviewHolder.get();
    auto* grid = holder ? holder->GetComponent<ds::GridLayoutGroup>() : nullptr;
    ds::View* viewport = holder ? holder->parent() : nullptr;
    // Without a grid or a viewport the entries stay in pending_ for a later frame.
    if (!grid || !viewport || pending_.empty()) return;
    // Rows from the grid's geometry (the content is anchored at the viewport's top and moves up
    // by its scroll offset), so this holds before the grid has placed the new cells.
    float width = holder->rect().w - grid->padding.left - grid->padding.right;
    // N columns need N cells but N - 1 gaps, so one gap is added to the width before dividing. For
    // cells 300 wide with gaps of 48, a width of 1000 gives 1048 / 348, so 3 columns. The minimum
    // of 1 keeps the row division below from dividing by zero.
    int columns = std::max(
        1, static_cast<int>((width + grid->spacing.x) / (grid->cellSize.x + grid->spacing.x)));
    float rowStep = grid->cellSize.y + grid->spacing.y;
    float scroll = holder->anchoredPosition().y;
    float margin = grid->cellSize.y / 2;
    // Half a cell is added at both ends, so a picture is drawn shortly before it scrolls in. With
    // cells 400 high, a viewport of 1500 and a scroll of 500, the range is 300 to 2200.
    float from = scroll - margin, to = scroll + viewport->rect().h + margin;
    std::vector<Pending> still;
    for (const Pending& p : pending_) {
        KZ_PhotoPreviewButton* cell = p.cell.get();
        // Cells destroyed or drawn in the meantime drop out of the waiting list.
        if (!cell || cell->isBuilt()) continue;
        // Integer division gives the row: with 3 columns, index 7 falls in row 2, two row steps
        // below the top padding.
        float top = grid->padding.top + static_cast<float>(p.index / columns) * rowStep;
        if (top < to && top + grid->cellSize.y > from) {
            cell->BuildPicture();
        } else {
            still.push_back(p);
        }
    }
    // Replaced after the loop, which is still walking pending_ until then.
    pending_ = std::move(still);
}

void KZ_PopupDecore::LateUpdate() {
    // Looks again while pictures are waiting, which is how scrolling brings in further rows; once
    // all are drawn this costs nothing.
    if (!pending_.empty()) BuildVisibleCells();
}

void KZ_PopupDecore::LoadPreviewPhotos() {
    KZ_UserDataHub* data = KZ_UserDataHub::instance;
    if (!listData) {
        ClearCells();
        // This is a copy, so later changes to the saved records do not show until listData is
        // unset. With no data hub it becomes an empty list, which counts as loaded and brings up
        // the empty state.
        listData = data ? data->userDecoreData().listImageDatas : std::vector<ImageDecoreData>{};
        // Runs from the end, so the last record gets the first cell: of three records, cells 0, 1,
        // 2 show records 2, 1, 0.
        for (int i = static_cast<int>(listData->size()) - 1; i >= 0; --i)
            SpawnNewCell((*listData)[i].imageId, (*listData)[i]);
        // Draws the first rows now instead of leaving them blank until LateUpdate.
        BuildVisibleCells();
    }
    if (objEmpty) objEmpty->SetActive(listData->empty());
    if (objLoading) objLoading->SetActive(false);
}

void KZ_PopupDecore::ForceRefreshData() {
    // Must be unset before LoadPreviewPhotos, which otherwise keeps the present cells.
    listData.reset();
    ClearCells();
    LoadPreviewPhotos();
}

void KZ_PopupDecore::SpawnNewCell(int imageId, const ImageDecoreData& data) {
    ds::View* holder = listPhotoPreviewHolder.get();
    ds::View* tmpl = photoPreviewTemplate.get();
    if (!holder || !tmpl) return;
    ds::View* cell = ds::Instantiate(tmpl, holder);
    cell->SetActive(true);
    ++spawned_;
    if (auto* c = cell->GetComponent<KZ_PhotoPreviewButton>()) {
        c->imageId = imageId;
        // The picture is drawn once the cell is near the screen.
        c->SetData(data);
        // spawned_ was raised above, so minus 1 gives the cell's place in the grid counted from
        // zero.
        pending_.push_back({c, spawned_ - 1});
    }
}

void KZ_PopupDecore::OnCreateTapped() {
    ExecuteCreatePhoto();
}

void KZ_PopupDecore::ExecuteCreatePhoto() {
    LoadDecoreScene();
    GalleryActions::Log("create");
    // The shared popup is closed if it is the one showing; a gallery opened as a tab has no popup
    // to hide here.
    if (KZ_MainPopupController* c = KZ_MainPopupController::Live())
        if (KZ_PopupCache* cache = c->popupCacheGallery.get(); cache && cache->view()->activeSelf())
            cache->OnHide();
}

void KZ_PopupDecore::LoadDecoreScene() {
    StudioEntry::OpenNewPicture();
}

void KZ_PopupDecore::RegisterPrefabs() {
    RegisterGalleryPopups();
    // The path is the popup folder plus the gallery's name, and the page is built when the prefab
    // is asked for, so this must run before the gallery is first opened.
    ds::Resources::RegisterPrefab(
        std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kGallery,
        [] { return BuildGallery(); });
    // The openers call this when the show has settled: build (or rebuild) the cells then.
    KZ_MainPopupController::hooks().galleryContent = [](ds::View* popup, bool shown, bool refresh) {
        auto* g = popup ? popup->GetComponent<KZ_PopupDecore>() : nullptr;
        if (!g) return;
        // The cells are hidden along with the holder while the popup is not settled, and come back
        // before they are loaded or refreshed.
        if (ds::View* holder = g->listPhotoPreviewHolder.get()) holder->SetActive(shown);
        if (!shown) return;
        // A refresh rebuilds the cells even when the list is loaded; otherwise the present cells
        // are kept unless listData is unset.
        if (refresh) {
            g->ForceRefreshData();
        } else {
            g->LoadPreviewPhotos();
        }
    };
}
