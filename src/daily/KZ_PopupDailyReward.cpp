/*
 * Runs the daily sign-in from one stored number, the count of claims so far. That count divided by
 * seven picks the doll and its remainder picks the slot. UpdateView turns it into pictures, slot
 * states and the three fields that a claim later reads: premiumCharacter, currentItemSprite and
 * selectedRewardIndex. OnSignInTapped therefore relies on UpdateView having run, which OnEnable
 * sees to. A claim checks the date, stores the new day and count, pays, and then hides the popup.
 */
#include "daily/KZ_PopupDailyReward.h"

#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "daily/DailyServices.h"
#include "daily/KZ_DailyDayWatch.h"
#include "daily/KZ_DailyRewardItem.h"
#include "doll/KZ_CharacterImage.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"

bool KZ_PopupDailyReward::CanClaimToday() {
    // The equal-date test settles the usual case with one read. The number test then covers other
    // dates: if the last claim was on day 500 and the clock now says 499, then 499 > 500 is false
    // and the claim is refused.
    if (KZ_GameData::dateSignin() == KZ_Utilities::GetTodayString()) return false;
    // A calendar before the last claim's day is a clock moved backwards: nothing until the
    // calendar has passed that day again.
    return KZ_Utilities::GetTodayNumber() > KZ_GameData::dateSigninNumber();
}

void KZ_PopupDailyReward::OnEnable() {
    KZ_DailyDayWatch::CheckNow();
    // Both fields are cleared first because UpdateView doesn't set them once every week is done,
    // and an old picture would then still look like a reward to pay.
    selectedRewardIndex = 0;
    currentItemSprite = nullptr;
    CheckSignin();
    UpdateView();
}

void KZ_PopupDailyReward::CheckSignin() {
    SetInteractableSignButton(CanClaimToday());
}

void KZ_PopupDailyReward::SetInteractableSignButton(bool isEnabled) {
    if (buttonSign) buttonSign->SetInteractable(isEnabled);
}

void KZ_PopupDailyReward::UpdateCountDayText(int countDay) {
    if (!textCountDay) return;
    std::string format = formatStringSigninDayCount;
    // Replaces the three characters of the first "{0}", so a count of 3 turns " ({0}/7)" into "
    // (3/7)". A format without the mark is appended unchanged.
    size_t at = format.find("{0}");
    if (at != std::string::npos) format.replace(at, 3, std::to_string(countDay));
    textCountDay->SetText(
        DailyServices::Text(kCountTextIndex, DEFAILT_TEXT_SIGNIN, textCountDay.get()) + format);
}

// A count of 9 gives week 1 and day 2: the second doll is shown, slots 0 and 1 are claimed, slot 2
// is current, the rest are normal and the text says 2/7. With two dolls, a count of 14 gives week
// 2, which is past the list and takes the finished branch.
void KZ_PopupDailyReward::UpdateView() {
    int n = KZ_GameData::daySignin();
    // Stays null when no week is left, and OnSignInTapped then pays no item or coins.
    premiumCharacter = nullptr;
    if (premiumCharacters.empty() || WeekOf(n) >= static_cast<int>(premiumCharacters.size())) {
        // Every week done: the last doll stays on show and every slot reads claimed.
        for (auto& slot : dailyRewardItems) {
            if (!slot) continue;
            slot->state = DailyRewardItemState::claimed;
            slot->UpdateStateView();
        }
        if (characterImage && !premiumCharacters.empty()) {
            KZ_ItemArray items = premiumCharacters.back().itemIds;
            characterImage->UpdateSkinWithData(items);
        }
        if (textSkinName && !premiumCharacters.empty())
            textSkinName->SetText(premiumCharacters.back().skinName);
        UpdateCountDayText(kDays);
        return;
    }
    // Points into the premiumCharacters vector, so that vector must not be resized while the popup
    // still uses this pointer.
    premiumCharacter = &premiumCharacters[WeekOf(n)];
    if (characterImage) {
        KZ_ItemArray items = premiumCharacter->itemIds;
        characterImage->UpdateSkinWithData(items, premiumCharacter->hairColor);
    }
    int day = DayOf(n);
    UpdateCountDayText(day);
    if (textSkinName) textSkinName->SetText(premiumCharacter->skinName);
    const auto& sprites = premiumCharacter->rewardItemsSprite;
    const int items = static_cast<int>(premiumCharacter->rewardItems.size());
    for (int i = 0; i < static_cast<int>(dailyRewardItems.size()); ++i) {
        KZ_DailyRewardItem* slot = dailyRewardItems[i].get();
        if (!slot) continue;
        // Day pictures: the doll's item, else the coin pile, and the whole doll on the last day.
        const ds::Sprite* picture = nullptr;
        // An item day needs both a reward entry and a picture name at this index. If either list
        // is shorter, the slot counts as a coin day, or as the doll day when it is the last.
        bool isItem = i < items && i < static_cast<int>(sprites.size());
        if (isItem)
            picture =
                DailyServices::ItemPicture(sprites[i], premiumCharacter->rewardItems[i].decoreId);
        if (!picture) picture = ds::Sprites::Get(i == kDays - 1 ? kDollDaySprite : kCoinDaySprite);
        slot->SetItemImage(picture);
        if (i < static_cast<int>(dailyRewardItems.size())) {
            slot->state = i < day    ? DailyRewardItemState::claimed
                          : i == day ? DailyRewardItemState::current
                                     : DailyRewardItemState::normal;
        }
        bool coinDay = !isItem && i < kDays - 1;
        // The last slot shows no amount, since its prize is the doll. The bound in coinDay also
        // keeps the index inside kCoinDayRewards.
        slot->SetAmount(coinDay ? kCoinDayRewards[i] : 0);
        if (i == day) {
            // A null picture here is what tells the claim that today's slot has no item of its
            // own.
            currentItemSprite = isItem ? picture : nullptr;
            selectedRewardIndex = day;
        }
        slot->UpdateStateView();
    }
}

// Other slots are ignored, and the button's state doubles as the check that a claim is open.
void KZ_PopupDailyReward::OnItemSign(int itemIndex) {
    if (!buttonSign || !buttonSign->interactable()) return;
    if (itemIndex != selectedRewardIndex) return;
    OnSignInTapped();
}

void KZ_PopupDailyReward::OnSignInTapped() {
    // A second tap, or a clock that went backwards: nothing is paid.
    if (!CanClaimToday()) {
        CheckSignin();
        return;
    }
    // Kept from before the increment below, because the slot being paid and the seventh-day test
    // both belong to the old count.
    int p = KZ_GameData::daySignin();
    // The day is marked claimed before anything is paid: a game killed in between never pays
    // the same day twice (at worst that day's slot waits for the next claim).
    KZ_GameData::SetDateSigninNumber(KZ_Utilities::GetTodayNumber());
    // Number and date are stored one after the other, and either one alone already makes
    // CanClaimToday refuse a second claim today.
    KZ_GameData::SetDateSignin(KZ_Utilities::GetTodayString());
    KZ_GameData::SetDaySignin(p + 1);
    SetInteractableSignButton(false);

    const KZ_PremiumCharacterScriptable* doll = premiumCharacter;
    int slot = selectedRewardIndex;
    bool paidItem = false;
    if (currentItemSprite && doll) {
        DailyServices::ReceiveItem(currentItemSprite);
        doll->UnlockItem(slot);
        DailyServices::SaveItems();
        paidItem = true;
    }
    // With a count of 13, DayOf gives 6, so this is the seventh claim of the second week. The doll
    // and all its items are unlocked, and the gift picture is shown only if no item popup was
    // already raised above.
    if (doll && DayOf(p) == kDays - 1) {
        KZ_GameData::UnlockPremiumCharacter(doll->characterId);
        UnlockAllRewards(*doll);
        if (!paidItem) DailyServices::ReceiveItem(ds::Sprites::Get(kDollDaySprite));
        paidItem = true;
    } else if (doll && !paidItem && slot < kDays) {
        // Reached only on days without an item before the seventh, so slot 1 pays 150 coins.
        DailyServices::CoinReward(kCoinDayRewards[slot]);
    }
    DailyServices::PlaySound(paidItem ? DailyServices::kSoundUnlock : DailyServices::kSoundCoin);

    // (Storing the date above refreshed the sign-in dot.)
    KZ_GameData::SetQuestCountLogin(KZ_GameData::questCountLogin() + 1);
    DailyServices::LogSigninTapped(p);
    Hide();
}

void KZ_PopupDailyReward::UnlockAllRewards(const KZ_PremiumCharacterScriptable& character) {
    for (int i = 0; i < static_cast<int>(character.rewardItems.size()); ++i)
        character.UnlockItem(i);
    // One save after the loop covers all the items.
    DailyServices::SaveItems();
}

void KZ_PopupDailyReward::Hide() {
    ds::View* parent = view()->parent();
    // A holder is asked first because it manages the popup as a whole. The popup's own animation
    // is used when there is none, and with neither the popup stays open.
    if (auto* holder = parent ? parent->GetComponent<KZ_PopupCache>() : nullptr) {
        holder->OnHide();
    } else if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) {
        anim->OnHide();
    }
}
