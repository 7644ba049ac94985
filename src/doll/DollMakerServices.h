// The services the doll maker's screens reach for: rewarded videos, interstitials, analytics
// events and the user data manager. By default each goes to the service hub and the user data
// manager of the splash scene; a test or tool replaces an entry to stand in for them. When neither
// is there, a video grants nothing, an interstitial is skipped and an event is dropped.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

class KZ_UserDataHub;

struct DollMakerServices {
    // Shows a rewarded video at `place`; `rewarded` runs only when the video completed.
    std::function<void(const std::string& place, std::function<void()> rewarded)> showVideo;
    // Shows an interstitial (or the rewarded-interstitial offer) at `place` as the pacing allows.
    std::function<void(const std::string& place)> showInter;
    // Logs an analytics event with up to three text parameters (name, value pairs).
    using Params = std::vector<std::pair<std::string, std::string>>;
    std::function<void(const std::string& event, const Params& params)> logEvent;
    // The photo studio's share flow; empty (the share button stays hidden) until it lands.
    std::function<void(std::function<void()> onStart, std::function<void()> onDone)> share;

    static DollMakerServices& hooks();
    static void ResetHooks();

    // ---- what the screens call (each falls back as described above) --------------------------
    static void ShowVideo(const std::string& place, std::function<void()> rewarded);
    static void ShowInter(const std::string& place);
    static void LogEvent(const std::string& event, const Params& params = {});
    // The live user data manager or null.
    static KZ_UserDataHub* Data();
};
