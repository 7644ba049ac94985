// Celebrates a premium doll: the doll in full with up to six pictures of its reward items, each
// category in its own slot, and a claim that unlocks the doll and every item still locked.
#pragma once
#include <array>
#include <optional>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Image;
class Text;
}  // namespace ds
class KZ_CharacterImage;
struct KZ_DecoreConfigScriptable;

class KZ_PopupCharacterReward : public ds::ComponentT<KZ_PopupCharacterReward> {
  public:
    static constexpr int kSlotCount = 6;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_CharacterImage> characterImage;
    std::array<ds::Ref<ds::Image>, kSlotCount> itemImages;
    const KZ_DecoreConfigScriptable* iconConfig = nullptr;  // owned by the doll content
    ds::Ref<ds::Text> txtName;                              // optional

    // ---- state --------------------------------------------------------------------------------
    std::optional<KZ_PremiumCharacterScriptable> shownCharacter;

    // Shows `d`: the doll, then its reward items' pictures by category (see SlotFor).
    void UpdateView(const KZ_PremiumCharacterScriptable& d);
    // Unlocks the doll for the wardrobe and all its rewards.
    void OnUnlockSkins(const KZ_PremiumCharacterScriptable& d);
    // Every reward item of `character` still locked becomes unlocked; the record is saved.
    void UnlockAllRewards(const KZ_PremiumCharacterScriptable& character);
    // The claim button: OnUnlockSkins on the shown doll, then the popup hides.
    void OnClaimTapped();

    struct Slot {
        int index = -1;        // -1: the category gets no picture
        bool replace = false;  // replace: set whenever; fill: only into an empty slot
    };
    // The slot of a category: fronthair 2, backhair 5, eye 1, lip 4, skirt 0, dress 3, shoe 4
    // fill; insideshirt 0, sock 4, hat 3, wing 5 replace; the others none.
    static Slot SlotFor(int category);
};
