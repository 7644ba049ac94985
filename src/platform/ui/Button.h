// A pressable control: a click (press and release on it without dragging) calls onClick's
// listeners. Every click first calls the global onAnyClick hook, which the sound layer uses to
// play the tap sound, exactly once per click.
#pragma once
#include <functional>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace ds {

class Button : public Selectable, public IPointerClickHandler {
  public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Button>(*this); }

    UiEvent<> onClick;
    // Called with the button before its listeners on every click of any button.
    static std::function<void(Button*)> onAnyClick;

    void OnPointerClick(PointerEventData& e) override;

  private:
    void Press();
};

}  // namespace ds
