/*
 * Turns pointer events, the interactable flag and the state of parent canvas groups into one
 * State, and changes the view to match. Handlers set flags in finger_ and call RefreshState, which
 * applies a look when Compute gives something other than applied_. Update repeats this check,
 * because a parent CanvasGroup can change without any call arriving here. live_ records what the
 * look changed on the view, so that each change is made once and can be undone.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace ds {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Otherwise a control switched off and on again under a resting finger would come back looking
    // pressed.
    if (!on) finger_.pressed = false;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Runs every frame per control: walk the components directly, no allocation.
    for (const View* v = view(); v; v = v->parent())
        for (auto& c : v->components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
                g && g->enabled() && !g->interactable)
                return false;
    return true;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    finger_.pressed = true;
    RefreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    finger_.pressed = false;
    RefreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    finger_.hovered = true;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    finger_.hovered = false;
    RefreshState();
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    // Whatever changed while hidden (interactable, parent groups), show the current state.
    applied_ = Compute();
    // Called directly because RefreshState would now see no difference. OnDisable sets applied_ to
    // Normal but leaves a fade or tint in place, so only an unconditional apply brings the look
    // back in line.
    ApplyState(applied_);
}

void Selectable::OnDisable() {
    // A press cut short by a closing popup must not leave the control shrunk.
    finger_.pressed = finger_.hovered = false;
    SetScaled(false);
    applied_ = State::Normal;
}

void Selectable::Update() {
    RefreshState();
}

// The order is the priority: when a parent group blocks a control in mid-press, it shows Disabled
// although finger_.pressed is still true.
Selectable::State Selectable::Compute() const {
    if (!IsInteractable()) return State::Disabled;
    if (finger_.pressed) return State::Pressed;
    if (finger_.hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::RefreshState() {
    if (!view()) return;
    State s = Compute();
    if (s == applied_) return;
    applied_ = s;
    ApplyState(s);
}

void Selectable::ApplyState(State s) {
    SetFaded(s == State::Disabled && fadeWhenDisabled);
    SetScaled(transition == Transition::Scale && s == State::Pressed);
    if (transition == Transition::ColorTint) {
        Graphic* g = targetGraphic.get();
        if (!g) return;
        // The base is taken once and each tint multiplies it. Tinting the current colour would
        // compound: 0.78 pressed twice would give about 0.61.
        if (!live_.tinted) {
            live_.tinted = true;
            live_.baseColor = g->color();
        }
        Color tint = s == State::Pressed       ? colors.pressed
                     : s == State::Highlighted ? colors.highlighted
                     : s == State::Disabled    ? colors.disabled
                                               : colors.normal;
        g->SetColor(live_.baseColor * tint);
    }
}

void Selectable::SetScaled(bool on) {
    View* v = view();
    // A second SetScaled(true) would otherwise store the shrunken scale as the base, and the
    // control would never return to full size.
    if (!v || on == live_.scaled) return;
    if (on) {
        live_.baseScale = v->localScale();
        v->SetLocalScale(live_.baseScale * pressedScale);
    } else {
        // Leave the scale alone if something else (a tween) changed it during the press.
        Vec2 pressedNow = live_.baseScale * pressedScale;
        Vec2 cur = v->localScale();
        if (std::fabs(cur.x - pressedNow.x) < 1e-4f && std::fabs(cur.y - pressedNow.y) < 1e-4f)
            v->SetLocalScale(live_.baseScale);
    }
    live_.scaled = on;
}

void Selectable::SetFaded(bool on) {
    View* v = view();
    if (!v || on == live_.faded) return;
    if (on) {
        CanvasGroup* g = fadeGroup_.get();
        if (!g) {
            g = v->GetOrAddComponent<CanvasGroup>();
            fadeGroup_ = g;
        }
        live_.alphaBeforeFade = g->alpha();
        // The fade multiplies the group's own alpha: 0.8 becomes 0.36 at the default 0.45, and
        // goes back to 0.8 afterwards.
        g->SetAlpha(live_.alphaBeforeFade * disabledAlpha);
    } else if (CanvasGroup* g = fadeGroup_.get()) {
        g->SetAlpha(live_.alphaBeforeFade);
    }
    live_.faded = on;
}

}  // namespace ds
