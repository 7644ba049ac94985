// The date and time a run believes it is. `--now` and the `set-now` script verb put the game's
// calendar at a given local moment; from there it runs on with the game's unscaled time, so a
// headless --fast run crosses midnight exactly when its script says. Without them the date
// helpers read the system clock.
#pragma once
#include <ctime>
#include <string>

namespace ds::app {

// Parses "YYYY-MM-DDTHH:MM:SS" as local time. False for any other shape and for dates or times
// that do not exist (2026-02-30, 24:00:00).
bool ParseLocalTime(const std::string& text, std::time_t& out);
// From now on the date helpers read `at` plus the game time passed since this call.
void SetGameNow(std::time_t at);
// The date helpers read the system clock again.
void ResetGameNow();

}  // namespace ds::app
