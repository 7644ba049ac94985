// Makes its toggles exclusive: turning one on turns the others off. Without allowSwitchOff one
// toggle is always on (the first one is switched on when the group becomes active with none).
#pragma once
#include <vector>

#include "platform/core/Component.h"

namespace ds {

class Toggle;

class ToggleGroup : public ComponentT<ToggleGroup> {
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o)
        : ComponentT<ToggleGroup>(o), allowSwitchOff(o.allowSwitchOff) {}

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The registered toggles that are on.
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // With allowSwitchOff off: exactly one toggle on (the first registered when none is).
    void EnsureValidState();

    void Start() override { EnsureValidState(); }

    // ---- used by Toggle ----------------------------------------------------------------------
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // `t` turned on: every other toggle of the group goes off.
    void NotifyToggleOn(Toggle* t, bool notify);
    size_t toggleCount() const { return toggles_.size(); }

  private:
    std::vector<Ref<Component>> toggles_;  // Toggles (a copy registers its own)
};

}  // namespace ds
