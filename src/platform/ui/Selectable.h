// Base of the controls a finger presses (Button, Toggle, Slider, InputField): the interactable
// flag and the pressed / disabled look.
//
// The look follows the game's rule: while the finger is down the control shrinks to
// pressedScale (0.94), and a control that cannot be used shows at disabledAlpha (45 %) through a
// CanvasGroup on its own view (added when first needed), so its label fades with it. The
// ColorTint transition tints the target graphic instead of scaling.
#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace ds {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  public:
    enum class Transition { None, ColorTint, Scale };
    enum class State { Normal, Highlighted, Pressed, Disabled };
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted = Color(0.96f, 0.96f, 0.96f, 1);
        Color pressed = Color(0.78f, 0.78f, 0.78f, 1);
        Color disabled = Color(0.78f, 0.78f, 0.78f, 1);
    };

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Selectable>(*this);
    }

    Transition transition = Transition::Scale;
    // The graphic ColorTint tints (its colour at the first tint is the base); defaults to the
    // Graphic on this view.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    float pressedScale = 0.94f;
    bool fadeWhenDisabled = true;
    float disabledAlpha = 0.45f;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The own flag and every parent CanvasGroup's interactable. Cost: a walk to the root.
    bool IsInteractable() const;
    // A finger is down on this control (and it can be used).
    bool IsPressed() const { return finger_.pressed && IsInteractable(); }
    State currentState() const { return applied_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  protected:
    // Puts the look in line with the current state (cheap when it has not changed).
    void RefreshState();
    virtual void ApplyState(State s);

  private:
    State Compute() const;
    void SetScaled(bool on);
    void SetFaded(bool on);

    // What the look currently changed on the view. A copy (Instantiate) inherits it together
    // with the view's copied scale and alpha, so it can undo them the same way.
    struct Look {
        bool scaled = false;
        Vec2 baseScale{1, 1};
        bool faded = false;
        float alphaBeforeFade = 1;
        bool tinted = false;
        Color baseColor;
    };
    // The finger's state, which a copy does not inherit (no finger is on the copy).
    struct Finger {
        Finger() = default;
        Finger(const Finger&) {}
        Finger& operator=(const Finger&) { return *this; }
        bool pressed = false;
        bool hovered = false;
    };
    bool interactable_ = true;
    State applied_ = State::Normal;
    Look live_;
    Finger finger_;
    Ref<CanvasGroup> fadeGroup_;
};

}  // namespace ds
