// What the item pages ask of the battle's dressing phase. The battle controller implements it and
// sets `current` while its scene lives (clearing it when it goes away); the pages then take the
// battle's look (one shuffled row of 160 x 200 cells, coin badges, the battle's cell background)
// and open the battle's unlock popup instead of a video.
#pragma once
#include <functional>
#include <string>

namespace ds {
struct Sprite;
class View;
}  // namespace ds

class KZ_IBattleDressing {
  public:
    virtual ~KZ_IBattleDressing() = default;

    // The battle of the open scene, or null outside the battle.
    static inline KZ_IBattleDressing* current = nullptr;

    // A locked item's picture, handed over while its button is shown (the opponent's pool).
    virtual void AddLockedIcon(const ds::Sprite* sprite) = 0;
    // A category whose locked item was tapped: emptied again when the tab changes.
    virtual void AddTryAdItem(int category) = 0;
    virtual void RemoveTryAdItem(int category) = 0;
    virtual void DisableAllTryAdItems() = 0;
    // Sprite names of the coin badge and of the item cell's background (sliced).
    virtual std::string iconCoin() const = 0;
    virtual std::string itemButtonBg() const = 0;
    // The battle's hair colour strip (may be null).
    virtual ds::View* goHairColorPicker() const = 0;
    // Opens the unlock popup for `icon`: `watchAdAction` after the video choice, `useGemAction`
    // once the popup has taken the coins.
    virtual void ShowUnlockPopup(const ds::Sprite* icon, std::function<void()> watchAdAction,
                                 std::function<void()> useGemAction) = 0;
    virtual void HideUnlockPopup() = 0;
};
