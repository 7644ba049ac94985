/*
 * Passes a click first to the global hook and then to the button's own listeners, or drops it when
 * the button is inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace ds {

std::function<void(Button*)> Button::onAnyClick;

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (onAnyClick) onAnyClick(this);
    onClick.Invoke();
}

}  // namespace ds
