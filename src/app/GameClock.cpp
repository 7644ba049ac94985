#include "app/GameClock.h"

#include <cmath>
#include <cstdio>

#include "core/KZ_Utilities.h"
#include "platform/core/Time.h"

namespace ds::app {

bool ParseLocalTime(const std::string& text, std::time_t& out) {
    int y, mo, d, h, mi, s;
    char tail;
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
        6)
        return false;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    std::tm asked = tm;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    // mktime quietly rolls 30 February into March: a field that moved was not a real date. The
    // hour may move by one when the moment falls into a daylight-saving gap; that is accepted.
    if (tm.tm_year != asked.tm_year || tm.tm_mon != asked.tm_mon || tm.tm_mday != asked.tm_mday ||
        tm.tm_min != asked.tm_min || tm.tm_sec != asked.tm_sec || h > 23)
        return false;
    out = t;
    return true;
}

void SetGameNow(std::time_t at) {
    double anchor = Time::unscaledTime();
    KZ_Utilities::SetClockForTests([at, anchor] {
        return at + static_cast<std::time_t>(std::floor(Time::unscaledTime() - anchor));
    });
}

void ResetGameNow() {
    KZ_Utilities::SetClockForTests(nullptr);
}

}  // namespace ds::app
