// The doll test: a teaser of several dolls and a button that draws one of five predefined looks
// at random (never the same look twice in a row); the drawn doll can be claimed for a rewarded
// video as a new saved doll.
#pragma once
#include <array>

#include "core/KZ_CharacterItemType.h"
#include "platform/core/Component.h"

namespace ds {
class Text;
}
class KZ_CharacterImage;

class KZ_PopupDollTest : public ds::ComponentT<KZ_PopupDollTest> {
  public:
    static constexpr int kLookCount = 5;

    // ---- set in the scene ---------------------------------------------------------------------
    KZ_ItemArray listItemIdSkin_1{}, listItemIdSkin_2{}, listItemIdSkin_3{}, listItemIdSkin_4{},
        listItemIdSkin_5{};
    std::array<ds::Color, kLookCount> hairColors{};
    ds::Ref<ds::Text> txtCoin;
    ds::Ref<KZ_CharacterImage> resultCharacterImage, rewardCharacterImage;
    ds::Ref<ds::View> objMultipeCharacters, objMultipeCharacterButton;
    ds::Ref<ds::View> objSingleCharacter, objSingleCharacterButton;
    ds::Ref<ds::View> objPopupReward;

    // ---- state --------------------------------------------------------------------------------
    int selectedIndex = -1;
    KZ_ItemArray selectedSkinId{};
    ds::Color selectedHairColor = ds::Color::White();

    // The five looks in order.
    std::array<KZ_ItemArray, kLookCount> listSkinIds() const {
        return {listItemIdSkin_1, listItemIdSkin_2, listItemIdSkin_3, listItemIdSkin_4,
                listItemIdSkin_5};
    }

    // Draw button: a look other than the last one drawn.
    void GetRandomDoll();
    // Claim button: a rewarded video, then the look becomes a saved doll.
    void OnAdTapped();
    // Saves the drawn look as a new doll named "character<id>".
    void ClaimDoll();
    // The teaser (false) or the drawn doll (true) with its button.
    void UpdateView(bool isSingleCharacter);

    void OnEnable() override;
};
