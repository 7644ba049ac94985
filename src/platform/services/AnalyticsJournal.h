// The desktop record of analytics and attribution traffic: one JSON line per event in
// analytics.jsonl of the data folder,
//   {"t":1717171717.123,"sink":"analytics","event":"start_spin","params":{"action_type":"free"}}
// "t" is wall-clock time in epoch seconds (millisecond precision): lines from many runs stay in
// order in the one file, and it can be read from any thread, which game time cannot.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/AnalyticsParam.h"

namespace ds {

class AnalyticsJournal {
  public:
    // <data folder>/analytics.jsonl.
    static std::filesystem::path DefaultFile();
    // The line for one event at time `t` (no newline). Parameters keep their order; invalid
    // UTF-8 is replaced, never thrown about.
    static std::string FormatLine(double t, std::string_view sink, std::string_view event,
                                  const AnalyticsParams& params);
    // Appends the line of this event, stamped now, to `file` with a single append-mode write, so
    // a killed process keeps every finished line and lines from threads never interleave; then
    // echoes it to the console (when the logger is on). Any thread. False (with a console line)
    // when the file cannot be written. Costs an open, a write and a close.
    static bool Append(const std::filesystem::path& file, std::string_view sink,
                       std::string_view event, const AnalyticsParams& params);
    // Wall-clock epoch seconds, rounded to milliseconds.
    static double Now();
};

}  // namespace ds
