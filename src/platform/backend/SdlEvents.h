// Shared translation of SDL events into the engine's Input calls (both backends use it; the
// headless one only sees the events the script driver or a test pushes).
#pragma once
union SDL_Event;

namespace ds {
// Turns one SDL event into Input calls. `toScreen` maps SDL pixel coordinates (y down) to screen
// pixels (y up). Returns true when the event asks the app to close.
bool TranslateSdlEvent(const SDL_Event& e, float scaleX, float scaleY, int screenHeight);
}  // namespace ds
