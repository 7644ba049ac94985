// The wish: two tabs of premium dolls ("This Period", "Next Issue"), browsed one at a time. A
// wish unlocks one still-locked reward item drawn from every doll of the tab and shows it in the
// received-item popup; it is paid with a free wish (two in all), a rewarded video or coins at the
// remote price. A wish that completes a doll's items unlocks the doll for the wardrobe.
#pragma once
#include <string>
#include <vector>

#include "core/ItemDetailData.h"
#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Button;
class Image;
class Text;
}  // namespace ds
class KZ_CharacterImage;
class KZ_PopupWishDetail;

class KZ_PopupWish : public ds::ComponentT<KZ_PopupWish> {
  public:
    static constexpr const char* TEXT_FORMAT_FREE_COUNT = "Free ({0})";

    // ---- set in the scene ---------------------------------------------------------------------
    std::vector<KZ_PremiumCharacterScriptable> thisPreiodSkins, nextIssueSkins;
    ds::Ref<ds::Button> btnPeriod, btnNextIssue, btnNext, btnPrevious, btnFree, btnAd, btnCoin;
    ds::Ref<ds::Text> textPeriod, textNextIssue;
    ds::Color disableColorButton{1, 1, 1, 0.01f};
    ds::Color disableColorText{1, 1, 1, 0.5f};
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<ds::Text> textCoin, textSkinName, textFreeCount, textPrice;
    ds::Ref<KZ_PopupWishDetail> wishDetail;
    // Horizontal places of the video and coin buttons beside the free button, and once it is
    // gone (the pair closes up in the middle).
    float adX = 0, coinX = 300, adAloneX = -150, coinAloneX = 150;

    // ---- state --------------------------------------------------------------------------------
    bool selectedThisPeriod = true;
    int characterIndex = 1;  // 1-based position of the shown doll in the tab
    std::vector<ItemDetailData> lockedItems;
    int wish_price = 500;

    void OnSelectTab(bool isNextIssue);
    void OnNextTapped();
    void OnPreviousTapped();
    void UpdateSlideButton();
    void UpdateTabView();
    void UpdateView();
    // wish_price from the remote record, shown on the coin button.
    void RefreshConfig();
    void CheckFreeWish();
    // Every locked reward item of the tab's dolls, shuffled.
    std::vector<ItemDetailData> GetListLockedItems() const;
    // A wish paid with a free wish.
    void OnFreeUnlock();
    // A wish paid with a rewarded video.
    void OnFreeTapped();
    // A wish paid with coins.
    void OnCoinTapped();
    // Grants one wish: a random locked item of the tab.
    void OnUnlock();
    // Unlocks (for the wardrobe) every doll of the tab whose reward items are all owned.
    void CheckUnlockSkin();
    static bool IsUnlockAllItem(const KZ_PremiumCharacterScriptable& character);
    void ShowPopupWishDetail();

    // The dolls of the selected tab.
    const std::vector<KZ_PremiumCharacterScriptable>& TabSkins() const {
        return selectedThisPeriod ? thisPreiodSkins : nextIssueSkins;
    }
    // The shown doll (number characterIndex of the tab), or null for an empty tab.
    const KZ_PremiumCharacterScriptable* SelectedSkin() const;
    // "this_period" or "next_issue".
    const char* WishType() const { return selectedThisPeriod ? "this_period" : "next_issue"; }

    void Awake() override;
    void OnEnable() override;

    static void RegisterPrefab();
};
