/*
 * Builds one scrollable page of item cells per category and registers each page under a resource
 * path. RegisterPrefabs stores a loader for each category; when a loader runs, it fetches the
 * loaded content and hands it to BuildPage, which calls BuildCell for each button in display
 * order. BuildCell assembles the layered images, fills in the KZ_ItemButton fields and wires the
 * press handler, taking its cropped picture from CellPicture. The content must therefore be loaded
 * before a page is requested, but not before the pages are registered. The cropped sprites live in
 * a static cache that pages share.
 */
#include "doll/DecorePagePrefabs.h"

#include <map>

#include "core/KZ_CharacterItemType.h"
#include "doll/DollContent.h"
#include "doll/KZ_CharacterDecorePage.h"
#include "doll/KZ_ItemButton.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/popup/PopupKit.h"

namespace {

constexpr float kCell = 155;
const ds::Color kPlum = ds::Color::Hex(0x5B3A5E);
const ds::Color kGround = ds::Color::Hex(0xEFE3FA);

ds::Image* AddImage(ds::View* parent, const std::string& name, const std::string& sprite,
                    ds::Color color = ds::Color::White()) {
    ds::View* v = parent->CreateChild(name);
    auto* img = v->AddComponent<ds::Image>();
    // An unknown sprite name is not an error here: the image simply gets no sprite and still takes
    // the colour.
    if (!sprite.empty() && ds::Sprites::Has(sprite)) {
        img->SetSprite(sprite);
        // Sprites with a border are drawn sliced, so their corners keep their shape when the cell
        // art is stretched.
        if (img->sprite() && img->sprite()->hasBorder()) img->SetType(ds::Image::Type::Sliced);
    }
    img->SetColor(color);
    return img;
}

// One cell: background, picture, selection frame, tick, lock badge, NEW tag.
KZ_ItemButton* BuildCell(ds::View* grid, const DollContent& content, int category, int item,
                         bool none) {
    std::string name = none ? "None" : "Item_" + std::to_string(item);
    ds::Image* bg = AddImage(grid, name, "ui/cell");
    ds::View* v = bg->view();
    v->SetSizeDelta({kCell, kCell});
    auto* button = v->AddComponent<ds::Button>();
    auto* cell = v->AddComponent<KZ_ItemButton>();
    cell->decoreId = category;
    // The nothing button carries index -1, the same value that stands for an empty category in a
    // doll's item list. Its condition is set to NONE directly, because -1 has no row in the
    // condition table.
    cell->decoreItemIndex = none ? -1 : item;
    cell->isNoneItem = none;
    cell->unlockCondition =
        none ? ItemConditionType::NONE : content.UnlockCondition(category, item);

    // Child order is drawing order: the frame comes first and the ground covers it except for a
    // margin of 10, so of the 155 wide frame only a rim around a 135 wide ground stays visible.
    ds::Image* frame = AddImage(v, "SelectedBG", "ui/cell_selected");
    frame->view()->StretchToParent();
    // The decorations give up raycasts so that a press anywhere on the cell reaches the button on
    // its background.
    frame->SetRaycastTarget(false);
    frame->view()->SetActive(false);
    cell->objSelectedBG = frame->view();

    // A pastel ground inside the frame: white wings, pale face details and thin straps stay
    // visible on it where a white cell would swallow them.
    ds::Image* ground = AddImage(v, "Ground", "ui/cell", kGround);
    ground->view()->StretchToParent(10, 10, 10, 10);
    ground->SetRaycastTarget(false);

    ds::Image* picture = AddImage(v, "Icon", "");
    picture->view()->StretchToParent(16, 16, 16, 16);
    picture->SetRaycastTarget(false);
    if (none) {
        picture->SetSprite("ui/icon_close");
        picture->SetColor(ds::Color::Hex(0x5B3A5E, 0.28f));
        // Replaces the margin of 16 set above; the cross ends up 155 - 2 * 44 = 67 wide, against
        // 123 for an item picture.
        picture->view()->StretchToParent(44, 44, 44, 44);
    } else if (const std::string* spriteName = content.decoreConfig.SpriteName(category, item)) {
        // If the sprite is not found, the cell is still built, only without a picture, so the
        // button order stays aligned with the catalogue.
        if (const ds::Sprite* sp = ds::Sprites::Get(*spriteName)) {
            picture->SetSprite(DecorePagePrefabs::CellPicture(*sp, category));
        }
    }
    picture->SetPreserveAspect(true);
    cell->image = picture;

    ds::Image* tick = AddImage(v, "Tick", "ui/tick");
    tick->view()->Place({1, 1}, {-10, -10}, {52, 52});
    tick->view()->SetPivot({0.5f, 0.5f});
    tick->SetRaycastTarget(false);
    // Tick, badge and tag all start hidden; the cell keeps their views so that they can be
    // switched on later.
    tick->view()->SetActive(false);
    cell->objSelectedChecked = tick->view();

    ds::Image* badge = AddImage(v, "Badge", "ui/badge_ad");
    badge->view()->Place({1, 0}, {-16, 16}, {60, 60});
    badge->view()->SetPivot({0.5f, 0.5f});
    badge->SetRaycastTarget(false);
    badge->view()->SetActive(false);
    cell->objAdIcon = badge->view();

    ds::Image* tag = AddImage(v, "NewTag", "ui/badge_new");
    tag->view()->Place({0, 1}, {40, -6}, {92, 44});
    tag->view()->SetPivot({0.5f, 0.5f});
    tag->SetRaycastTarget(false);
    ds::View* label = tag->view()->CreateChild("Text");
    auto* text = label->AddComponent<ds::Text>();
    text->SetText("NEW");
    text->SetFontSize(26);
    text->SetFontStyle(ds::FontStyle::Bold);
    text->SetColor(ds::Color::White());
    text->SetAlignment(ds::TextAnchor::MiddleCenter);
    text->SetRaycastTarget(false);
    label->StretchToParent(0, 2, 0, 0);
    tag->view()->SetActive(false);
    cell->objNewTag = tag->view();

    ds::Ref<KZ_ItemButton> self = cell;
    // The handler tests its reference before use, so a press does nothing once the reference is
    // empty.
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
    return cell;
}

}  // namespace

std::string DecorePagePrefabs::PagePath(int category) {
    return "DecoreScrolls/Decore_" + std::to_string(category) + "_scrollview";
}

std::shared_ptr<ds::Sprite> DecorePagePrefabs::CellPicture(const ds::Sprite& sprite, int category) {
    static std::map<const ds::Sprite*, std::shared_ptr<ds::Sprite>> cache;
    // The lookup creates an empty slot on the first request for a sprite; the reference stays
    // valid until the slot is filled at the end.
    auto& slot = cache[&sprite];
    if (slot) return slot;
    // Works on a copy, so the atlas sprite used to draw the doll keeps its own rectangle, trim and
    // pivot.
    auto out = std::make_shared<ds::Sprite>(sprite);
    // A trim without width or height falls back to the full sprite size.
    float w = sprite.trim.w > 0 ? sprite.trim.w : sprite.size.x;
    float h = sprite.trim.h > 0 ? sprite.trim.h : sprite.size.y;
    float ppu = w > 0 ? sprite.rectPx.w / w : 1;
    float keep = h;
    // A skin is the whole body: the cell shows the face and shoulders, which tell skins apart.
    if (category == KZ_CharacterItemType::skin) keep = std::min(h, w * 1.25f);
    out->rectPx.h = keep * ppu;  // texture rows run down: keeping the top rows keeps the head
    out->size = {w, keep};
    out->trim = {0, 0, w, keep};
    out->pivot = {0.5f, 0.5f};
    // The old border was measured on the uncropped sprite and must not make the picture count as
    // sliceable.
    for (float& b : out->border) b = 0;
    slot = out;
    return out;
}

std::unique_ptr<ds::View> DecorePagePrefabs::BuildPage(const DollContent& content, int category) {
    auto root = std::make_unique<ds::View>("Decore_" + std::to_string(category) + "_scrollview");
    root->StretchToParent();
    auto* layout = PopupKit::BuildVerticalScrollGrid(root.get());
    layout->padding.left = 24;
    layout->padding.right = 24;
    ds::View* grid = layout->view();

    auto* page = root->AddComponent<KZ_CharacterDecorePage>();
    // When the nothing button is present it takes slot 0, so item i sits at itemButtons[i + 1]; in
    // a category that is never empty, item i sits at itemButtons[i].
    if (!KZ_IsNotAllowNone(category)) {
        page->itemButtons.push_back(BuildCell(grid, content, category, -1, true));
    }
    int n = content.decoreConfig.ItemCount(category);
    for (int i = 0; i < n; ++i)
        page->itemButtons.push_back(BuildCell(grid, content, category, i, false));
    return root;
}

void DecorePagePrefabs::RegisterPrefabs() {
    for (int c = 0; c < KZ_Const::CATEGORY_COUNT; ++c) {
        // The category is captured by value because the loader runs after the loop variable is
        // gone. The content is looked up inside the loader, and a null page is returned while none
        // is loaded.
        ds::Resources::RegisterPrefab(PagePath(c), [c]() -> std::unique_ptr<ds::View> {
            const DollContent* content = DollContent::Get();
            if (!content) return nullptr;
            return BuildPage(*content, c);
        });
    }
}
