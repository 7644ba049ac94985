/*
 * Builds the badge on a button and decides from the saved game state whether it shows. AddTo hangs
 * a hidden dot view and a condition component on the button; the component registers with the
 * notification manager as it wakes, and Refresh switches the view by IsShowCondition. The quest
 * condition differs from the others: it returns a flag that CheckQuestComplete must have worked
 * out beforehand.
 */
#include "ui/notification/KZ_NotificationDot.h"

#include "core/DailyTaskType.h"
#include "core/KZ_GameData.h"
#include "core/KZ_Utilities.h"
#include "platform/core/View.h"
#include "platform/ui/Image.h"
#include "ui/notification/KZ_NotificationManager.h"

void KZ_NotificationDot::Refresh() {
    if (ds::View* dot = objDot.get()) dot->SetActive(IsShowCondition());
}

void KZ_NotificationDot::Awake() {
    if (KZ_NotificationManager* m = KZ_NotificationManager::instance) m->Register(this);
}

void KZ_NotificationDot::OnDestroy() {}

ds::View* KZ_NotificationDot::MakeDotView(ds::View* button) {
    // An existing child is reused, so two condition types on one button would drive the same view
    // and the last refresh would win.
    if (ds::View* old = button->Find("Dot")) return old;
    ds::View* dot = button->CreateChild("Dot");
    // Top right, over the button's corner; the white ring keeps it readable on any colour.
    dot->Place({1, 1}, {-14, -14}, {52, 52});
    dot->SetPivot({0.5f, 0.5f});
    auto* img = dot->AddComponent<ds::Image>();
    img->SetSprite("ui/dot");
    // Lets a tap on the badge reach the button beneath it.
    img->SetRaycastTarget(false);
    dot->SetActive(false);
    return dot;
}

template <class T>
T* KZ_NotificationDot::AddTo(ds::View* button) {
    if (!button) return nullptr;
    if (T* existing = button->GetComponent<T>()) return existing;
    ds::View* dot = MakeDotView(button);
    T* c = button->AddComponent<T>();
    // Set only after AddComponent, which wakes the component at once on an active view. A refresh
    // before this line finds objDot empty and does nothing; Start repeats it.
    c->objDot = dot;
    return c;
}

// The template's body lives in this source file, so each dot type used elsewhere needs its
// instantiation here or linking fails.
template KZ_NotificationLogin* KZ_NotificationDot::AddTo<KZ_NotificationLogin>(ds::View*);
template KZ_NotificationQuest* KZ_NotificationDot::AddTo<KZ_NotificationQuest>(ds::View*);
template KZ_NotificationShop* KZ_NotificationDot::AddTo<KZ_NotificationShop>(ds::View*);
template KZ_NotificationSpin* KZ_NotificationDot::AddTo<KZ_NotificationSpin>(ds::View*);
template KZ_NotificationWardrobe* KZ_NotificationDot::AddTo<KZ_NotificationWardrobe>(ds::View*);
template KZ_NotificationWish* KZ_NotificationDot::AddTo<KZ_NotificationWish>(ds::View*);

bool KZ_NotificationLogin::IsShowCondition() const {
    // Tests for a different day, not an earlier one: a stored date ahead of today also shows the
    // dot.
    return KZ_GameData::dateSignin() != KZ_Utilities::GetTodayString();
}

void KZ_NotificationQuest::CheckQuestComplete() {
    // The order decides nothing but the first hit; the daily-deal quest has no dot.
    static constexpr DailyTaskType kOrder[] = {
        DailyTaskType::login, DailyTaskType::photo, DailyTaskType::addDoll,
        DailyTaskType::spin,  DailyTaskType::share, DailyTaskType::ads,
        DailyTaskType::hair,  DailyTaskType::dress, DailyTaskType::subface,
        DailyTaskType::wardrobe};
    // Cleared first so that a quest collected since the last check turns the flag off. Only the
    // flag changes here; the view follows at the next Refresh.
    isEnable = false;
    for (DailyTaskType t : kOrder) {
        // Exactly at the count, not past it.
        if (KZ_GameData::GetQuestCount(t) == KZ_GameData::QuestCompleteCount(t) &&
            !KZ_GameData::IsQuestCompleted(t)) {
            isEnable = true;
            return;
        }
    }
}

bool KZ_NotificationShop::IsShowCondition() const {
    // One section still at 0 is enough: with premium at 1 and special at 0 the dot stays.
    return KZ_GameData::shopVersionPremium() <= 0 || KZ_GameData::shopVersionSpecial() <= 0;
}
void KZ_NotificationShop::CompleteCondition() {
    KZ_GameData::SetShopVersionPremium(1);
    KZ_GameData::SetShopVersionSpecial(1);
}
void KZ_NotificationShop::UnlockConditionPremium() {
    KZ_GameData::SetShopVersionPremium(1);
}
void KZ_NotificationShop::UnlockConditionSpecial() {
    KZ_GameData::SetShopVersionSpecial(1);
}

bool KZ_NotificationSpin::IsShowCondition() const {
    return KZ_GameData::spinTicket() > 0;
}

bool KZ_NotificationWardrobe::IsShowCondition() const {
    return KZ_GameData::isGotNewSkin();
}
void KZ_NotificationWardrobe::CompleteCondition() {
    KZ_GameData::SetIsGotNewSkin(false);
}

std::function<int()>& KZ_NotificationWish::wishPrice() {
    // One shared object, returned by reference so that the price source can be assigned through
    // the call.
    static std::function<int()> f;
    return f;
}

bool KZ_NotificationWish::IsShowCondition() const {
    // With no source set and no free wish, 499 coins hide the dot and 500 show it.
    int price = wishPrice() ? wishPrice()() : 500;
    return KZ_GameData::freeWish() > 0 || KZ_GameData::coin() >= price;
}
