/*
 * Builds a sideways scrolling row of category tabs and closes its gaps when tabs are hidden. Build
 * creates the views and hands the controller one clear hit image per tab, in category order; a
 * click goes from that image's button to the controller's OnDecoreTabClicked. Arrange works from
 * the same list, so Build must have run first and the list must keep its order.
 */
#include "doll/DollTabBar.h"

#include "core/KZ_Const.h"
#include "doll/KZ_CharacterDecoreController.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "ui/popup/PopupKit.h"

namespace {

using ds::Color;

const Color kHotPink = Color::Hex(0xFF5FA2);
const Color kPastels[] = {Color::Hex(0xFFD3E6), Color::Hex(0xE5D6FF), Color::Hex(0xCDF3E4),
                          Color::Hex(0xD3ECFF), Color::Hex(0xFFF0B8)};

ds::Image* Picture(ds::View* parent, const std::string& name, const std::string& sprite,
                   Color color = Color::White()) {
    return PopupKit::BuildImage(parent, name, ds::Sprites::Has(sprite) ? sprite : "", color);
}

constexpr float kEdge = 32, kGap = 12;

}  // namespace

void DollTabBar::Build(ds::View* panel, KZ_CharacterDecoreController* tabs, float barHeight,
                       float tabSize) {
    ds::View* bar = panel->CreateChild("Tabs");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, barHeight});
    bar->SetAnchoredPosition({0, -8});
    bar->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    auto* scroll = bar->AddComponent<ds::ScrollRect>();
    scroll->vertical = false;
    ds::View* viewport = bar->CreateChild("Viewport");
    viewport->StretchToParent();
    viewport->AddComponent<ds::Image>()->SetColor({1, 1, 1, 0});
    viewport->AddComponent<ds::Mask>()->showMaskGraphic = false;
    ds::View* content = viewport->CreateChild("Content");
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    float step = tabSize + kGap;
    // With tabSize 100 and 18 categories a step is 112, so the row is 64 + 2016 - 12 = 2068 wide;
    // the subtraction drops the gap after the last tab.
    float width = kEdge * 2 + step * KZ_Const::CATEGORY_COUNT - kGap;
    content->SetSizeDelta({width, 0});
    scroll->content = content;
    scroll->viewport = viewport;

    // Entry i of this list has to be tab i, because the click handler below passes i on, so the
    // list starts empty.
    tabs->decoreBarButtons.clear();
    for (int i = 0; i < KZ_Const::CATEGORY_COUNT; ++i) {
        ds::View* tab = content->CreateChild("Tab_" + std::to_string(i));
        tab->Place({0, 0.5f}, {kEdge + tabSize / 2 + step * i, 4}, {tabSize, 136});
        tab->SetPivot({0.5f, 0.5f});
        auto* hit = tab->AddComponent<ds::Image>();
        // The clear image takes the taps for the tab; pill, icon and underline turn raycasts off
        // so they cannot catch them.
        hit->SetColor({1, 1, 1, 0});
        auto* button = tab->AddComponent<ds::Button>();
        // Child 0: the pill; child 1: the icon; child 2: the selection mark.
        ds::Image* pill = Picture(tab, "Pill", "ui/tab_pill", kPastels[i % 5]);
        // At the pill's own height its corner slices meet, so no seam runs across it.
        pill->view()->Place({0.5f, 0.5f}, {0, -4}, {tabSize, 112});
        pill->SetRaycastTarget(false);
        ds::Image* icon = Picture(tab, "Icon", "ui/cat_" + std::to_string(i));
        icon->view()->Place({0.5f, 0.5f}, {0, 0}, {88, 88});
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        ds::View* mark = tab->CreateChild("Selected");
        mark->StretchToParent();
        ds::Image* line = Picture(mark, "Underline", "ui/tab_underline", kHotPink);
        line->view()->Place({0.5f, 0}, {0, -10}, {84, 14});
        line->SetRaycastTarget(false);
        mark->SetActive(false);
        mark->SetAsFirstSibling();  // drawn under the pill; index fixed below
        mark->SetSiblingIndex(2);
        tabs->decoreBarButtons.push_back(hit);
        // The handler tests this reference before using it, so a click after the controller has
        // gone does nothing.
        ds::Ref<KZ_CharacterDecoreController> ref = tabs;
        button->onClick.AddListener([ref, i] {
            if (ref) ref->OnDecoreTabClicked(i);
        });
    }
    tabs->listScrollCache.assign(KZ_Const::CATEGORY_COUNT, {});
}

// Hidden tabs take no space and null entries are skipped. With tabs 100 wide of which 0 and 2 are
// shown, the centres come to 82 and 194 and the content width to 256 - 12 + 32 = 276. A tab's y
// stays as it was.
void DollTabBar::Arrange(const KZ_CharacterDecoreController& tabs) {
    float x = kEdge;
    ds::View* content = nullptr;
    for (const ds::Ref<ds::Image>& hit : tabs.decoreBarButtons) {
        if (!hit) continue;
        ds::View* tab = hit->view();
        // Taken before the hidden test, so the content is resized even when no tab is shown.
        content = tab->parent();
        if (!tab->activeSelf()) continue;
        float w = tab->sizeDelta().x;
        tab->SetAnchoredPosition({x + w / 2, tab->anchoredPosition().y});
        x += w + kGap;
    }
    if (content) content->SetSizeDelta({x - kGap + kEdge, content->sizeDelta().y});
}
