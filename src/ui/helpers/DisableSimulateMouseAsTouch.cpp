/*
 * Clears a process-wide input flag at start; destroying the component does not restore it.
 */
#include "ui/helpers/DisableSimulateMouseAsTouch.h"

#include "platform/input/Input.h"

void DisableSimulateMouseAsTouch::Start() {
    ds::Input::simulateMouseWithTouches = false;
}
