// The scene's notification dots, reached by the screens and setters that change what a dot
// shows. Dots register themselves here when they wake (so dots inside popups made on first use
// are found too); the manager points the game state's refresh hooks at them while it lives.
#pragma once
#include "platform/core/Component.h"
#include "ui/notification/KZ_NotificationDot.h"

class KZ_NotificationManager : public ds::ComponentT<KZ_NotificationManager> {
  public:
    // Set when created; null in scenes without one.
    static KZ_NotificationManager* instance;

    ds::Ref<KZ_NotificationDot> notificationShop, notificationWish, notificationLogin,
        notificationWardrobe, notificationSpin;
    ds::Ref<KZ_NotificationQuest> notificationQuest;

    // Takes `dot` into its field by its kind.
    void Register(KZ_NotificationDot* dot);

    // What the rest of the game calls; each checks that the manager and the dot exist.
    static void RefreshSpin();
    static void RefreshWish();
    static void RefreshLogin();
    static void RefreshShop();
    static void RefreshWardrobe();
    // A quest reached its completion count: light the quest dot.
    static void EnableQuest();
    // The quest list changed (a reward collected, a day reset): re-check the quests.
    static void CheckQuest();
    // The store was opened / a wardrobe tab was selected.
    static void CompleteShop();
    static void CompleteWardrobe();

    void Awake() override;
    void OnDestroy() override;
};
