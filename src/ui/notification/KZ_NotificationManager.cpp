/*
 * Connects game-state changes to the notification dots on screen. Awake publishes the live manager
 * in `instance`, points the KZ_GameData hooks at the static methods and collects dots that already
 * exist. A hook call then goes through `instance` to one stored dot and ends in its Refresh.
 * CompleteShop and CompleteWardrobe have no hook here and are called directly. OnDestroy undoes
 * the wiring.
 */
#include "ui/notification/KZ_NotificationManager.h"

#include "core/KZ_GameData.h"
#include "platform/core/Engine.h"

KZ_NotificationManager* KZ_NotificationManager::instance = nullptr;

void KZ_NotificationManager::Awake() {
    instance = this;
    auto& h = KZ_GameData::hooks();
    // The lambdas capture nothing and look up `instance` at each call, so they hold no pointer to
    // a particular manager.
    h.refreshSpinBadge = [] { RefreshSpin(); };
    h.refreshWishBadge = [] { RefreshWish(); };
    h.refreshWardrobeBadge = [] { RefreshWardrobe(); };
    h.refreshLoginBadge = [] { RefreshLogin(); };
    h.refreshShopBadge = [] { RefreshShop(); };
    h.enableQuestBadge = [] { EnableQuest(); };
    h.checkQuestBadge = [] { CheckQuest(); };
    // Dots that woke before the manager.
    for (KZ_NotificationDot* d : ds::Engine::Get().FindAll<KZ_NotificationDot>()) Register(d);
}

void KZ_NotificationManager::OnDestroy() {
    // A manager that woke later has taken over `instance` and the hooks. Without this test,
    // destroying the older one would disconnect the newer.
    if (instance != this) return;
    instance = nullptr;
    auto& h = KZ_GameData::hooks();
    h.refreshSpinBadge = h.refreshWishBadge = h.refreshWardrobeBadge = nullptr;
    h.refreshLoginBadge = h.refreshShopBadge = h.enableQuestBadge = h.checkQuestBadge = nullptr;
}

void KZ_NotificationManager::Register(KZ_NotificationDot* dot) {
    if (!dot) return;
    // The first matching cast wins, and a later dot of the same kind replaces the earlier one. The
    // quest field keeps the derived type because CheckQuest needs CheckQuestComplete.
    if (auto* q = dynamic_cast<KZ_NotificationQuest*>(dot)) notificationQuest = q;
    else if (dynamic_cast<KZ_NotificationShop*>(dot)) notificationShop = dot;
    else if (dynamic_cast<KZ_NotificationWish*>(dot)) notificationWish = dot;
    else if (dynamic_cast<KZ_NotificationLogin*>(dot)) notificationLogin = dot;
    else if (dynamic_cast<KZ_NotificationWardrobe*>(dot)) notificationWardrobe = dot;
    else if (dynamic_cast<KZ_NotificationSpin*>(dot)) notificationSpin = dot;
}

void KZ_NotificationManager::RefreshSpin() {
    if (instance && instance->notificationSpin) instance->notificationSpin->Refresh();
}
void KZ_NotificationManager::RefreshWish() {
    if (instance && instance->notificationWish) instance->notificationWish->Refresh();
}
void KZ_NotificationManager::RefreshLogin() {
    if (instance && instance->notificationLogin) instance->notificationLogin->Refresh();
}
void KZ_NotificationManager::RefreshShop() {
    if (instance && instance->notificationShop) instance->notificationShop->Refresh();
}
void KZ_NotificationManager::RefreshWardrobe() {
    if (instance && instance->notificationWardrobe) instance->notificationWardrobe->Refresh();
}
void KZ_NotificationManager::EnableQuest() {
    if (!instance || !instance->notificationQuest) return;
    // The state changes before Refresh, so the refresh runs on the new state. The three methods
    // below keep the same order.
    instance->notificationQuest->SetEnable(true);
    instance->notificationQuest->Refresh();
}
void KZ_NotificationManager::CheckQuest() {
    if (!instance || !instance->notificationQuest) return;
    instance->notificationQuest->CheckQuestComplete();
    instance->notificationQuest->Refresh();
}
void KZ_NotificationManager::CompleteShop() {
    if (!instance || !instance->notificationShop) return;
    instance->notificationShop->CompleteCondition();
    instance->notificationShop->Refresh();
}
void KZ_NotificationManager::CompleteWardrobe() {
    if (!instance || !instance->notificationWardrobe) return;
    instance->notificationWardrobe->CompleteCondition();
    instance->notificationWardrobe->Refresh();
}
