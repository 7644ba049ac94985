// The random gift's popup: a premium doll with pictures of its reward items and a video button
// toward its unlock (the doll's wardrobe ad count: every video short of the goal pays 100 coins,
// the last unlocks the doll), or a coin gift claimed by one rewarded video.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Image;
class Text;
}  // namespace ds
class KZ_CharacterImage;
class KZ_RandomGiftController;

class KZ_RandomGiftSkin : public ds::ComponentT<KZ_RandomGiftSkin> {
  public:
    static constexpr const char* TEXT_FORMAT_AD_COUNT = " ({0}/{1})";
    static constexpr const char* TEXT_DEFAULT_AD = "Watch videos to unlock all";
    static constexpr int kItemSlots = 6;

    // ---- set by the controller ----------------------------------------------------------------
    std::optional<KZ_PremiumCharacterScriptable> premiumCharacter;  // none: a coin gift
    ds::Ref<KZ_RandomGiftController> giftController;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_CharacterImage> characterImage;
    std::array<ds::Ref<ds::Image>, kItemSlots> listItemImages;
    ds::Ref<ds::Text> adText, btnAdText, coinText;
    ds::Ref<ds::View> objSkinPopup, objCoinPopup, objTitle;
    ds::Ref<ds::View> objPopupReceive, popupReceiveContent;
    int coinReward = 200;

    void RefreshReward();
    void RefreshTextAdCount();
    void OnAdTapped();
    void OnCoinClaimTapped();
    void OnCloseTapped();
    void UnlockData();
    void ShowPopupReceiveSkin();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Hide();
};
