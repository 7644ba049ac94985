/*
 * Runs the premium doll wardrobe in two roles, chosen once in Awake: under a popup holder the
 * template stays as built, elsewhere BecomeTabPage rearranges it. Each time it is enabled it fits
 * the cells to the list, refreshes them, clears the new-doll flag and scrolls back to the start.
 * ShowVariant switches the content by changing isHalloweenShow and refreshing the same cells.
 * ShowPopupReceive works on a copy of a cell, so the list itself is not disturbed.
 */
#include "collection/KZ_PopupWardrobe.h"

#include <algorithm>

#include "collection/CollectionKit.h"
#include "collection/KZ_WardrobeCharacterCell.h"
#include "core/KZ_GameData.h"
#include "core/KZ_UserDataHub.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "ui/home/HomeLook.h"
#include "ui/home/TabBarFollower.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

// Only the direct parent is examined, so the view must already sit under its holder when Awake
// runs.
bool KZ_PopupWardrobe::InHolder() const {
    ds::View* parent = view()->parent();
    return parent && parent->GetComponent<KZ_PopupCache>();
}

void KZ_PopupWardrobe::Awake() {
    if (KZ_UserDataHub* data = KZ_UserDataHub::instance)
        if (data->lastTabSelected == 1) data->lastTabSelected = 2;
    if (!InHolder()) BecomeTabPage();
    for (auto& cell : listWardrobeCells)
        if (cell) cell->DrawDoll();
}

// As a tab page the wardrobe slides whole, page and panel together, with no dim and no close
// button, and keeps its panel between the home scene's top bar and tab bar.
void KZ_PopupWardrobe::BecomeTabPage() {
    auto* anim = GetComponent<KZ_PopupAnimation>();
    ds::View* dim = view()->Find("Background");
    ds::View* panel = view()->Find("Panel");
    // Everything needed is checked before the first change, so a template lacking one piece keeps
    // its popup layout instead of being half converted.
    if (!anim || !dim || !panel) return;
    ds::View* page = view()->CreateChild("Page");
    page->StretchToParent();
    page->SetAsFirstSibling();
    // The dim moves before the panel, which keeps it the earlier sibling and so behind the panel.
    dim->SetParent(page);
    panel->SetParent(page);
    if (auto* image = dim->GetComponent<ds::Image>()) image->SetColor(HomeLook::kLavender);
    anim->background = nullptr;
    anim->content = page;
    if (ds::View* close = panel->Find("CloseButton")) close->SetActive(false);
    float top = HomeLook::TopBarBottom() + 56;
    float bottom = HomeLook::TabBarTop() + 24;
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetPivot({0.5f, 0.5f});
    panel->StretchToParent(28, bottom, 28, top);
    TabBarFollower::On(view())->Follow(panel);
}

void KZ_PopupWardrobe::OnEnable() {
    // OnSelectTab clears the new-doll flag before RefreshTabNoti reads it, so the badge stays off
    // while the wardrobe is open.
    FitCells();
    OnSelectTab();
    RefreshTabNoti();
    CollectionKit::Log(isHalloweenShow ? "popup_show_halloween" : "popup_show_wardrobe");
    if (ds::View* list = rectListCells.get()) {
        ds::Vec2 p = list->anchoredPosition();
        list->SetAnchoredPosition({p.x, 0});
    }
}

// The height is measured on the grid's parent, the visible port, less the layout's padding. With a
// base height of 400, a room of 300 gives a scale of 0.75, while a room of 200 gives 0.5 and is
// held at 0.6, so the cell is then taller than the port. A base height of zero or less leaves the
// layout alone and avoids the division.
void KZ_PopupWardrobe::FitCells() {
    ds::View* grid = rectListCells.get();
    auto* layout = grid ? grid->GetComponent<ds::GridLayoutGroup>() : nullptr;
    ds::View* port = grid ? grid->parent() : nullptr;
    if (!layout || !port || cellBaseSize.y <= 0) return;
    float room = port->size().y - layout->padding.top - layout->padding.bottom;
    float scale = std::clamp(room / cellBaseSize.y, kMinCellScale, 1.0f);
    // The scale is applied to cellBaseSize, never to the current size, so repeated openings do not
    // shrink the cells further. An unchanged size skips the rebuild.
    if (layout->cellSize == cellBaseSize * scale) return;
    layout->cellSize = cellBaseSize * scale;
    // The layout's cell size does not scale the card drawn inside, so each face gets the same
    // factor.
    for (auto& cell : listWardrobeCells)
        if (cell && cell->face) cell->face->SetLocalScale(scale);
    ds::LayoutRebuilder::MarkForRebuild(grid);
}

void KZ_PopupWardrobe::OnSelectTab() {
    ScrollCategoryToTop();
    UpdateCells();
    // Looking at the wardrobe is what the new-doll badge asks for.
    KZ_GameData::SetIsGotNewSkin(false);
    if (auto& refresh = KZ_GameData::hooks().refreshWardrobeBadge) refresh();
    if (objTabNotification) objTabNotification->SetActive(false);
}

void KZ_PopupWardrobe::RefreshTabNoti() {
    if (objTabNotification) objTabNotification->SetActive(KZ_GameData::isGotNewSkin());
}

void KZ_PopupWardrobe::RefreshTitleText() {
    if (txtTitle)
        txtTitle->SetText(
            TrText(isHalloweenShow ? TEXT_TITLE_HALLOWEEN : TEXT_TITLE_WARDROBE, txtTitle.get()));
    auto look = [](ds::View* tab, bool selected) {
        if (auto* image = tab ? tab->GetComponent<ds::Image>() : nullptr)
            image->SetSprite(selected ? "ui/button_pink" : "ui/button_sky");
    };
    look(tabWardrobe.get(), !isHalloweenShow);
    look(tabHalloween.get(), isHalloweenShow);
}

void KZ_PopupWardrobe::ShowVariant(bool isHalloween) {
    // The flag has to change first, because the title and tab colours are chosen from it.
    isHalloweenShow = isHalloween;
    RefreshTitleText();
    UpdateCells();
    if (ds::View* list = rectListCells.get()) {
        ds::Vec2 p = list->anchoredPosition();
        list->SetAnchoredPosition({p.x, 0});
    }
}

void KZ_PopupWardrobe::ShowPopupReceive(KZ_WardrobeCharacterCell* cell) {
    ds::View* holder = popupReceiveContent.get();
    if (!holder || !cell) return;
    // Each call adds one copy, so removing the first child keeps the holder at a single card. It
    // goes immediately, before the new one is made.
    if (ds::View* old = holder->child(0)) ds::DestroyImmediate(old);
    ds::View* copy = ds::Instantiate(cell->view(), holder);
    if (!copy) return;
    copy->SetActive(true);
    copy->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    copy->SetPivot({0.5f, 0.5f});
    copy->SetAnchoredPosition({0, 0});
    if (auto* c = copy->GetComponent<KZ_WardrobeCharacterCell>()) {
        // The source cell may have been shrunk by FitCells. Resetting the face and taking the
        // copy's size from it undoes that, so the overlay's scale starts from the full card.
        if (ds::View* face = c->face.get()) {  // the card at its full size, as the room allows
            face->SetLocalScale(1);
            copy->SetSizeDelta(face->size());
        }
        c->DrawDoll();
        for (ds::View* v : {c->adText ? c->adText->view() : nullptr, c->adButton.get(),
                            c->tryButton.get(), c->objLock.get()})
            if (v) v->SetActive(false);
        c->SetEnabled(false);  // a picture, not a cell: the popup's refreshes leave it alone
    }
    if (objPopupReceive) {
        objPopupReceive->SetActive(true);
        // The card pops in as every reward does, at its own size unless the room is shorter.
        float room = holder->size().y;
        float size = copy->size().y;
        // A card 400 high in a room of 300 ends at 0.75; one that fits stays at 1. A room of zero
        // also gives 1, so the card cannot vanish.
        float scale = size > room && room > 0 ? room / size : 1.0f;
        copy->SetLocalScale(1e-5f);
        ds::Tweens::Scale(copy, scale, 0.3f)->SetEase(ds::Ease::OutBack)->SetUpdate(true);
    }
}

void KZ_PopupWardrobe::ScrollCategoryToTop() {
    // The strip runs sideways, so x is reset and y kept, the reverse of the cell list.
    if (ds::View* strip = rectCategoryContent.get()) {
        ds::Vec2 p = strip->anchoredPosition();
        strip->SetAnchoredPosition({categoryRestX, p.y});
    }
}

void KZ_PopupWardrobe::UpdateCells() {
    for (auto& cell : listWardrobeCells)
        if (cell) cell->UpdateViewData();
    RefreshTitleText();
}
