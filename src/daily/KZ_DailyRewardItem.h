// One day slot of the sign-in popup: its background (brighter for today's slot), the day's
// reward picture, and a claimed mark that replaces the picture once the day is claimed.
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace ds {
class Image;
class Text;
class View;
struct Sprite;
}  // namespace ds

enum class DailyRewardItemState { normal = 0, current = 1, claimed = 2 };

class KZ_DailyRewardItem : public ds::ComponentT<KZ_DailyRewardItem> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::Image> imageBG, imageItem;
    ds::Ref<ds::View> objClaim;
    std::string defaultBG, currentCurrentBG;  // background sprite names
    ds::Ref<ds::Text> txtAmount;              // the coins of a coin day (hidden otherwise)
    ds::Ref<ds::View> objCurrentGlow;         // the glow behind today's slot (optional)

    DailyRewardItemState state = DailyRewardItemState::normal;

    // Background by state; the claimed mark shown and the picture hidden exactly when claimed.
    void UpdateStateView();
    // The reward picture, kept inside the slot's picture box.
    void SetItemImage(const ds::Sprite* itemSprite);
    // The coin amount under the picture; 0 hides it.
    void SetAmount(int coins);
};
