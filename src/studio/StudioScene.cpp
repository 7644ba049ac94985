/*
 * Builds the photo studio's views in code and opens them over the home scene. RegisterPrefabs
 * supplies the four palette pages, Attach remembers the studio's view and honours a pending
 * request, and Open builds the content once, hides the home views it covers and shows it. Buttons
 * reach the manager, the palette cells and the placed items through ds::Ref handles tested at the
 * tap, so a tap whose target is gone does nothing. Sizes come from the screen insets, the banner
 * lift and the canvas height, read once during the build.
 */
#include "studio/StudioScene.h"

#include <algorithm>
#include <string>

#include "core/KZ_UserDataHub.h"
#include "doll/ColourPickerViews.h"
#include "doll/DollContent.h"
#include "doll/DollPrefabs.h"
#include "doll/KZ_CharacterImage.h"
#include "doll/KZ_PanelRGB.h"
#include "doll/KZ_SaveCharacterPreview.h"
#include "doll/SaveCharacterPreviewViews.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "studio/KZ_CharacterCell.h"
#include "studio/KZ_ImageDecoreButton.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"
#include "studio/KZ_ImageDecoreController.h"
#include "studio/KZ_ImageDecoreIconScriptable.h"
#include "studio/KZ_ImageDecoreManager.h"
#include "studio/KZ_ItemImageDecore.h"
#include "studio/KZ_PopupShare.h"
#include "studio/KZ_ScrollCharacters.h"
#include "studio/KZ_ShareScreenshotController.h"
#include "studio/KZ_SpawnListImageDecore.h"
#include "studio/StudioEntry.h"
#include "studio/StudioViews.h"
#include "ui/helpers/BannerLiftFollower.h"
#include "ui/home/HomeLook.h"
#include "ui/home/KZ_MainButtonController.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

using ds::Color;
using ds::Vec2;
using L = HomeLook;

namespace {

constexpr int kTabCount = 4;
constexpr float kPaletteHeight = 590, kMinPaletteHeight = 480;
constexpr float kTabHeight = 124;
constexpr float kCell = 155;
constexpr float kHandle = 92;
constexpr float kDollCellW = 236, kDollCellH = 372;
constexpr float kDollInCell = 0.27f;  // the doll picture's scale inside its cell

// Remembers the studio's view between Attach and Open. The ref reads as null once that view is
// destroyed, which is how Open can tell that the home scene is not up.
ds::Ref<ds::View>& StudioRoot() {
    static ds::Ref<ds::View> root;
    return root;
}

struct TabInfo {
    const char* icon;
    const char* label;
    Color pill;
};
// The order matches the page numbers that RegisterPrefabs uses: entries 0 to 2 are item pages, and
// entry 3 is the doll page with its own builder.
const TabInfo kTabs[kTabCount] = {
    {"studio/icon/tab_background", "Scenes", L::kSky},
    {"studio/icon/tab_sticker", "Stickers", L::kPink},
    {"studio/icon/tab_bubble", "Bubbles", L::kButter},
    {"studio/icon/tab_doll", "Dolls", L::kLavender},
};

// Adds the graphic a view needs to catch touches. The default colour has alpha 0, so the area
// works without being seen; callers pass white when the same image also draws a sprite.
ds::Image* Raycast(ds::View* v, Color color = {1, 1, 1, 0}) {
    auto* img = v->AddComponent<ds::Image>();
    img->SetColor(color);
    return img;
}

// A round icon button with a small label under it (the studio's tool buttons).
ds::Button* ToolButton(ds::View* parent, const std::string& name, const std::string& icon,
                       const std::string& label, Vec2 anchor, Vec2 pos, float diameter = 120) {
    ds::Button* b = PopupKit::BuildIconButton(parent, name, icon, diameter);
    b->view()->Place(anchor, pos, {diameter, diameter});
    // With a centred pivot, `pos` is the middle of the button. A caller that wants a margin of 48
    // therefore passes 48 plus half the diameter.
    b->view()->SetPivot({0.5f, 0.5f});
    ds::Text* t = L::Label(b->view(), "Label", label, 28, ds::FontStyle::Bold, L::kPlum);
    t->view()->Place({0.5f, 0}, {0, -26}, {200, 36});
    t->shadow = true;
    t->shadowColor = Color{1, 1, 1, 0.9f};
    t->shadowOffset = {0, -3};
    return b;
}

// ---- a placed item ---------------------------------------------------------------------------

void Handle(ds::View* panel, const std::string& name, const std::string& icon, Vec2 corner,
            KZ_DecoreHandle::Kind kind, KZ_ItemImageDecore* item,
            void (KZ_ItemImageDecore::*tap)()) {
    ds::View* v = panel->CreateChild(name);
    // The corner is the anchor and the pivot is the middle, so the handle straddles the panel's
    // corner: 46 of its 92 units lie outside on each axis.
    v->Place(corner, {0, 0}, {kHandle, kHandle});
    v->SetPivot({0.5f, 0.5f});
    ds::Image* bg = Raycast(v, Color::White());
    bg->SetSprite("ui/button_round_white");
    ds::Image* glyph = L::Picture(v, "Icon", icon, L::kPlum);
    glyph->view()->StretchToParent(20, 22, 20, 18);
    glyph->SetPreserveAspect(true);
    auto* handle = v->AddComponent<KZ_DecoreHandle>();
    handle->kind = kind;
    handle->item = item;
    // The rotate and scale handles pass a null `tap` and get no Button; they are left to
    // KZ_DecoreHandle and its kind.
    if (tap) {
        auto* button = v->AddComponent<ds::Button>();
        ds::Ref<KZ_ItemImageDecore> ref = item;
        button->onClick.AddListener([ref, tap] {
            if (ref) (ref.get()->*tap)();
        });
    }
}

// Builds the selection frame with a handle on each corner. The negative insets put it 10 units
// outside its parent on every side. It starts hidden, and the item holds it as characterSettingUI
// or itemSettingUI.
ds::View* ControlPanel(ds::View* parent, const std::string& name, KZ_ItemImageDecore* item) {
    ds::View* panel = parent->CreateChild(name);
    panel->StretchToParent(-10, -10, -10, -10);
    ds::Image* frame = L::Picture(panel, "Frame", "studio/icon/select_frame");
    frame->SetType(ds::Image::Type::Sliced);
    frame->view()->StretchToParent();
    using K = KZ_DecoreHandle::Kind;
    Handle(panel, "DeleteHandle", "ui/icon_trash", {0, 1}, K::Touch, item,
           &KZ_ItemImageDecore::OnDeleteTapped);
    Handle(panel, "FlipHandle", "studio/icon/handle_flip", {0, 0}, K::Touch, item,
           &KZ_ItemImageDecore::OnFlip);
    Handle(panel, "RotateHandle", "studio/icon/handle_rotate", {1, 1}, K::Rotate, item, nullptr);
    Handle(panel, "ScaleHandle", "studio/icon/handle_scale", {1, 0}, K::Scale, item, nullptr);
    panel->SetActive(false);
    return panel;
}

// One template serves stickers, bubbles and dolls. The text field and the doll's touch area are
// both built here but left inactive, so a plain copy behaves as a picture until one of them is
// switched on.
ds::View* BuildItemTemplate(ds::View* parent) {
    ds::View* root = parent->CreateChild("ImageDecoreItem");
    root->Place({0.5f, 0.5f}, {0, 0}, {200, 200});
    auto* image = root->AddComponent<ds::Image>();
    image->alphaHitThreshold = 0.1f;  // transparent corners of a sticker do not catch the finger
    auto* item = root->AddComponent<KZ_ItemImageDecore>();

    // A bubble's text: the field shows the text; taps land on the bubble, which focuses it.
    ds::View* field = root->CreateChild("Text");
    field->StretchToParent(30, 44, 30, 26);
    auto* input = field->AddComponent<ds::InputField>();
    input->characterLimit = 40;
    ds::View* label = field->CreateChild("Label");
    label->StretchToParent();
    auto* text = label->AddComponent<ds::Text>();
    text->SetFontSize(StudioViews::kBubbleFontSize);
    text->SetFontStyle(ds::FontStyle::Bold);
    text->SetColor(L::kPlum);
    text->SetAlignment(ds::TextAnchor::MiddleCenter);
    // Best fit may shrink long text to half of kBubbleFontSize, which together with the limit of
    // 40 characters helps it stay inside the bubble.
    text->SetBestFit(true, StudioViews::kBubbleFontSize / 2);
    text->SetRaycastTarget(false);
    ds::View* hint = field->CreateChild("Placeholder");
    hint->StretchToParent();
    auto* hintText = hint->AddComponent<ds::Text>();
    hintText->SetText("Tap to type");
    hintText->SetFontSize(34);
    hintText->SetFontStyle(ds::FontStyle::Bold);
    hintText->SetColor(L::kPlum.WithAlpha(0.35f));
    hintText->SetAlignment(ds::TextAnchor::MiddleCenter);
    // Like the text itself, the hint takes no touches, so it does not get in the way of the bubble
    // beneath.
    hintText->SetRaycastTarget(false);
    input->textComponent = text;
    input->placeholder = hintText;
    field->SetActive(false);
    item->inputText = input;

    // A doll is handled through the area of its body, and has its own panel there.
    ds::View* area = root->CreateChild("CharacterControl");
    // The touch area is smaller than the scaled doll: 78% of the width leaves 11% out at either
    // side, and 96% of the height leaves 2% out at top and bottom before the offset is applied.
    float w = StudioViews::kDollWidth * StudioViews::kDollScale * 0.78f;
    float h = StudioViews::kDollHeight * StudioViews::kDollScale * 0.96f;
    area->Place({0.5f, 0.5f}, {0, StudioViews::kDollOffsetY}, {w, h});
    Raycast(area);
    area->SetActive(false);
    item->characterControlImage = area;
    // Parented to the body area and not to the root, so the doll's frame and handles follow the
    // body's corners instead of the 200 by 200 item.
    item->characterSettingUI = ControlPanel(area, "CharacterSettingUI", item);
    item->itemSettingUI = ControlPanel(root, "ItemSettingUI", item);
    return root;
}

// ---- palette pages ---------------------------------------------------------------------------

ds::Image* Badge(ds::View* parent, const std::string& name, const std::string& sprite, Vec2 at,
                 Vec2 pos, Vec2 size) {
    ds::Image* b = L::Picture(parent, name, sprite);
    b->view()->Place(at, pos, size);
    b->view()->SetPivot({0.5f, 0.5f});
    // Badges start hidden. The palette cell keeps a reference to each one, and nothing in this
    // builder shows them.
    b->view()->SetActive(false);
    return b;
}

void BuildPaletteCell(ds::View* grid, int decoreId, int itemId,
                      const KZ_ImageDecoreConfigScriptable::Entry& entry) {
    ds::View* v = grid->CreateChild("Item_" + std::to_string(itemId));
    v->SetSizeDelta({kCell, kCell});
    ds::Image* bg = Raycast(v, Color::White());
    bg->SetSprite("ui/cell");
    bg->SetType(ds::Image::Type::Sliced);
    auto* button = v->AddComponent<ds::Button>();
    auto* cell = v->AddComponent<KZ_ImageDecoreButton>();
    cell->decoreId = decoreId;
    // Together with decoreId this names the item: the page number and the entry's place in that
    // page's list.
    cell->decoreItemIndex = itemId;
    cell->unlockCondition = entry.unlock;

    std::string sprite = entry.sprite;
    // Page 0 asks for an icon to stand for the full background; the other pages draw the entry's
    // own sprite.
    if (decoreId == 0) sprite = KZ_ImageDecoreIconScriptable::Get().FindSprite(sprite);
    ds::Image* picture = L::Picture(v, "Icon", sprite);
    picture->view()->StretchToParent(18, 22, 18, 16);
    picture->SetPreserveAspect(true);
    // An unchanged name means the lookup gave no separate icon, so the cell draws the background
    // itself. It then fills a slightly larger area and gives up its aspect, where an icon would
    // keep it.
    if (decoreId == 0 && sprite == entry.sprite) {
        // A tile shows as a rounded swatch of itself.
        picture->view()->StretchToParent(14, 18, 14, 12);
        picture->SetPreserveAspect(false);
    }

    // The badge's centre sits 18 in from the lower right corner on both axes. Half of 60 is 30, so
    // it overhangs the cell by 12.
    cell->objAdIcon = Badge(v, "Badge", "ui/badge_ad", {1, 0}, {-18, 18}, {60, 60})->view();
    ds::Image* tag = Badge(v, "NewTag", "ui/badge_new", {0, 1}, {40, -6}, {92, 44});
    ds::Text* t = L::Label(tag->view(), "Text", "NEW", 26, ds::FontStyle::Bold, Color::White());
    t->view()->StretchToParent(0, 2, 0, 0);
    cell->objNewTag = tag->view();

    ds::Ref<KZ_ImageDecoreButton> ref = cell;
    button->onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
}

// Both kinds of page share this scroll grid and its padding; only the cell size and the spacing
// differ. The returned layout's view is the parent for the cells.
ds::GridLayoutGroup* PageGrid(ds::View* root, Vec2 cell, Vec2 spacing) {
    auto* layout = PopupKit::BuildVerticalScrollGrid(root);
    layout->cellSize = cell;
    layout->spacing = spacing;
    layout->padding.left = 16;
    layout->padding.right = 16;
    layout->padding.top = 18;
    layout->padding.bottom = 24;
    return layout;
}

// Builds one of the three item pages and passes ownership to the caller, or returns null without a
// config. `decoreId` indexes listItems() with no range check, so it must name an existing list;
// RegisterPrefabs passes 0 to 2.
std::unique_ptr<ds::View> BuildItemsPage(int decoreId) {
    const KZ_ImageDecoreConfigScriptable* config = KZ_ImageDecoreConfigScriptable::Get();
    if (!config) return nullptr;
    auto root =
        std::make_unique<ds::View>("ImageDecore_" + std::to_string(decoreId) + "_scrollview");
    root->StretchToParent();
    ds::View* grid = PageGrid(root.get(), {kCell, kCell}, {22, 22})->view();
    const auto& list = *config->listItems()[decoreId];
    // The place in the list becomes the item's id, so the order of the config matters: a new entry
    // put in at 2 turns the old 2 into 3 and shifts those after it.
    for (size_t i = 0; i < list.size(); ++i)
        BuildPaletteCell(grid, decoreId, static_cast<int>(i), list[i]);
    return root;
}

ds::Button* SmallButton(ds::View* parent, const std::string& name, const std::string& icon,
                        float x) {
    ds::Button* b = PopupKit::BuildIconButton(parent, name, icon, 72);
    // `x` is the offset of the button's middle from the row's middle. The three callers use -76, 0
    // and 76, which leaves 4 between buttons 72 wide and makes a row of 224 inside a cell of 236.
    b->view()->Place({0.5f, 0.5f}, {x, 0}, {72, 72});
    return b;
}

// The doll list's cell template (doll picture, name, three buttons) and the add cell.
void BuildDollCells(ds::View* root, ds::View* grid, KZ_ScrollCharacters* list,
                    const DollContent* dolls) {
    // Made directly in the grid before any doll cell, so it comes first. isAddButton is what keeps
    // LoadListCharacters from destroying it on a reload.
    ds::View* add = grid->CreateChild("AddCell");
    add->SetSizeDelta({kDollCellW, kDollCellH});
    ds::Image* addBg = Raycast(add, Color::White());
    addBg->SetSprite("ui/cell");
    addBg->SetType(ds::Image::Type::Sliced);
    auto* addCell = add->AddComponent<KZ_CharacterCell>();
    addCell->isAddButton = true;
    ds::Image* plus = L::Picture(add, "Plus", "ui/icon_plus");
    plus->view()->Place({0.5f, 0.5f}, {0, 30}, {110, 110});
    ds::Text* addLabel = L::Label(add, "Label", "New doll", 34, ds::FontStyle::Bold, L::kPlum);
    addLabel->view()->Place({0.5f, 0}, {0, 70}, {200, 44});
    auto* addButton = add->AddComponent<ds::Button>();
    ds::Ref<KZ_CharacterCell> addRef = addCell;
    addButton->onClick.AddListener([addRef] {
        if (addRef) addRef->OnClick();
    });

    // The template hangs from the page's root and not from the grid, so it takes no slot in the
    // layout.
    ds::View* t = root->CreateChild("CellTemplate");
    t->SetSizeDelta({kDollCellW, kDollCellH});
    ds::Image* bg = Raycast(t, Color::White());
    bg->SetSprite("ui/cell");
    bg->SetType(ds::Image::Type::Sliced);
    auto* cell = t->AddComponent<KZ_CharacterCell>();
    ds::Ref<KZ_CharacterCell> ref = cell;

    ds::View* dollArea = t->CreateChild("Doll");
    dollArea->Place({0.5f, 1}, {0, -8}, {kDollCellW - 16, 232});
    dollArea->SetPivot({0.5f, 1});
    Raycast(dollArea);
    auto* place = dollArea->AddComponent<ds::Button>();
    place->onClick.AddListener([ref] {
        if (ref) ref->OnClick();
    });
    // Without doll content the cell is still built, but characterImage stays unset, and
    // GetSpriteCharacterWithId then passes over that cell.
    if (dolls) {
        KZ_CharacterImage* image = DollPrefabs::BuildCharacterImage(dollArea, *dolls, "Picture");
        image->view()->Place({0.5f, 0}, {0, 0},
                             {StudioViews::kDollWidth, StudioViews::kDollHeight});
        // The pivot is at the bottom centre, so scaling the picture down to 0.27 keeps its lower
        // edge on the floor of the area.
        image->view()->SetPivot({0.5f, 0});
        image->view()->SetLocalScale(kDollInCell);
        // The doll is made of many graphics lying over the area's button. Taking them out of the
        // touch test lets a tap on the doll reach that button.
        for (ds::Graphic* g : image->view()->GetComponentsInChildren<ds::Graphic>(true))
            g->SetRaycastTarget(false);
        cell->characterImage = image;
    }
    ds::Text* name = L::Label(t, "Name", "", 30, ds::FontStyle::Bold, L::kPlum);
    name->view()->Place({0.5f, 0}, {0, 92}, {kDollCellW - 24, 40});
    name->view()->SetPivot({0.5f, 0.5f});
    // This sets the final height, measured from the cell's bottom. The name is 40 tall around 112,
    // so it spans 92 to 132, and the doll area starts right above it: 372 - 8 - 232 = 132.
    name->view()->SetAnchoredPosition({0, 112});
    cell->textName = name;

    ds::View* buttons = t->CreateChild("Buttons");
    buttons->Place({0.5f, 0}, {0, 10}, {kDollCellW, 80});
    SmallButton(buttons, "EditSkinButton", "ui/icon_dress", -76)->onClick.AddListener([ref] {
        if (ref) ref->OnEditSkin();
    });
    ds::Button* rename = SmallButton(buttons, "RenameButton", "ui/icon_edit", 0);
    rename->onClick.AddListener([ref] {
        if (ref) ref->OnEdit();
    });
    cell->objButtonRename = rename->view();
    SmallButton(buttons, "DeleteButton", "ui/icon_trash", 76)->onClick.AddListener([ref] {
        if (ref) ref->OnDelete();
    });
    // The template itself stays inactive; LoadListCharacters switches on each copy it makes.
    t->SetActive(false);
    // The template and the holder must both be set before the list's Awake, because Awake loads
    // the dolls at once.
    list->characterCellTemplate = cell;
    list->cellHolder = grid;
}

std::unique_ptr<ds::View> BuildDollPage() {
    auto root = std::make_unique<ds::View>("ImageDecore_3_scrollview");
    root->StretchToParent();
    ds::View* grid = PageGrid(root.get(), {kDollCellW, kDollCellH}, {20, 20})->view();
    // The list fills itself when the page is created, from the template built here.
    auto* list = root->AddComponent<KZ_ScrollCharacters>();
    BuildDollCells(root.get(), grid, list, DollContent::GetOrLoad("photo studio"));
    return root;
}

// ---- the studio --------------------------------------------------------------------------------

void BuildTabs(ds::View* panel, KZ_ImageDecoreController* tabs) {
    ds::View* bar = panel->CreateChild("Tabs");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    // The bar is anchored across the panel's full width, so -32 makes it narrower by 16 at each
    // side.
    bar->SetSizeDelta({-32, kTabHeight});
    bar->SetAnchoredPosition({0, -12});
    for (int i = 0; i < kTabCount; ++i) {
        const TabInfo& info = kTabs[i];
        ds::View* tab = bar->CreateChild("Tab_" + std::to_string(i));
        // Each tab takes a quarter of the bar: tab 1 runs from 0.25 to 0.5. The divisor has to
        // agree with kTabCount, and the -12 below keeps neighbours apart.
        tab->SetAnchors({i / 4.0f, 0}, {(i + 1) / 4.0f, 1});
        tab->SetSizeDelta({-12, 0});
        ds::Image* hit = Raycast(tab);
        auto* button = tab->AddComponent<ds::Button>();
        // Child 0: the pill; child 1: the icon; child 2: the selection mark; then the label.
        ds::Image* pill = L::Picture(tab, "Pill", "ui/tab_pill", info.pill);
        pill->SetType(ds::Image::Type::Sliced);
        pill->view()->StretchToParent(0, 14, 0, 4);
        ds::Image* icon = L::Picture(tab, "Icon", info.icon, Color::White());
        icon->view()->Place({0, 0.5f}, {62, 4}, {72, 72});
        icon->view()->SetPivot({0.5f, 0.5f});
        icon->SetPreserveAspect(true);
        icon->SetColor(L::kPlum);
        ds::View* mark = tab->CreateChild("Selected");
        mark->StretchToParent();
        ds::Image* line = L::Picture(mark, "Underline", "ui/tab_underline", L::kHotPink);
        line->view()->Place({0.5f, 0}, {0, 2}, {96, 14});
        mark->SetActive(false);
        ds::Text* label = L::Label(tab, "Label", info.label, 32, ds::FontStyle::Bold, L::kPlum);
        label->view()->StretchToParent(104, 16, 14, 6);
        label->SetAlignment(ds::TextAnchor::MiddleLeft);
        // Pushed in tab order, so the position in this list equals the number OnDecoreTabClicked
        // receives.
        tabs->decoreBarButtons.push_back(hit);
        ds::Ref<KZ_ImageDecoreController> ref = tabs;
        button->onClick.AddListener([ref, i] {
            if (ref) ref->OnDecoreTabClicked(i);
        });
    }
    // One empty slot per tab, so an index from 0 to 3 is valid before any page was made.
    tabs->listScrollCache.assign(kTabCount, {});
}

void ShowHolder(KZ_PopupCache* cache) {
    if (cache) cache->view()->SetActive(true);
}

// Creates the parts as siblings in drawing order, the picture, then the controls, then the popups,
// so that each lies over the one before. It adds to `studio` without clearing it and so must run
// once per view; Open sees to that by looking for the manager component.
void BuildStudio(ds::View* studio) {
    float top = L::TopInset(), bottom = L::BottomInset();
    float paletteHeight = kPaletteHeight;
    ds::Vec2 canvas = StudioViews::CanvasSize();

    auto* manager = studio->AddComponent<KZ_ImageDecoreManager>();
    ds::Ref<KZ_ImageDecoreManager> m = manager;

    // ---- the picture: the whole screen ----
    ds::View* picture = studio->CreateChild("Picture");
    picture->StretchToParent();
    ds::View* bgView = picture->CreateChild("Background");
    bgView->StretchToParent();
    auto* bg = bgView->AddComponent<ds::Image>();  // catches touches: the picture ends here
    manager->backgroundImage = bg;
    ds::View* decore = picture->CreateChild("DecoreView");
    // Unlike the background, which stretches with the screen, the area for placed items takes a
    // fixed size from CanvasSize and is centred.
    decore->Place({0.5f, 0.5f}, {0, 0}, canvas);
    manager->decoreView = decore;

    // ---- the controls ----
    ds::View* ui = studio->CreateChild("MainUI");
    ui->StretchToParent();
    float lift = BannerLiftFollower::BannerLift(studio->root());
    ui->StretchToParent(0, lift, 0, 0);
    // `seen` is given the lift that was just applied, so the follower starts from the layout as it
    // stands.
    ui->AddComponent<BannerLiftFollower>()->seen = lift;
    // The banner already lifts the controls off the screen's bottom edge. Keeping the inset as
    // well would leave an empty strip under the palette.
    if (lift > 0) bottom = 0;
    manager->objMainUIHolder = ui;

    ds::View* topRow = ui->CreateChild("Top");
    topRow->StretchToParent();
    // The middle of the top row: the top inset, a margin of 24 and half of the back button's 140.
    // With an inset of 50 this is -144.
    float y = -top - 24 - 70;
    ds::Button* back = PopupKit::BuildIconButton(topRow, "BackButton", "ui/icon_back", 140);
    back->view()->Place({0, 1}, {48 + 70, y}, {140, 140});
    back->view()->SetPivot({0.5f, 0.5f});
    back->onClick.AddListener([m] {
        if (m) m->OnBackTapped();
    });
    // A table of member functions lets one loop build and wire the four tools; their order here is
    // their order from left to right.
    struct Tool {
        const char* name;
        const char* icon;
        const char* label;
        void (KZ_ImageDecoreManager::*tap)();
    } tools[] = {
        {"NewButton", "ui/icon_plus", "New", &KZ_ImageDecoreManager::OnCreateNewPhoto},
        {"ClearButton", "ui/icon_clear", "Clear", &KZ_ImageDecoreManager::OnClearAll},
        {"RandomButton", "ui/icon_random", "Random", &KZ_ImageDecoreManager::OnRandomTapped},
        {"GalleryButton", "ui/icon_gallery", "Gallery", &KZ_ImageDecoreManager::OnGalleryTapped},
    };
    // The middle of the first tool: margin 48, back button 140, gap 36 and half of 120 make 284.
    // Steps of 148 then give 432, 580 and 728, with 28 between buttons.
    float x = 48 + 140 + 36 + 60;
    for (const Tool& t : tools) {
        ds::Button* b = ToolButton(topRow, t.name, t.icon, t.label, {0, 1}, {x, y});
        auto tap = t.tap;
        b->onClick.AddListener([m, tap] {
            if (m) (m.get()->*tap)();
        });
        x += 148;
    }
    // Whether a gallery popup exists is asked once, at build time; without one the button stays in
    // place but cannot be tapped.
    topRow->Find("GalleryButton")
        ->GetComponent<ds::Button>()
        ->SetInteractable(KZ_MainButtonController::HasPopup(KZ_MainPopupController::kGallery));
    // The save pill: the icon on its left, the word centred in the rest with a clear gap.
    constexpr float kSaveW = 252;
    ds::Button* save =
        PopupKit::BuildButton(topRow, "SaveButton", "Save", "ui/button_pink", {kSaveW, 128});
    // The button is anchored at the right with a centred pivot, so -48 - 126 = -174 leaves the
    // same margin of 48 as on the left.
    save->view()->Place({1, 1}, {-48 - kSaveW / 2, y}, {kSaveW, 128});
    save->view()->SetPivot({0.5f, 0.5f});
    ds::Image* saveIcon = L::Picture(save->view(), "Icon", "ui/icon_save", Color::White());
    saveIcon->view()->Place({0, 0.5f}, {58, 4}, {52, 52});
    saveIcon->view()->SetPivot({0.5f, 0.5f});
    // The word sits right of the icon, never over it (it shrinks in longer languages).
    if (ds::Text* label = PopupKit::ButtonLabel(save)) label->view()->StretchToParent(96, 6, 22, 0);
    save->onClick.AddListener([m] {
        if (m) m->OnSaveToGallery();
    });

    // Side buttons: the doll maker and the paint gallery on the left, the shared popups on the
    // right. A popup that has not landed yet leaves its button faded and inert.
    ds::View* side = ui->CreateChild("Side");
    side->StretchToParent();
    // Four rows on the left (the doll maker, paint, photo and share) between the top row's
    // labels and the palette: up to 180 apart on a tall phone. A short canvas (a tablet) gives
    // the rows room first by lowering the palette (its pages scroll), then closes them up; the
    // last label stays clear of the palette.
    constexpr float kRowsTop = 24 + 140 + 46;  // under the top row and its labels
    constexpr float kLabelBelow = 48, kMinRow = 164, kMaxRow = 180, kDiameter = 112;
    // The height shared by the palette and the four rows. On a canvas 1920 high with no insets or
    // banner it is 1920 - 210 - 12 = 1698, which leaves the palette at 590 and the rows 180 apart.
    float usable = canvas.y - lift - top - kRowsTop - bottom - 12;
    // The palette gets what four rows of 164 leave over, within its limits. A canvas of 1440 has
    // 1218 usable, so the palette drops to 562 and the rows stay 164 apart. At 1300 it has 1078,
    // the palette stops at its minimum of 480 and the rows close up to 149.5.
    paletteHeight = std::clamp(usable - 4 * kMinRow, kMinPaletteHeight, kPaletteHeight);
    float step = std::min(kMaxRow, (usable - paletteHeight) / 4);
    // Each row also needs 48 for its label, so the buttons shrink only when rows are under 160
    // apart: a step of 149.5 gives 101.5 instead of 112.
    float diameter = std::min(kDiameter, step - kLabelBelow);
    // The spare height of a row is split above and below. With a step of 180 that is 20, so the
    // first middle lies at -210 - 10 - 56 = -276 when there is no top inset.
    float firstY = -top - kRowsTop - (step - diameter - kLabelBelow) / 2 - diameter / 2;
    auto sideButton = [&](const char* name, const char* icon, const char* label, bool left, int row,
                          bool enabled, auto action) {
        // Uses the full diameter and not the reduced one, so the column keeps its middle 104 from
        // the edge when the buttons shrink.
        float x = 48 + kDiameter / 2;
        ds::Button* b = ToolButton(side, name, icon, label, {left ? 0.0f : 1.0f, 1},
                                   {left ? x : -x, firstY - step * row}, diameter);
        b->SetInteractable(enabled);
        b->onClick.AddListener(action);
    };
    sideButton("DollMakerButton", "ui/icon_dress", "Doll maker", true, 0, true, [m] {
        if (m) m->LoadCharacterDecoreScreen(true);
    });
    // The hook is tested when the studio is built, so it must be filled before then; filling it
    // later does not wake this button. The popup checks on the right-hand buttons work the same
    // way.
    sideButton("PaintButton", "ui/icon_palette", "Paint", true, 1,
               static_cast<bool>(StudioEntry::hooks().showPaintGallery), [m] {
                   if (m) m->OnPaintGalleryTapped();
               });
    sideButton("PhotoButton", "ui/icon_camera", "Photo", true, 2, true, [m] {
        if (m) m->SavePhotoPreview();
    });
    sideButton("ShareButton", "ui/icon_share", "Share", true, 3, true, [m] {
        if (m) m->OnShareScreenshotTapped();
    });
    sideButton("WardrobeButton", "ui/icon_wardrobe", "Wardrobe", false, 0,
               KZ_MainButtonController::HasPopup(KZ_MainPopupController::kWardrobe), [m] {
                   if (m) m->DisplayPopupWardrobe(true);
               });
    sideButton("StoreButton", "ui/icon_store", "Store", false, 1,
               KZ_MainButtonController::HasPopup(KZ_MainPopupController::kStore), [m] {
                   if (m) m->DisplayPopupStore(true);
               });
    sideButton("SigninButton", "ui/star", "Daily", false, 2,
               KZ_MainButtonController::HasPopup(KZ_MainPopupController::kDaily), [m] {
                   if (m) m->ShowPopupDailySigin();
               });

    // The palette: a white panel along the bottom with four tabs over their pages.
    ds::View* palette = ui->CreateChild("Palette");
    palette->SetAnchors({0, 0}, {1, 0});
    palette->SetPivot({0.5f, 0});
    // The panel reaches 40 below the controls' area, so its lower edge is out of the way. The
    // height on the next line adds that 40 and the bottom inset back, which leaves paletteHeight
    // as the part above them.
    palette->SetAnchoredPosition({0, -40});
    palette->SetSizeDelta({0, paletteHeight + bottom + 40});
    ds::Image* shade = L::Picture(palette, "Shadow", "ui/panel", L::kPlum.WithAlpha(0.12f));
    shade->SetType(ds::Image::Type::Sliced);
    shade->view()->StretchToParent(-4, 0, -4, -10);
    ds::Image* panel = L::Picture(palette, "Panel", "ui/panel");
    panel->SetType(ds::Image::Type::Sliced);
    panel->view()->StretchToParent(-4, 0, -4, 0);
    panel->SetRaycastTarget(true);  // touches on the palette stay off the picture
    auto* tabs = palette->AddComponent<KZ_ImageDecoreController>();
    BuildTabs(palette, tabs);
    ds::View* pages = palette->CreateChild("Pages");
    // The bottom inset skips the 40 that hangs below, the screen inset and a gap of 8; the top
    // inset leaves room for the tabs. With a palette of 590 and no screen inset the pages get 630
    // - 48 - 142 = 440.
    pages->StretchToParent(12, 40 + bottom + 8, 12, kTabHeight + 18);
    pages->AddComponent<KZ_SpawnListImageDecore>();
    tabs->decoreScrollHolder = pages;

    // ---- popups ----
    ds::View* popups = studio->CreateChild("Popups");
    popups->StretchToParent();
    // Both pointers are reused by the prompts below. Each prompt's listeners must be attached, or
    // its button stored, before the next BuildPrompt call overwrites them.
    ds::Button* yes = nullptr;
    ds::Button* no = nullptr;
    ds::View* leave =
        PopupKit::BuildPrompt(popups, "PopupSavePhoto", "SAVE YOUR PICTURE?",
                              "Keep your picture before you go?", "Save", "Discard", &yes, &no);
    ds::Ref<ds::View> leaveRef = leave;
    yes->onClick.AddListener([m, leaveRef] {
        PopupKit::Hide(leaveRef.get());
        if (m) m->SaveAndBack();
    });
    no->onClick.AddListener([m, leaveRef] {
        PopupKit::Hide(leaveRef.get());
        if (m) m->BackToHome();
    });
    manager->objPopupSave = leave;

    ds::View* gallerySave = PopupKit::BuildPrompt(popups, "PopupGallerySave", "GALLERY",
                                                  "Save your picture before opening the gallery?",
                                                  "Save", "Not now", &yes, &no);
    ds::Ref<ds::View> galleryRef = gallerySave;
    // The picture is saved before the gallery tap is run again, so the gallery can include it.
    yes->onClick.AddListener([m, galleryRef] {
        PopupKit::Hide(galleryRef.get());
        if (!m) return;
        m->SaveData();
        m->OnGalleryTapped();
    });
    no->onClick.AddListener([galleryRef] {
        PopupKit::Hide(galleryRef.get());
        KZ_UserDataHub* data = KZ_UserDataHub::instance;
        // Goes straight to the shared popup controller, leaving the picture unsaved and the
        // manager out of it.
        if (data && data->mainPopupController) data->mainPopupController->ShowGallery(false);
    });
    manager->KZ_PopupCacheGallerySave = gallerySave;

    ds::View* remove =
        PopupKit::BuildPrompt(popups, "PopupDeleteDoll", "DELETE DOLL?",
                              "This doll will be gone for good.", "Delete", "Keep", &yes, &no);
    ds::Ref<ds::View> removeRef = remove;
    no->onClick.AddListener([removeRef] { PopupKit::Hide(removeRef.get()); });
    manager->objClearPopup = remove->GetComponent<KZ_PopupAnimation>();
    // No listener is attached to this button here: the manager is handed both the popup and the
    // button, and so decides what a yes does.
    manager->buttonYesClearPopup = yes;

    ds::View* saved = popups->CreateChild("PopupSaved");
    PopupKit::PopupViews p =
        PopupKit::BuildPopup(saved, {.title = "SAVED!", .panelSize = {820, 660}, .cream = true});
    // Three ornaments at -150, 0 and 150; the middle one is the larger star and hangs 10 lower
    // than the sparkles.
    for (int i = 0; i < 3; ++i) {
        ds::Image* star = L::Picture(p.body, "Sparkle", i == 1 ? "ui/star" : "ui/sparkle",
                                     i == 1 ? Color::Hex(0xFFC53D) : L::kHotPink);
        star->view()->Place({0.5f, 1}, {-150.0f + 150 * i, i == 1 ? -10.0f : 0.0f},
                            i == 1 ? Vec2{110, 110} : Vec2{64, 64});
    }
    ds::Text* note = PopupKit::BuildText(p.body, "Message", "Your picture is in the gallery.", 44);
    note->view()->Place({0.5f, 1}, {0, -140}, {700, 100});
    ds::Button* ok = PopupKit::BuildButton(p.body, "OkButton", "Yay!", "ui/button_pink");
    ok->view()->Place({0.5f, 0}, {0, 20}, {360, 128});
    ds::Ref<KZ_PopupAnimation> savedAnim = p.animation;
    ok->onClick.AddListener([savedAnim] {
        if (savedAnim) savedAnim->OnHide();
    });
    manager->objPopupNotiSaveSuccess = saved;

    manager->popupName = SaveCharacterPreviewViews::Build(popups);
    KZ_PanelRGB* rgb = ColourPickerViews::BuildPanelRGB(popups);
    ds::Ref<ds::View> rgbRef = rgb->view();
    // The picker's own button is looked up by name and given one more listener, which closes the
    // picker. If no view has that name, nothing is attached.
    if (ds::View* okRgb = rgb->view()->FindDeep("YesButton")) {
        okRgb->GetComponent<ds::Button>()->onClick.AddListener(
            [rgbRef] { PopupKit::Hide(rgbRef.get()); });
    }
    manager->objColorPicker = rgb->view();

    manager->objPopupShare =
        KZ_PopupCache::CreateHolder(popups, "PopupShareHolder", KZ_PopupShare::kTemplate);

    // Saving and sharing the picture: the controls hide, the picture is captured.
    auto* share = studio->AddComponent<KZ_ShareScreenshotController>();
    // The controls and the picture are siblings, so hiding the first leaves the captured area
    // whole.
    share->objMainUIHolder = ui;
    share->decoreHolder = picture;
    manager->shareController = share;

    ds::View* templates = studio->CreateChild("Templates");
    // The holder is inactive, which keeps the item template out of sight although its own view is
    // left switched on.
    templates->SetActive(false);
    manager->imageDecoreItemTemplate = BuildItemTemplate(templates);
}

}  // namespace

// Registers builders and not finished pages, so a page's views are made when its prefab is asked
// for. Each lambda keeps its own copy of the page number.
void StudioScene::RegisterPrefabs() {
    for (int i = 0; i < 3; ++i) {
        ds::Resources::RegisterPrefab(KZ_ImageDecoreController::PagePath(i),
                                      [i] { return BuildItemsPage(i); });
    }
    ds::Resources::RegisterPrefab(KZ_ImageDecoreController::PagePath(3),
                                  [] { return BuildDollPage(); });
}

// The view is stored first because Open reads it. Taking the request also clears it, so a later
// build of the scene without a new request leaves the studio closed.
void StudioScene::Attach(ds::View* studio) {
    StudioRoot() = studio;
    if (StudioEntry::TakeRequest()) Open();
}

// Returns false when no studio view is alive, which OpenStudio takes as its cue to load the scene.
// The manager component marks a studio that is already built, so opening it again reuses the same
// views.
bool StudioScene::Open() {
    ds::View* studio = StudioRoot().get();
    if (!studio) return false;
    if (!studio->GetComponent<KZ_ImageDecoreManager>()) BuildStudio(studio);
    if (ds::View* canvas = studio->parent()) {
        // The studio covers the home tab, its tab bar and top bar: they stop drawing until the
        // studio is left (leaving reloads the scene).
        for (const char* name : {"PopupHolder", "UIContainer", "TopBar"}) {
            if (ds::View* v = canvas->Find(name)) v->SetActive(false);
        }
        // Last among its siblings, the studio draws over whatever else the canvas still shows.
        studio->SetAsLastSibling();
    }
    // Switched on after the build, so a studio view that was inactive until now wakes with its
    // references filled in.
    studio->SetActive(true);
    return true;
}
