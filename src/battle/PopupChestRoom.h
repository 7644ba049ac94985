// The chest room, opened with three chest keys: a row of closed chests hides shuffled coin
// amounts; each tap spends one key, which flies into the chest; the chest vanishes, its amount is
// shown and paid at once, and five coins fly to the balance. It closes after the last key's coins.
#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"

namespace ds {
class Image;
class Text;
}  // namespace ds

class PopupChestRoom : public ds::ComponentT<PopupChestRoom> {
  public:
    static constexpr int kKeys = 3;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::Text> textCoin;
    ds::Ref<ds::Image> imageBestReward;  // its parent's parent is the best-reward frame
    ds::Ref<ds::View> flyTargetDiamond;
    ds::Ref<ds::View> diamondTemplate;
    std::array<ds::Ref<ds::View>, kKeys> listGoKeys;
    std::vector<ds::Ref<ds::View>> listGoChests;
    std::vector<ds::Ref<ds::Text>> listTextRewards;
    std::vector<int> listCoinRewards = {50, 10, 15, 18, 20, 22, 80, 30, 27, 6, 35, 38};

    // ---- state --------------------------------------------------------------------------------
    std::vector<bool> opened;  // a chest opens once

    void Start() override;

    void OnRewardTapped(int index);
    void OpenChest(int index);
    void InitRewards();
    void RefreshCoin();
    void FlyDiamond(ds::View* flyInitDiamond, std::function<void()> onComplete);
    void RunDiamondCounter();
};
