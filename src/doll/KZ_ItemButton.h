// One item cell of an item page: shows the item's picture with its lock badge, new-item tag and
// selection marks, and puts the item on the doll maker's doll when tapped. A locked item is
// unlocked by a rewarded video (doll maker) or through the battle's unlock popup (battle).
// Built by DecorePagePrefabs; the page sets decorePage when it is created.
#pragma once
#include <string>

#include "core/ItemConditionType.h"
#include "platform/core/Component.h"

namespace ds {
class Image;
struct Sprite;
}  // namespace ds
class KZ_CharacterDecorePage;

class KZ_ItemButton : public ds::ComponentT<KZ_ItemButton> {
  public:
    // ---- set in the page ----------------------------------------------------------------------
    ItemConditionType unlockCondition = ItemConditionType::NONE;
    bool isNoneItem = false;  // puts -1 on (the category's nothing button)
    int decoreId = 0;
    int decoreItemIndex = 0;
    ds::Ref<ds::View> objSelectedBG, objSelectedChecked;
    ds::Ref<ds::View> objAdIcon;  // lock badge: ad badge, coin badge in the battle
    ds::Ref<ds::View> objNewTag;
    ds::Ref<ds::Image> image;  // the item's picture
    ds::Ref<KZ_CharacterDecorePage> decorePage;

    // May be picked without unlocking it first.
    bool isAvailable = true;

    // Re-reads the lock state: badge, new tag, availability; a reward-only item the player does
    // not own hides its button. Then UpdateView. Up to two preference reads.
    void UpdateData();
    // Shows the selection marks when the doll wears this item (and makes it the page's last
    // button), hides them otherwise.
    void UpdateView();
    void SetDecorePage(KZ_CharacterDecorePage* page);
    // The tap: a locked item asks for its unlock; otherwise pushes an undo step and puts the item
    // on (the nothing button takes the category off).
    void OnClick();
    // A locked item was tapped: the battle's unlock popup, else a rewarded video.
    void OnAdTapped();
    // Battle: opens the unlock popup with its video and coin choices.
    void ShowLockItemPanel();
    // After an unlock: saves the unlocked items, shows the received-item popup, puts it on and
    // counts the daily quest of its category.
    void UnlockItem();
    // Adds 1 to the quest counter of the item's category (dress, face detail or hair; others
    // count nothing).
    void CheckQuest();
    // Shows or hides the selection background and tick.
    void SetSelectedImage(bool selected);
    // The picture back at full colour.
    void ResetImageColor();

    // The item's picture in the atlas (null for the nothing button).
    const ds::Sprite* ItemSprite() const;
    // The item cut to what it covers, as its cell shows it: for cards that show the item alone.
    const ds::Sprite* CardSprite() const;

  private:
    void UnlockAndPutOn();
    bool IsBattle() const;
};
