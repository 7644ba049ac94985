/*
 * Sets up a grid of item buttons, keeps track of the marked one and lays the grid out for the doll
 * maker or for a battle. Awake settles which of the two applies, and UpdateGrid and Start go by
 * the flag it leaves. The itemButtons list keeps its order for lookups by index, while shuffling
 * moves just the views. When the page is enabled, the old mark is cleared and the buttons update
 * themselves.
 */
#include "doll/KZ_CharacterDecorePage.h"

#include "core/KZ_Utilities.h"
#include "doll/KZ_IBattleDressing.h"
#include "doll/KZ_ItemButton.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

// Only the first lookup checks for a layout group. The fallbacks return the first child of the
// second view, then of the first, as they are, so UpdateGrid tests for the component itself.
ds::View* KZ_CharacterDecorePage::GridView() const {
    ds::View* first = view()->child(0);
    if (first && first->child(0) && first->child(0)->GetComponent<ds::GridLayoutGroup>()) {
        return first->child(0);
    }
    ds::View* second = view()->child(1);
    if (second && second->child(0)) return second->child(0);
    return first ? first->child(0) : nullptr;
}

void KZ_CharacterDecorePage::Awake() {
    isBattle = KZ_IBattleDressing::current != nullptr;
    for (auto& b : itemButtons) {
        if (b) b->SetDecorePage(this);
    }
    if (isBattle) {
        KZ_IBattleDressing* battle = KZ_IBattleDressing::current;
        std::string coin = battle->iconCoin(), bg = battle->itemButtonBg();
        for (auto& b : itemButtons) {
            if (!b) continue;
            // An empty name from the battle leaves the button's own picture in place; the same
            // goes for the background below.
            if (b->objAdIcon && !coin.empty()) {
                if (auto* img = b->objAdIcon->GetComponent<ds::Image>()) img->SetSprite(coin);
            }
            if (auto* img = b->view()->GetComponent<ds::Image>(); img && !bg.empty()) {
                img->SetSprite(bg);
                img->SetType(ds::Image::Type::Sliced);
            }
        }
        if (auto* scroll = GetComponent<ds::ScrollRect>()) {
            scroll->horizontal = true;
            scroll->vertical = false;
        }
        if (ds::View* grid = GridView()) {
            // The row grows rightward from the left edge, so it opens on its first cells (the
            // nothing button first) instead of on its middle.
            ds::Vec2 at = grid->anchoredPosition();
            grid->SetAnchors({0, 1}, {0, 1});
            grid->SetPivot({0, 1});
            grid->SetAnchoredPosition({0, at.y});
            if (auto* fitter = grid->GetComponent<ds::ContentSizeFitter>()) {
                // Off while the modes change, so the fitter does not work with one old and one new
                // mode. It is toggled once more 0.03 s later, when it may be gone, hence the
                // tested reference.
                fitter->SetEnabled(false);
                fitter->horizontalFit = ds::ContentSizeFitter::FitMode::PreferredSize;
                fitter->verticalFit = ds::ContentSizeFitter::FitMode::Unconstrained;
                fitter->SetEnabled(true);
                ds::Ref<ds::ContentSizeFitter> f = fitter;
                ExecuteActionDelay(0.03f, [f] {
                    if (!f) return;
                    f->SetEnabled(false);
                    f->SetEnabled(true);
                });
            }
        }
    }
    // Has to follow the setting of isBattle, which picks the layout.
    UpdateGrid();
}

void KZ_CharacterDecorePage::UpdateGrid() {
    ds::View* v = GridView();
    auto* grid = v ? v->GetComponent<ds::GridLayoutGroup>() : nullptr;
    if (!grid) return;
    if (!isBattle) {
        grid->padding.top = 50;
        grid->padding.bottom = 80;
        grid->cellSize = {155, 155};
        grid->spacing = {20, 25};
    } else {
        grid->cellSize = {160, 200};
        grid->spacing = {20, 10};
        grid->constraint = ds::GridLayoutGroup::Constraint::FixedRowCount;
        // A single row of n cells takes 30 + 180 * n - 20 units before the right padding, so 910
        // for 5 cells.
        grid->constraintCount = 1;
        grid->startAxis = ds::GridLayoutGroup::Axis::Vertical;
        grid->padding.left = 30;
        grid->padding.top = 0;
        grid->padding.bottom = 0;
    }
}

void KZ_CharacterDecorePage::Start() {
    // Every button clicks through ds::Button::onAnyClick, which the sound manager owns.
    if (isBattle) ShuffleListItems();
}

void KZ_CharacterDecorePage::ShuffleListItems() {
    if (itemButtons.empty()) return;
    // Shuffles a copy, since SetSelectedItem finds buttons by their place in itemButtons. If A, B,
    // C shuffle to C, A, B, the views end as A, C, B because the first button is put back in
    // front.
    std::vector<ds::Ref<KZ_ItemButton>> list = itemButtons;
    KZ_Utilities::Shuffle(list);
    SortListItems(list);
    if (itemButtons[0]) itemButtons[0]->view()->SetAsFirstSibling();
}

void KZ_CharacterDecorePage::SortListItems(const std::vector<ds::Ref<KZ_ItemButton>>& list) {
    // Sending the views to the end one by one leaves them in list order, after siblings that are
    // not in the list.
    for (const auto& b : list) {
        if (b) b->view()->SetAsLastSibling();
    }
}

void KZ_CharacterDecorePage::OnEnable() {
    RefreshItems();
}

void KZ_CharacterDecorePage::RefreshItems() {
    // Cleared before the loop, so a mark set during UpdateData survives.
    ResetLastButton();
    for (auto& b : itemButtons) {
        if (!b) continue;
        b->view()->SetActive(true);
        b->UpdateData();
    }
}

void KZ_CharacterDecorePage::SetSelectedItem(int index) {
    size_t k = static_cast<size_t>(index + 1);
    // With 10 buttons, index -1 means button 0 and 8 means button 9; -2 and 9 are refused and the
    // old mark stays.
    if (index + 1 < 0 || k >= itemButtons.size()) return;
    ResetLastButton();
    if (itemButtons[k]) itemButtons[k]->SetSelectedImage(true);
    lastButton = itemButtons[k];
}

void KZ_CharacterDecorePage::ResetLastButton() {
    if (lastButton) lastButton->SetSelectedImage(false);
}

void KZ_CharacterDecorePage::ExecuteActionDelay(float delay, std::function<void()> action) {
    // Shared by the pages, so that each delayed call gets a name of its own.
    static int counter = 0;
    Invoke("ExecuteActionDelay" + std::to_string(++counter), delay, std::move(action));
}
