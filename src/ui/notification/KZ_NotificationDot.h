// The small red dots on tab and main buttons that say something is waiting. Each dot decides
// from the preference store whether its view shows; it is evaluated when it first runs and
// whenever the state behind it changes (the setters of that state refresh it through the
// notification manager), never polled.
#pragma once
#include <functional>

#include "platform/core/Component.h"

class KZ_NotificationDot : public ds::ComponentT<KZ_NotificationDot> {
  public:
    ds::Ref<ds::View> objDot;

    virtual bool IsShowCondition() const { return false; }
    virtual void CompleteCondition() {}
    // Shows objDot exactly when IsShowCondition() holds.
    void Refresh();

    // Puts a dot view (the "ui/dot" badge at the top right) on `button` and returns the
    // component of type T that drives it; the dot registers itself with the manager.
    template <class T>
    static T* AddTo(ds::View* button);

    void Awake() override;
    void Start() override { Refresh(); }
    void OnDestroy() override;

  protected:
    static ds::View* MakeDotView(ds::View* button);
};

// The day's sign-in is not collected yet.
class KZ_NotificationLogin : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationLogin>(*this);
    }
    bool IsShowCondition() const override;
};

// A daily quest is ready to collect.
class KZ_NotificationQuest : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationQuest>(*this);
    }
    bool isEnable = false;
    void SetEnable(bool enable) { isEnable = enable; }
    // isEnable := some quest sits exactly at its completion count and is not collected today.
    void CheckQuestComplete();
    bool IsShowCondition() const override { return isEnable; }
    void Start() override {
        CheckQuestComplete();
        Refresh();
    }
};

// The store's sections have not been visited yet.
class KZ_NotificationShop : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationShop>(*this);
    }
    bool IsShowCondition() const override;
    void CompleteCondition() override;
    void UnlockConditionPremium();
    void UnlockConditionSpecial();
};

// Spin tickets are waiting.
class KZ_NotificationSpin : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationSpin>(*this);
    }
    bool IsShowCondition() const override;
};

// A premium doll was unlocked and the wardrobe not opened since.
class KZ_NotificationWardrobe : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationWardrobe>(*this);
    }
    bool IsShowCondition() const override;
    void CompleteCondition() override;
};

// A free wish is left, or the coins pay for one.
class KZ_NotificationWish : public KZ_NotificationDot {
  public:
    std::unique_ptr<ds::Component> Clone() const override {
        return std::make_unique<KZ_NotificationWish>(*this);
    }
    // The remote wish price; filled by the service hub (500 while unfilled, the default).
    static std::function<int()>& wishPrice();
    bool IsShowCondition() const override;
};
