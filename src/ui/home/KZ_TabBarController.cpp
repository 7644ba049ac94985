/*
 * Switches the home scene between its tab pages and keeps the buttons, the page popups and the
 * tutorial in step. Start picks the first tab and shows it without a slide; later taps go through
 * OnSelectTab, which marks the button, slides the pages in SwitchPopup and then records the index.
 * Pages come from GetPopupAnimation, which instantiates a template on first use and caches it in
 * popupCaches. lastSelectedIndex ties the steps together: it names the page that leaves and
 * decides the slide direction, so it must change after the slide has been set up.
 */
#include "ui/home/KZ_TabBarController.h"

#include "core/KZ_UserDataHub.h"
#include "core/KZ_Utilities.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/notification/KZ_NotificationManager.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"

// A function-local static, shared by every tab bar and created at the first call, so hooks can be
// set before a tab bar exists.
KZ_TabBarController::Hooks& KZ_TabBarController::hooks() {
    static Hooks h;
    return h;
}

void KZ_TabBarController::Start() {
    // Must be set before RefreshAvailability, since TemplateFor reads it to choose the quest
    // popup.
    isTablet = KZ_Utilities::isTablet();
    // -1 matches no tab, so the first selection below is not dropped as a repeat.
    lastSelectedIndex = -1;
    RefreshAvailability();
    int start =
        KZ_UserDataHub::instance ? KZ_UserDataHub::instance->lastTabSelected : TabPopupType::home;
    // A remembered tab whose popup is not part of the game yet opens the home tab instead.
    if (start < 0 || start >= tabButtonCount || !HasTemplate(start)) start = TabPopupType::home;
    OnSelectTabWithoutAnimation(start);
}

// Looks in a fixed order: the tablet quest prefab, the view set in the scene, then the registered
// path. On a tablet the quest prefab therefore wins over a scene view, but only if it is
// registered.
const ds::View* KZ_TabBarController::TemplateFor(int index) const {
    if (index < 0 || index >= tabButtonCount) return nullptr;
    if (index == TabPopupType::quest && isTablet && ds::Resources::HasPrefab(kTabletQuestPath))
        return ds::Resources::LoadPrefab(kTabletQuestPath);
    if (listPopupObj[index]) return listPopupObj[index].get();
    const std::string& path = listPopupPath[index];
    if (!path.empty() && ds::Resources::HasPrefab(path)) return ds::Resources::LoadPrefab(path);
    return nullptr;
}

bool KZ_TabBarController::HasTemplate(int index) const {
    // A popup already created counts as available, whatever has become of its template.
    if (index >= 0 && index < tabButtonCount && popupCaches[index]) return true;
    return TemplateFor(index) != nullptr;
}

void KZ_TabBarController::RefreshAvailability() {
    for (int i = 0; i < tabButtonCount; ++i) {
        ds::View* tab = listTabButtons[i].get();
        if (!tab) continue;
        if (auto* button = tab->GetComponent<ds::Button>()) button->SetInteractable(HasTemplate(i));
    }
}

void KZ_TabBarController::OnSelectTabWithoutAnimation(int index) {
    if (index == lastSelectedIndex) return;
    SelectTabButton(index);
    if (KZ_PopupAnimation* popup = GetPopupAnimation(index)) {
        // Re-enabling the animator on the active view runs its own show once, with no slide
        // direction chosen and nothing else hidden.
        popup->SetEnabled(false);
        popup->view()->SetActive(true);
        popup->SetEnabled(true);
    }
    // Recorded even when the tab had no popup, because its button has already been marked as
    // selected.
    lastSelectedIndex = index;
}

void KZ_TabBarController::OnSelectTab(int index) {
    if (index == lastSelectedIndex) return;
    if (!HasTemplate(index)) return;  // a tab drawn disabled takes no taps; be safe anyway
    SelectTabButton(index);
    // Runs before lastSelectedIndex is updated: SwitchPopup still reads the old index to find the
    // leaving page and the direction.
    SwitchPopup(index);
    lastSelectedIndex = index;
    // Visiting the store or the wardrobe clears their dots.
    if (index == TabPopupType::store) KZ_NotificationManager::CompleteShop();
    if (index == TabPopupType::wardrobe) KZ_NotificationManager::CompleteWardrobe();

    Hooks& h = hooks();
    if (h.nextStep) h.nextStep(2);
    // Read after nextStep, so it sees a step that call may have completed. Without the hook it is
    // -1 and the tip is left alone.
    int step = h.currentStep ? h.currentStep() : -1;
    if (step >= 4 && step <= 6) {
        // Drops a tip still waiting from an earlier visit to the home tab, so leaving within the
        // 0.5 seconds does not bring it up over another page.
        CancelInvoke("ShowTipTutorial");
        if (index == TabPopupType::home) {
            Invoke("ShowTipTutorial", kTipDelay, [this] { ShowTipTutorial(); });
        } else if (h.setTipActive) {
            h.setTipActive(false);
        }
    }
}

void KZ_TabBarController::UpdatePopup(int index) {
    SwitchPopup(index);
}

void KZ_TabBarController::ShowTipTutorial() {
    if (hooks().setTipActive) hooks().setTipActive(true);
}

void KZ_TabBarController::SelectTabButton(int index) {
    for (int i = 0; i < tabButtonCount; ++i) {
        if (i == index) {
            SelectTabUpdateView(i);
        } else {
            DeselectTabUpdateView(i);
        }
    }
}

namespace {
// Gives null for a null tab or a null child 0; the callers then move nothing.
ds::View* TabIcon(ds::View* tab) {
    return tab && tab->child(0) ? tab->child(0)->child(0) : nullptr;
}
}  // namespace

void KZ_TabBarController::SelectTabUpdateView(int index) {
    ds::View* tab = listTabButtons[index].get();
    if (ds::View* icon = TabIcon(tab)) icon->SetLocalPosition(selectedPosition);
    if (tab && tab->child(1)) tab->child(1)->SetActive(true);
}

void KZ_TabBarController::DeselectTabUpdateView(int index) {
    ds::View* tab = listTabButtons[index].get();
    if (ds::View* icon = TabIcon(tab)) icon->SetLocalPosition(defaultPosition);
    if (tab && tab->child(1)) tab->child(1)->SetActive(false);
}

KZ_PopupAnimation* KZ_TabBarController::GetPopupAnimation(int index) {
    if (index < 0 || index >= tabButtonCount) return nullptr;
    if (!popupCaches[index]) {
        const ds::View* original = TemplateFor(index);
        if (!original || !popupHolder) {
            ds::Log::Warn("tab bar: tab {} has no popup template", index);
            return nullptr;
        }
        // The template itself stays untouched; the copy lives under popupHolder and is reused at
        // later selections.
        ds::View* copy = ds::Instantiate(original, popupHolder.get());
        if (!copy) return nullptr;
        auto* anim = copy->GetComponent<KZ_PopupAnimation>();
        if (!anim) {
            // Every tab page slides: a template without its animator gets one over its whole view.
            anim = copy->AddComponent<KZ_PopupAnimation>();
            anim->content = copy;
        }
        // Stored before AddCallback, which reads the animator back from the cache.
        popupCaches[index] = anim;
        AddCallback(index);
    }
    return popupCaches[index].get();
}

// Passes the end of each show or hide on to the content hooks. The hook is looked up when the
// animation ends, so one set after the popup was created is still called. Tabs other than these
// two get no callback.
void KZ_TabBarController::AddCallback(int index) {
    KZ_PopupAnimation* anim = popupCaches[index].get();
    if (!anim) return;
    ds::Ref<ds::View> popup = anim->view();
    if (index == TabPopupType::wardrobe) {
        anim->onAnimationCompleted = [popup](bool shown) {
            auto& fn = KZ_MainPopupController::hooks().wardrobeContent;
            if (fn && popup) fn(popup.get(), shown);
        };
    } else if (index == TabPopupType::decore) {
        anim->onAnimationCompleted = [popup](bool shown) {
            auto& fn = KZ_MainPopupController::hooks().galleryContent;
            if (fn && popup) fn(popup.get(), shown, false);
        };
    }
}

void KZ_TabBarController::SwitchPopup(int targetIndex) {
    KZ_PopupAnimation* next = GetPopupAnimation(targetIndex);
    // With lastSelectedIndex at -1 this is null and nothing slides out. The same holds when the
    // target is already the selected tab.
    KZ_PopupAnimation* old =
        targetIndex == lastSelectedIndex ? nullptr : GetPopupAnimation(lastSelectedIndex);
    if (!next) return;
    // From tab 2 to tab 4 the new page gets moveRight and the old one moveLeft; from 2 to 0 the
    // two are swapped. Both are set before the show and the hide start below.
    bool forward = lastSelectedIndex < targetIndex;
    next->animationType = forward ? PopupAnimationType::moveRight : PopupAnimationType::moveLeft;
    if (old)
        old->animationType = forward ? PopupAnimationType::moveLeft : PopupAnimationType::moveRight;

    // The order of the two calls matters: the second pushes the old page in front of the new one
    // in the sibling list, so it is drawn first.
    next->view()->SetAsFirstSibling();
    if (old) old->view()->SetAsFirstSibling();  // the leaving page is drawn beneath the new one

    if (next->view()->activeSelf()) {
        // Still sliding out from a quick earlier switch: its show replaces the running hide.
        next->SetEnabled(false);
        next->SetEnabled(true);
    } else {
        next->view()->SetActive(true);
    }
    if (old && old->view()->activeSelf()) {
        // A page being left must leave even while it is still sliding in.
        old->isAnimationCompleted = true;
        old->OnHide();
    }
}
