/*
 * Holds an on/off value, mirrors it in the graphic, and keeps a ToggleGroup informed. Clicks and
 * setters go through Set; the toggle is registered with its group while enabled, so OnEnable and
 * OnDisable add and remove it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace ds {

ToggleGroup* Toggle::group() const {
    return dynamic_cast<ToggleGroup*>(group_.get());
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group()) old->UnregisterToggle(this);
    group_ = g;
    // A toggle that is not active yet is registered later by OnEnable.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this, true);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group();
    bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that must keep one on refuses to go off.
    if (grouped && !on && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
    isOn_ = on;
    ShowGraphic();
    // isOn_ is already set here, so the group switches the others off before this toggle's own
    // listeners run, and they find the group exclusive.
    if (grouped && on) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.get()) gr->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (ToggleGroup* g = group()) {
        g->RegisterToggle(this);
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this, true);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

}  // namespace ds
