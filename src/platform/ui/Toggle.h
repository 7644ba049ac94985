// An on/off control: a click flips isOn, shows `graphic` (the tick) only while on and calls
// onValueChanged. In a ToggleGroup at most one toggle is on; without allowSwitchOff the one that
// is on stays on when clicked.
#pragma once
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ds {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Toggle>(*this); }

    // Enabled while on, disabled while off.
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Sets the value and calls onValueChanged when it changes (a group may keep it on).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const;
    // Joins `g` (null leaves the group); a toggle that is on turns the others of `g` off.
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Component> group_;  // a ToggleGroup
};

}  // namespace ds
