/*
 * Fills the wish's detail view by cloning the template row once per doll, after clearing the rows
 * left from the previous filling.
 */
#include "collection/KZ_PopupWishDetail.h"

#include "collection/KZ_WishSkinCell.h"
#include "platform/ui/Text.h"

void KZ_PopupWishDetail::UpdateListData(
    const std::vector<KZ_PremiumCharacterScriptable>& listData) {
    DestroyCells();
    if (!content || !wishSkinCellTemplate) return;
    for (const KZ_PremiumCharacterScriptable& doll : listData) {
        ds::View* row = ds::Instantiate(wishSkinCellTemplate.get(), content.get());
        row->SetActive(true);
        if (auto* cell = row->GetComponent<KZ_WishSkinCell>()) {
            cell->premiumCharacterData = doll;
            cell->RefreshData();
        }
    }
}

void KZ_PopupWishDetail::UpdateTextTitle(const std::string& text) {
    if (titleText) titleText->SetText(text);
}

void KZ_PopupWishDetail::DestroyCells() {
    for (KZ_WishSkinCell* cell : view()->GetComponentsInChildren<KZ_WishSkinCell>(true)) {
        // The search takes in inactive views and so can return the template itself; destroying
        // that would leave UpdateListData with nothing to clone.
        if (cell->view() == wishSkinCellTemplate.get()) continue;
        cell->view()->SetActive(false);  // out of the layout now, gone at the frame's end
        ds::Destroy(cell->view());
    }
}
