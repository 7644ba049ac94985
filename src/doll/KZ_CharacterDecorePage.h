// One item page: a scrolling grid of item buttons for one category. Created from the resource
// "DecoreScrolls/Decore_{n}_scrollview" the first time its tab opens and kept for the scene's
// life. Each time it is shown its buttons re-read their lock states and the worn item marks
// itself. In the battle the grid becomes one shuffled horizontal row.
//
// Views (DecorePagePrefabs builds them): <page> (ScrollRect) / "Viewport" (Mask) / "Content"
// (GridLayoutGroup, ContentSizeFitter) / the buttons.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"

class KZ_ItemButton;

class KZ_CharacterDecorePage : public ds::ComponentT<KZ_CharacterDecorePage> {
  public:
    // ---- set in the page ----------------------------------------------------------------------
    // In order: for a category that may be empty button 0 is the nothing button and button k + 1
    // shows item k; otherwise button k shows item k.
    std::vector<ds::Ref<KZ_ItemButton>> itemButtons;
    ds::Ref<KZ_ItemButton> lastButton;
    bool isBattle = false;

    // Cell size, spacing and margins of the grid (doll maker: 155 x 155; battle: one row).
    void UpdateGrid();
    // Battle: the buttons in random order, the first one still first.
    void ShuffleListItems();
    // Puts the buttons in `list` order at the end of the grid.
    void SortListItems(const std::vector<ds::Ref<KZ_ItemButton>>& list);
    // Shows every button again (each re-reads its state) and lets the worn item mark itself.
    void RefreshItems();
    // Marks button index + 1 (the button list's offset for the nothing button); an index past
    // the buttons does nothing.
    void SetSelectedItem(int index);
    // Clears the marks of the last marked button.
    void ResetLastButton();
    // Runs `action` after `delay` seconds (scaled time) while the page lives.
    void ExecuteActionDelay(float delay, std::function<void()> action);

    // The view the grid is on ("Viewport/Content"), or null.
    ds::View* GridView() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
