// The wish popup's template: the two tabs, the shown doll with the browse buttons, the three ways
// to pay and the detail view listing every doll's items.
#include <algorithm>
#include <memory>

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "collection/CollectionPrefabs.h"
#include "collection/KZ_CollectionHolders.h"
#include "collection/KZ_PopupWish.h"
#include "collection/KZ_PopupWishDetail.h"
#include "collection/KZ_WishSkinCell.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

// Copies the dolls with the given ids, in the order of the ids. Taking the array by reference lets
// N be deduced, so a table can grow without a count being passed along. An id the content does not
// know is skipped, so the result can be shorter than the table or even empty.
template <size_t N>
std::vector<KZ_PremiumCharacterScriptable> Dolls(const DollContent& content, const int (&ids)[N]) {
    std::vector<KZ_PremiumCharacterScriptable> out;
    for (int id : ids)
        if (const KZ_PremiumCharacterScriptable* p = content.FindPremium(id)) out.push_back(*p);
    return out;
}

// A row of the detail view: the doll's name and count, then its items in a row.
ds::View* BuildSkinRow(ds::View* parent) {
    ds::View* row = parent->CreateChild("WishSkinCell");
    // The same size as the grid's cells in BuildDetail. The count and the items are placed for it,
    // so the two must change together.
    row->SetSizeDelta({860, 260});
    auto* cell = row->AddComponent<KZ_WishSkinCell>();
    CollectionLook::Card(row, L::kPink);
    ds::Text* count = L::Label(row, "Count", "", 40, ds::FontStyle::Bold, L::kPlum);
    count->view()->Place({0.5f, 1}, {0, -22}, {780, 56});
    cell->gotItemCountText = count;
    ds::View* items = row->CreateChild("Items");
    items->Place({0.5f, 0}, {0, 28}, {800, 150});
    auto* layout = items->AddComponent<ds::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = ds::TextAnchor::MiddleCenter;
    // Without forced expansion the items stay packed around the centre instead of spreading over
    // the width. Five items take 5 * 140 + 4 * 16 = 764 of the holder's 800; a sixth would need
    // 920.
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    cell->itemsHolder = items;

    // Child 0 is the item's picture, child 1 the lock mark; the view itself draws the cell.
    ds::View* item = L::Picture(row, "WishItem", "ui/cell")->view();
    item->SetSizeDelta({140, 140});
    // Has to be added before the lock, since the two are told apart by child index; another child
    // put in front would shift both.
    ds::Image* pic = L::Picture(item, "Picture", "");
    pic->SetPreserveAspect(true);
    pic->view()->StretchToParent(18, 18, 18, 18);
    ds::Image* lock = L::Picture(item, "Lock", "ui/circle", Color::Hex(PopupKit::kDim, 0.55f));
    lock->view()->Place({1, 0}, {-4, 4}, {56, 56});
    ds::Image* padlock = L::Picture(lock->view(), "Icon", "ui/icon_lock", Color::White());
    padlock->view()->Place({0.5f, 0.5f}, {0, 0}, {38, 38});
    item->SetActive(false);
    // The template hangs under the row, not in the items holder, so it takes no slot in the
    // layout.
    cell->wishItemCellTemplate = item;
    return row;
}

void BuildDetail(ds::View* root, KZ_PopupWish* wish) {
    ds::View* v = root->CreateChild("WishDetail");
    v->StretchToParent();
    ds::Image* dim = PopupKit::BuildImage(v, "Dim", "", Color::Hex(PopupKit::kDim, 0.6f));
    dim->view()->StretchToParent();
    // Capped at 1400: a canvas of 1920 would allow 1560 and gets 1400, one of 1700 gets 1340.
    float height = std::min(1400.0f, L::CanvasHeight() - 360);
    ds::Image* panel = L::Picture(v, "Panel", "ui/panel_cream");
    panel->SetType(ds::Image::Type::Sliced);
    // Taps on the panel's empty areas stop here and do not reach the wish popup beneath.
    panel->SetRaycastTarget(true);
    panel->view()->Place({0.5f, 0.5f}, {0, 90}, {960, height});
    auto* detail = v->AddComponent<KZ_PopupWishDetail>();
    ds::Text* title = L::Label(panel->view(), "Title", "This Period", 56, ds::FontStyle::Bold,
                               Color::Hex(PopupKit::kHotPink));
    title->view()->Place({0.5f, 1}, {0, -70}, {700, 80});
    detail->titleText = title;
    ds::Button* close = PopupKit::BuildIconButton(panel->view(), "CloseButton", "ui/icon_close");
    close->view()->Place({1, 1}, {-40, -40}, {140, 140});
    close->view()->SetPivot({0.5f, 0.5f});
    ds::Ref<ds::View> ref = v;
    close->onClick.AddListener([ref] {
        if (ref) ref->SetActive(false);
    });
    ds::View* scroll = panel->view()->CreateChild("Scroll");
    scroll->StretchToParent(40, 40, 40, 140);
    ds::GridLayoutGroup* grid = PopupKit::BuildVerticalScrollGrid(scroll);
    grid->cellSize = {860, 260};
    grid->spacing = {0, 24};
    grid->padding.top = 8;
    grid->padding.bottom = 16;
    grid->constraint = ds::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    detail->content = grid->view();
    // Built under the panel and not in the grid, so the template never counts as a row of the
    // list.
    ds::View* row = BuildSkinRow(panel->view());
    row->SetActive(false);
    detail->wishSkinCellTemplate = row;
    v->SetActive(false);
    wish->wishDetail = detail;
}

// Returns the button and hands its label back through `text`, which is null when the button has
// none.
ds::Button* Tab(ds::View* track, const std::string& name, const std::string& label, float x,
                ds::Text** text) {
    ds::Button* b = PopupKit::BuildButton(track, name, label, "ui/button_pink", {420, 96});
    b->view()->Place({0.5f, 0.5f}, {x, 4}, {420, 96});
    // A tab that is not interactable keeps its full look instead of fading.
    b->fadeWhenDisabled = false;
    *text = PopupKit::ButtonLabel(b);
    if (*text) (*text)->SetFontSize(40);
    return b;
}

std::unique_ptr<ds::View> BuildWish() {
    const DollContent* content = CollectionKit::Dolls();
    // Both doll lists and the shown doll come from the content, so without it the result is null.
    if (!content) return nullptr;
    auto root = std::make_unique<ds::View>(KZ_CollectionHolders::kWish);
    float panelHeight = std::min(1500.0f, L::CanvasHeight() - 420);
    PopupKit::PopupViews p = PopupKit::BuildPopup(
        root.get(), {.title = "WISH", .panelSize = {1000, panelHeight}, .cream = true});
    p.panel->SetAnchoredPosition({0, 90});  // clear of the banner below
    auto* wish = root->AddComponent<KZ_PopupWish>();
    wish->thisPreiodSkins = Dolls(*content, CollectionPrefabs::kThisPeriodIds);
    wish->nextIssueSkins = Dolls(*content, CollectionPrefabs::kNextIssueIds);
    ds::View* body = p.body;
    float bodyHeight = panelHeight - 176;

    // The doll between the browse buttons.
    float stageBottom = 350;
    // The doll gets what the body has left after 350 below and 250 above: a panel of 1500 gives a
    // body of 1324 and a doll of 724. When the body is under 900 the floor of 300 applies, and the
    // doll then takes from the space above it instead of shrinking further.
    float dollHeight = std::max(300.0f, bodyHeight - 250 - stageBottom);
    // Glow, rays and shadow are sized as fractions of the doll's height, so the stage keeps its
    // proportions on a short canvas.
    L::SoftDisc(body, "Glow", {0.5f, 0}, {0, stageBottom + dollHeight * 0.5f},
                {dollHeight * 0.75f, dollHeight * 0.75f}, Color::White(), 0.7f);
    // The same point as the glow's centre, but measured from the middle of the body instead of its
    // bottom, hence the half height taken off. For the doll of 724 that is 350 + 362 - 662 = 50
    // above the middle.
    CollectionLook::Rays(body, {0, stageBottom + dollHeight * 0.5f - bodyHeight * 0.5f},
                         dollHeight * 0.9f);
    ds::Image* shadow = L::Picture(body, "Shadow", "ui/shadow_soft", L::kPlum.WithAlpha(0.2f));
    shadow->view()->Place({0.5f, 0}, {0, stageBottom + 8},
                          {dollHeight * 0.34f, dollHeight * 0.08f});
    wish->characterImage =
        L::Doll(body, *content, "Character", {0.5f, 0}, {0, stageBottom}, dollHeight);
    ds::Button* prev = PopupKit::BuildIconButton(body, "PreviousButton", "ui/icon_back", 130);
    prev->view()->Place({0, 0}, {80, stageBottom + dollHeight * 0.45f}, {130, 130});
    prev->view()->SetPivot({0.5f, 0.5f});
    ds::Button* next = PopupKit::BuildIconButton(body, "NextButton", "ui/icon_back", 130);
    next->view()->Place({1, 0}, {-80, stageBottom + dollHeight * 0.45f}, {130, 130});
    next->view()->SetPivot({0.5f, 0.5f});
    // Both browse buttons use the back arrow, and this one is mirrored to point forward. Without
    // an image on a child named "Icon" it would keep pointing back.
    if (ds::View* icon = next->view()->Find("Icon"))
        if (auto* image = icon->GetComponent<ds::Image>()) image->SetFlipX(true);
    wish->btnPrevious = prev;
    wish->btnNext = next;

    ds::Image* track = L::Picture(body, "Tabs", "ui/button_lavender");
    track->SetType(ds::Image::Type::Sliced);
    track->view()->Place({0.5f, 1}, {0, 0}, {880, 116});
    ds::Text* textPeriod = nullptr;
    ds::Text* textNext = nullptr;
    // Offsets of 218 with a width of 420 leave 16 between the tabs and 12 at each end of the 880
    // track.
    wish->btnPeriod = Tab(track->view(), "PeriodTab", "This Period", -218, &textPeriod);
    wish->btnNextIssue = Tab(track->view(), "NextIssueTab", "Next Issue", 218, &textNext);
    wish->textPeriod = textPeriod;
    wish->textNextIssue = textNext;

    // The balance and the detail button.
    wish->textCoin = CollectionLook::CoinChip(body, {0, -140});
    ds::Button* details =
        PopupKit::BuildButton(body, "DetailButton", "All items", "ui/button_sky", {280, 96});
    details->view()->Place({1, 1}, {0, -134}, {280, 96});
    if (ds::Text* t = PopupKit::ButtonLabel(details)) t->SetFontSize(38);
    // Shared by the detail button and the three pay buttons; each handler tests it before calling
    // the popup.
    ds::Ref<KZ_PopupWish> ref = wish;
    details->onClick.AddListener([ref] {
        if (ref) ref->ShowPopupWishDetail();
    });

    ds::Image* plate = L::Picture(body, "NamePlate", "ui/ribbon");
    plate->SetType(ds::Image::Type::Sliced);
    // Below the doll the rows stack up from the bottom: the pay buttons from 30 to 162, the hint
    // from 178 to 228, this plate from 244 to 336, then the doll at 350. Making one taller means
    // moving all those above it.
    plate->view()->Place({0.5f, 0}, {0, 244}, {480, 92});
    ds::Text* name = L::Label(plate->view(), "Name", "", 46, ds::FontStyle::Bold, Color::White());
    name->view()->StretchToParent(40, 12, 40, 8);
    name->shadow = true;
    wish->textSkinName = name;
    ds::Text* hint = L::Label(body, "Hint", "Make a wish: a random item of these dolls is yours!",
                              34, ds::FontStyle::Medium, L::kPlum);
    hint->view()->Place({0.5f, 0}, {0, 178}, {880, 50});

    // The three ways to pay.
    ds::Button* free =
        PopupKit::BuildButton(body, "FreeButton", "Free (2)", "ui/button_pink", {280, 132});
    free->view()->Place({0.5f, 0}, {-300, 30}, {280, 132});
    wish->btnFree = free;
    // The popup keeps the button's own label, so the count is changed in place and needs no extra
    // text view.
    wish->textFreeCount = PopupKit::ButtonLabel(free);
    free->onClick.AddListener([ref] {
        if (ref) ref->OnFreeUnlock();
    });
    ds::Button* ad = CollectionLook::VideoButton(body, "AdButton", "Wish", {280, 132});
    ad->view()->Place({0.5f, 0}, {0, 30}, {280, 132});
    wish->btnAd = ad;
    // Mind the names: the video button calls OnFreeTapped, while the free button above calls
    // OnFreeUnlock.
    ad->onClick.AddListener([ref] {
        if (ref) ref->OnFreeTapped();
    });
    ds::Button* pay = CollectionLook::CoinButton(body, "CoinButton", "500", {280, 132});
    pay->view()->Place({0.5f, 0}, {300, 30}, {280, 132});
    wish->btnCoin = pay;
    wish->textPrice = PopupKit::ButtonLabel(pay);
    pay->onClick.AddListener([ref] {
        if (ref) ref->OnCoinTapped();
    });

    // Goes under the root and not the body, so its dim stretches over the whole popup, title
    // included. The popup component must exist by now, as the detail stores itself in it.
    BuildDetail(root.get(), wish);
    return root;
}

}  // namespace

// Only registers the builder; no view is made here. The path ends in the same kWish that names the
// root view.
void KZ_PopupWish::RegisterPrefab() {
    ds::Resources::RegisterPrefab(std::string(KZ_PopupCache::kFolder) + KZ_CollectionHolders::kWish,
                                  BuildWish);
}
