/*
 * Switches between the pages of a tab bar, with lastDecoreIndex as the shared record of the open
 * one. A tap unmarks the old tab, marks the new one, shows its page and ends with the ad step;
 * OnClear returns to the default tab without that step. Pages are kept in listScrollCache, which
 * must already have one slot per tab, since nothing here grows it.
 */
#include "doll/KZ_DecoreControllerBase.h"

#include "core/KZ_ServiceHub.h"
#include "core/KZ_UserDataHub.h"
#include "doll/DollMakerServices.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "ui/popup/KZ_MainPopupController.h"

namespace {
// How far a selected tab's icon rises above its pill.
constexpr float kIconLift = 12;
}  // namespace

std::string KZ_DecoreControllerBase::GetScrollPageName(int decoreId) const {
    return "DecoreScrolls/Decore_" + std::to_string(decoreId) + "_scrollview";
}

ds::View* KZ_DecoreControllerBase::GetScrollItemWithDecoreId(int decoreId) {
    if (decoreId < 0 || static_cast<size_t>(decoreId) >= listScrollCache.size()) return nullptr;
    ds::Ref<ds::View>& entry = listScrollCache[decoreId];
    if (!entry) {
        const ds::View* tmpl = ds::Resources::LoadPrefab(GetScrollPageName(decoreId));
        // The slot stays empty when the resource is missing, so the next request tries to load it
        // again.
        if (!tmpl) return nullptr;
        entry = ds::Instantiate(tmpl, decoreScrollHolder ? decoreScrollHolder.get() : view());
    }
    return entry.get();
}

void KZ_DecoreControllerBase::ShowDecorePage(int decoreId) {
    ds::View* page = GetScrollItemWithDecoreId(decoreId);
    // lastDecoreIndex still names the old page here, so it may be updated only after this step. A
    // second tap on the open tab skips the hiding.
    if (lastDecoreIndex != -1 && lastDecoreIndex != decoreId) {
        if (ds::View* old = GetScrollItemWithDecoreId(lastDecoreIndex)) old->SetActive(false);
    }
    if (page) page->SetActive(true);
    lastDecoreIndex = decoreId;
}

void KZ_DecoreControllerBase::SetSelected(ds::Image* tabButton, bool isSelected) {
    if (!tabButton) return;
    ds::View* v = tabButton->view();
    if (ds::View* mark = v->child(2)) mark->SetActive(isSelected);
    if (ds::View* icon = v->child(1)) {
        if (hideIconOnTapped) {
            icon->SetActive(!isSelected);
        } else {
            ds::Vec2 p = icon->anchoredPosition();
            // Only x is kept. y becomes 12 or 0, so a resting height other than 0 set in the scene
            // is lost.
            icon->SetAnchoredPosition({p.x, isSelected ? kIconLift : 0});
            icon->SetLocalScale(isSelected ? 1.1f : 1.0f);
        }
    }
}

void KZ_DecoreControllerBase::OnDecoreTabClicked(int index) {
    auto tab = [this](int i) -> ds::Image* {
        return i >= 0 && static_cast<size_t>(i) < decoreBarButtons.size()
                   ? decoreBarButtons[i].get()
                   : nullptr;
    };
    // The old mark has to go before ShowDecorePage overwrites lastDecoreIndex.
    if (lastDecoreIndex != -1) SetSelected(tab(lastDecoreIndex), false);
    SetSelected(tab(index), true);
    ShowDecorePage(index);
    KZ_UserDataHub* m = DollMakerServices::Data();
    KZ_MainPopupController* popups = m ? m->mainPopupController.get() : nullptr;
    // The tip card's offer when it is on and the card exists; else the plain interstitial.
    if (m && m->enablePopupTipInter && popups && popups->objPopupTabInter) {
        popups->CheckPopupTabInter();
    } else {
        DollMakerServices::ShowInter(KZ_ServiceHub::kPlaceTabItem);
    }
}

void KZ_DecoreControllerBase::RefreshCurrentPage() {
    if (lastDecoreIndex == -1) return;
    ds::View* page = GetScrollItemWithDecoreId(lastDecoreIndex);
    if (!page) return;
    page->SetActive(false);
    page->SetActive(true);
}

void KZ_DecoreControllerBase::OnClear() {
    if (lastDecoreIndex == -1) return;
    if (ds::View* page = GetScrollItemWithDecoreId(lastDecoreIndex)) page->SetActive(false);
    if (static_cast<size_t>(lastDecoreIndex) < decoreBarButtons.size()) {
        SetSelected(decoreBarButtons[lastDecoreIndex].get(), false);
    }
    // The old page is already hidden, and -1 makes ShowDecorePage skip its own hiding step.
    lastDecoreIndex = -1;
    int first = GetDefaultIndex();
    // The cast turns a negative default index into a huge value, so this one test covers both ends
    // of the range.
    if (static_cast<size_t>(first) < decoreBarButtons.size()) {
        SetSelected(decoreBarButtons[first].get(), true);
    }
    ShowDecorePage(first);
}
