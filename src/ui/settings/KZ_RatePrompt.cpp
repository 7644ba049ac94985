/*
 * Decides when the game may ask for a rating, from two flags of the current run and three stored
 * numbers. AskIfDue checks with IsDue, books the next asking and then opens the popup through a
 * hook, while OnRated ends the asking in the store.
 */
#include "ui/settings/KZ_RatePrompt.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace {
bool g_happyMoment = false;
bool g_askedThisRun = false;
}  // namespace

std::function<int()>& KZ_RatePrompt::firstShowLevel() {
    static std::function<int()> f;
    return f;
}

std::function<void()>& KZ_RatePrompt::showPopup() {
    static std::function<void()> f;
    return f;
}

void KZ_RatePrompt::NoteHappyMoment() {
    g_happyMoment = true;
}

bool KZ_RatePrompt::IsDue(int level) {
    if (!g_happyMoment || g_askedThisRun) return false;
    ds::PrefsStore& prefs = ds::PrefsStore::Default();
    if (prefs.GetInt(keyRateDone, 0) == 1) return false;
    if (prefs.GetInt(keyRateAskCount, 0) >= kMaxAsks) return false;
    int first = firstShowLevel() ? firstShowLevel()() : kDefaultFirstShowLevel;
    // The later limit wins: after an ask at level 5 the next is booked for 8, so levels 6 and 7
    // are refused.
    int from = std::max(first, prefs.GetInt(keyRateNextLevel, 0));
    return level >= from;
}

bool KZ_RatePrompt::AskIfDue(int level) {
    bool due = IsDue(level);
    // Cleared after IsDue has read it, so one happy moment serves a single call, whether or not it
    // asks.
    g_happyMoment = false;
    if (!due) return false;
    if (!showPopup()) {
        ds::Log::Warn("[rate] no rating popup to show");
        return false;
    }
    ds::PrefsStore& prefs = ds::PrefsStore::Default();
    prefs.SetInt(keyRateAskCount, prefs.GetInt(keyRateAskCount, 0) + 1);
    prefs.SetInt(keyRateNextLevel, level + kLevelsBetweenAsks);
    g_askedThisRun = true;
    showPopup()();
    return true;
}

void KZ_RatePrompt::OnRated() {
    ds::PrefsStore::Default().SetInt(keyRateDone, 1);
}

void KZ_RatePrompt::ResetRun() {
    g_happyMoment = false;
    g_askedThisRun = false;
}
