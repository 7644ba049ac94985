// One premium doll of the wardrobe: the doll in full, its progress toward the unlock, a
// watch-video button below the needed count and a try-on button once unlocked. Every video short
// of the goal pays 100 coins; the last one unlocks the doll and all its reward items. The count
// is the doll's stored wardrobe ad count, shared with the random gift.
#pragma once
#include <string>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Text;
}
class KZ_CharacterImage;
class KZ_PopupWardrobe;

class KZ_WardrobeCharacterCell : public ds::ComponentT<KZ_WardrobeCharacterCell> {
  public:
    static constexpr const char* TEXT_FORMAT_AD_COUNT = " ({0}/{1})";
    static constexpr const char* TEXT_DEFAULT_AD = "Watch videos to unlock all";
    // Coins paid for each video below the needed count.
    static constexpr int kCoinsPerVideo = 100;
    // Videos needed for a normal doll; the remote unlock_skin_ad_count replaces it.
    static int COUNT_AD_UNLOCK;
    // Videos needed for a holiday doll.
    static int COUNT_AD_UNLOCK_HALLOWEEN;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_PopupWardrobe> popupWardrobe;
    KZ_PremiumCharacterScriptable premiumCharacterData;
    ds::Ref<ds::View> adButton, tryButton;
    ds::Ref<ds::Text> adText;
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<ds::View> objLock;  // the padlock over a locked doll (optional)
    ds::Ref<ds::View> face;     // the card's drawing at its full size (optional; scaled to fit)
    bool isHalloweenCell = false;

    // ---- state --------------------------------------------------------------------------------
    bool isUnlocked = false;

    bool IsUnlocked() const { return isUnlocked; }
    // COUNT_AD_UNLOCK_HALLOWEEN for a holiday cell, else COUNT_AD_UNLOCK.
    int GetUnlockAdCount() const;
    // Recomputes isUnlocked (writing the unlock mark once the count is reached), shows or hides
    // the cell for the popup's variant and refreshes the progress texts and buttons.
    void UpdateViewData();
    // Watch-video button: a rewarded video toward the unlock.
    void OnAdTapped();
    // Try-on button: opens the doll maker wearing this doll.
    void OnTryTapped();
    // Unlocks the doll and its reward items, saves them and celebrates.
    void UnlockData();
    // Selects a copy of the doll's look and loads the doll maker in try mode.
    void TryData();
    // Draws the doll's look in characterImage.
    void DrawDoll();

    // "halloween" or "wardrobe": the prefix of this cell's places and events.
    const char* Kind() const { return isHalloweenCell ? "halloween" : "wardrobe"; }
    // Registers COUNT_AD_UNLOCK as the target of the remote unlock_skin_ad_count.
    static void InstallRemoteTarget();

  private:
    void OnVideoRewarded();
};
