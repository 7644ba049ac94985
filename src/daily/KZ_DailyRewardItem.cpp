/*
 * Draws one sign-in day's cell from `state`: the background, glow, claimed mark, picture and
 * amount.
 */
#include "daily/KZ_DailyRewardItem.h"

#include "platform/core/View.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void KZ_DailyRewardItem::UpdateStateView() {
    bool current = state == DailyRewardItemState::current;
    bool claimed = state == DailyRewardItemState::claimed;
    if (imageBG) imageBG->SetSprite(current ? currentCurrentBG : defaultBG);
    if (objCurrentGlow) objCurrentGlow->SetActive(current);
    if (objClaim) objClaim->SetActive(claimed);
    if (imageItem) imageItem->view()->SetActive(!claimed);
    // An empty text means there is no coin amount, so its view stays hidden.
    if (txtAmount) txtAmount->view()->SetActive(!claimed && !txtAmount->text().empty());
}

void KZ_DailyRewardItem::SetItemImage(const ds::Sprite* itemSprite) {
    if (!imageItem || !itemSprite) return;  // no picture: the slot keeps the one it had
    imageItem->SetSprite(itemSprite);
    imageItem->SetPreserveAspect(true);
}

void KZ_DailyRewardItem::SetAmount(int coins) {
    if (!txtAmount) return;
    // Zero or less clears the text, which UpdateStateView later reads to keep the label hidden; 50
    // shows "50" unless the day is claimed.
    txtAmount->SetText(coins > 0 ? std::to_string(coins) : "");
    txtAmount->view()->SetActive(coins > 0 && state != DailyRewardItemState::claimed);
}
