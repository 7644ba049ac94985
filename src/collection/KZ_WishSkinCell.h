// One row of the wish detail: a doll's name with how many of its reward items are owned, and a
// picture of each item with a lock mark on those still locked.
#pragma once
#include <vector>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Text;
}

class KZ_WishSkinCell : public ds::ComponentT<KZ_WishSkinCell> {
  public:
    static constexpr const char* FORMAT_STRING_SKIN_COUNT = "{0} ({1}/{2})";

    // ---- set in the scene ---------------------------------------------------------------------
    KZ_PremiumCharacterScriptable premiumCharacterData;
    ds::Ref<ds::View> itemsHolder;
    ds::Ref<ds::Text> gotItemCountText;
    // An inactive item view: child 0 holds the item image, child 1 the lock mark.
    ds::Ref<ds::View> wishItemCellTemplate;

    // ---- state --------------------------------------------------------------------------------
    std::vector<ds::Ref<ds::View>> listItems;

    // Rebuilds the item views and the count line from the stored lock states.
    void RefreshData();
};
