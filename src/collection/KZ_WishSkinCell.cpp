/*
 * Rebuilds one doll's row in the wish detail: a small cell per reward picture, a lock on those not
 * owned, and the owned total beside the doll's name.
 */
#include "collection/KZ_WishSkinCell.h"

#include "collection/CollectionKit.h"
#include "collection/CollectionLook.h"
#include "core/KZ_GameData.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void KZ_WishSkinCell::RefreshData() {
    for (auto& item : listItems)
        if (item) ds::DestroyImmediate(item.get());
    listItems.clear();
    const KZ_PremiumCharacterScriptable& d = premiumCharacterData;
    int got = 0;
    // The sprite list sets the number of cells, while ownership and pictures come from
    // rewardItems. With 5 sprites and 4 items, the fifth cell stays locked without a picture, and
    // the label reads at most 4/5.
    int count = static_cast<int>(d.rewardItemsSprite.size());
    for (int j = 0; j < count && wishItemCellTemplate && itemsHolder; ++j) {
        ds::View* v = ds::Instantiate(wishItemCellTemplate.get(), itemsHolder.get());
        v->SetActive(true);
        bool owned =
            j < static_cast<int>(d.rewardItems.size()) &&
            KZ_GameData::IsCharacterItemUnlock(d.rewardItems[j].decoreId, d.rewardItems[j].itemId);
        if (ds::View* pic = v->child(0)) {
            if (auto* image = pic->GetComponent<ds::Image>()) {
                const ds::Sprite* sprite =
                    j < static_cast<int>(d.rewardItems.size())
                        ? CollectionKit::ItemPicture(d.rewardItems[j].decoreId,
                                                     d.rewardItems[j].itemId)
                        : nullptr;
                CollectionLook::SetIcon(image, sprite);
            }
        }
        if (ds::View* lock = v->child(1)) lock->SetActive(!owned);
        if (owned) ++got;
        listItems.push_back(v);
    }
    if (gotItemCountText)
        gotItemCountText->SetText(d.skinName + " (" + std::to_string(got) + "/" +
                                  std::to_string(count) + ")");
}
