/*
 * Reacts to tab clicks by updating the hair colour picker, the doll's sideways position and, in a
 * battle, the battle's panels. Clicks and calls from code both go through OnDecoreTabClicked,
 * which runs the base class first and then relies on lastDecoreIndex. Refresh registers the
 * controller with the user data hub, which also carries the requested tab. One tween, move_, is
 * shared by the methods that slide the doll.
 */
#include "doll/KZ_CharacterDecoreController.h"

#include "core/KZ_UserDataHub.h"
#include "doll/DollMakerServices.h"
#include "doll/KZ_IBattleDressing.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollRect.h"

void KZ_CharacterDecoreController::Start() {
    // Read before Refresh, since opening a tab starts a slide that uses positionY as its height.
    if (characterTransform) positionY = characterTransform->anchoredPosition().y;
    Refresh();
}

void KZ_CharacterDecoreController::OnDestroy() {
    if (move_) move_->Kill();
    KZ_UserDataHub* m = DollMakerServices::Data();
    // Another controller may have registered since, and its entry must stay.
    if (m && m->decoreController.get() == this) m->decoreController = nullptr;
}

void KZ_CharacterDecoreController::Refresh() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    if (m) m->decoreController = this;
    int wanted = m ? m->selectedCharacterItemTab : 0;
    if (GetDefaultIndex() == wanted) {
        OnDecoreTabClicked(0);
    } else {
        // Set to 0 although no page is open, so that TabToSelected takes its first branch. For a
        // wanted tab 5 it clears the mark of tab 0, opens tab 5 and resets the request to 0.
        lastDecoreIndex = 0;
        TabToSelected();
    }
}

void KZ_CharacterDecoreController::TabToSelected() {
    KZ_UserDataHub* m = DollMakerServices::Data();
    int tab = m ? m->selectedCharacterItemTab : 0;
    // The page of tab 0 was never opened on this path: only its mark may need clearing.
    if (lastDecoreIndex == 0 && !decoreBarButtons.empty()) {
        SetSelected(decoreBarButtons[0].get(), false);
        lastDecoreIndex = -1;
    }
    OnDecoreTabClicked(tab);
    if (m) m->selectedCharacterItemTab = 0;
}

void KZ_CharacterDecoreController::OnDecoreTabClicked(int index) {
    KZ_DecoreControllerBase::OnDecoreTabClicked(index);
    // A tab opened from code (the battle's theme, a quest) may sit past the bar's edge.
    if (index >= 0 && index < static_cast<int>(decoreBarButtons.size()) &&
        decoreBarButtons[static_cast<size_t>(index)]) {
        ds::View* tab = decoreBarButtons[static_cast<size_t>(index)]->view();
        // Half a tab to spare, so the bar shows there is more beyond it.
        if (auto* bar = tab->GetComponentInParent<ds::ScrollRect>())
            bar->ScrollToShow(tab, tab->size().x * 0.5f);
    }
    // IsHairTab reads lastDecoreIndex, so this and the slide have to come after the base call.
    if (objHairColorPicker) objHairColorPicker->SetActive(IsHairTab());
    CheckCharacterPositionX();
    if (KZ_IBattleDressing* battle = KZ_IBattleDressing::current) {
        UpdateBattleTabHair(index);
        battle->DisableAllTryAdItems();
        battle->HideUnlockPopup();
    }
}

void KZ_CharacterDecoreController::UpdateBattleTabHair(int index) {
    KZ_IBattleDressing* battle = KZ_IBattleDressing::current;
    bool hair = index == 1 || index == 2;
    if (battle && battle->goHairColorPicker()) battle->goHairColorPicker()->SetActive(hair);
    if (!hair) return;
    ds::View* page = GetScrollItemWithDecoreId(index);
    if (!page) return;
    if (ds::View* first = page->child(0)) first->SetActive(false);
    if (ds::View* second = page->child(1)) {
        ds::Vec2 p = second->anchoredPosition();
        // Fixed values rather than offsets, so opening the tab again leaves the view in the same
        // place.
        second->SetAnchoredPosition({p.x, 130});
        second->SetSizeDelta({second->sizeDelta().x, 260});
    }
}

void KZ_CharacterDecoreController::MoveCharacterTo(float x) {
    // Stops the running slide first, so two tweens do not pull at the doll at once; this happens
    // even when the doll is gone.
    if (move_) move_->Kill();
    move_ = nullptr;
    ds::View* doll = characterTransform.get();
    if (!doll) return;
    move_ =
        ds::Tweens::AnchorPos(doll, {x, positionY}, animationDuration)->SetEase(ds::Ease::Linear);
}

void KZ_CharacterDecoreController::CheckCharacterPositionX() {
    MoveCharacterTo(IsHairTab() ? pickColorCharacterPosX : defaultCharacterPosX);
}

void KZ_CharacterDecoreController::MoveCharacterWhenPreview() {
    MoveCharacterTo(previewCharacterPosX);
}

void KZ_CharacterDecoreController::OnShareTapped() {
    DollMakerServices& s = DollMakerServices::hooks();
    if (!s.share) return;
    ds::Ref<KZ_CharacterDecoreController> self = this;
    s.share(
        [self] {
            // The doll stands in the middle of the picture (the hair tabs slide it aside).
            if (self && self->characterTransform) {
                // A slide still running would carry the doll off its place again before the
                // picture is taken.
                if (self->move_) self->move_->Kill();
                self->move_ = nullptr;
                self->characterTransform->SetAnchoredPosition(
                    {self->defaultCharacterPosX, self->positionY});
            }
        },
        [self] {
            // Slides the doll to the x of whichever tab is open by then.
            if (self) self->CheckCharacterPositionX();
        });
}
