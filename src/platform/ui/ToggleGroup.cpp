/*
 * Keeps the list of registered toggles and switches the others off when one goes on. Toggle::Set
 * calls NotifyToggleOn, which writes the other toggles' state directly instead of going back
 * through Set.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace ds {

void ToggleGroup::RegisterToggle(Toggle* t) {
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // Entries whose toggle no longer exists are dropped in the same pass.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Component>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (auto* t = dynamic_cast<Toggle*>(r.get()); t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // Listeners called in the loop may register or unregister toggles, which would invalidate
    // iterators into toggles_.
    auto copy = toggles_;
    for (auto& r : copy) {
        auto* t = dynamic_cast<Toggle*>(r.get());
        if (!t || t == on || !t->isOn()) continue;
        t->isOn_ = false;  // directly: the group's own rule would keep the last one on
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool keep = allowSwitchOff;
    // Without this, Toggle::Set would refuse to switch off the last toggle that is on.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (auto* t = dynamic_cast<Toggle*>(r.get())) t->Set(false, notify);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (!allowSwitchOff && on.empty()) {
        for (auto& r : toggles_)
            if (auto* t = dynamic_cast<Toggle*>(r.get())) {
                t->SetIsOn(true);
                return;
            }
    }
    // Several can be on if they were set while the group was inactive; the first registered one
    // stays on, whatever allowSwitchOff says.
    if (on.size() > 1) NotifyToggleOn(on.front(), true);
}

}  // namespace ds
