/*
 * Turns the command line into a Flags value in one pass from left to right, and builds the help
 * text. A flag either sets a switch or takes the arguments after it through the need lambda, which
 * moves the loop index so that a value is not read as a flag itself. Parsing stops at the first
 * bad flag or value. Fields filled before that point keep their new values, so the result is only
 * complete after a true return. When a flag is repeated, the last value wins.
 */
#include "app/Flags.h"

#include <cmath>
#include <cstdlib>

#include "BuildInfo.h"
#include "app/GameClock.h"

namespace ds::app {

namespace {
// A finite decimal number and nothing else ("nan", "inf" and "1e309" are refused).
bool ParseDouble(const std::string& s, double& out) {
    // strtod leaves end at the first character it could not read, so "12x" stops at the x and is
    // refused. An empty string also leaves end at the closing zero, which is why it has its own
    // test. out is written even when the answer is false.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(out);
}

// A seed: a whole number that fits an unsigned int.
bool ParseSeed(const std::string& s, unsigned& out) {
    double d;
    // The range is tested before the cast because converting a double that does not fit an
    // unsigned is undefined. A double holds every 32-bit whole number exactly, so comparing with
    // floor is reliable: 7.5 is refused, 1e3 gives 1000.
    if (!ParseDouble(s, d) || d < 0 || d > 4294967295.0 || d != std::floor(d)) return false;
    out = static_cast<unsigned>(d);
    return true;
}
}  // namespace

bool ParseFlags(int argc, char** argv, Flags& f, std::string* error) {
    auto need = [&](int& i, const std::string& flag, std::string& value) {
        // The next argument is taken as it stands, even when it begins with dashes. error may be
        // null, so each message is guarded.
        if (i + 1 >= argc) {
            if (error) *error = flag + " needs a value (see --help)";
            return false;
        }
        value = argv[++i];
        return true;
    };
    // A flag whose value is a seed: a whole number that fits 32 bits.
    auto seedFlag = [&](int& i, const std::string& flag, const char* what, unsigned& out) {
        std::string value;
        // need has already written its own message here, so it must not be replaced by the one
        // below.
        if (!need(i, flag, value)) return false;
        if (ParseSeed(value, out)) return true;
        if (error) *error = flag + " wants " + what + " from 0 to 4294967295, got '" + value + "'";
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        if (a == "--headless") {
            f.headless = true;
        } else if (a == "--fast") {
            f.fast = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad flag later on the line still makes the whole
            // call fail.
            f.help = true;
        } else if (a == "--data-dir") {
            if (!need(i, a, f.dataDir)) return false;
            if (f.dataDir.empty()) {
                // An empty folder would quietly mean the player's own data folder.
                if (error) *error = "--data-dir wants a folder, got an empty name";
                return false;
            }
        } else if (a == "--seconds") {
            if (!need(i, a, v)) return false;
            // Negative values are refused, so the default of -1 can only mean that the flag was
            // not given; 0 is a valid value.
            if (!ParseDouble(v, f.seconds) || f.seconds < 0) {
                if (error) *error = "--seconds wants a number of seconds, got '" + v + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!need(i, a, f.screenshot)) return false;
        } else if (a == "--device") {
            if (!need(i, a, f.device)) return false;
            if (f.device != "phone" && f.device != "tablet" && f.device != "notch" &&
                f.device != "desktop") {
                if (error)
                    *error = "--device is phone, tablet, notch or desktop, got '" + f.device + "'";
                return false;
            }
        } else if (a == "--lang") {
            if (!need(i, a, f.lang)) return false;
            // Only the length is checked, 2 to 8 characters; whether the language is known is not
            // decided here.
            if (f.lang.size() < 2 || f.lang.size() > 8) {
                if (error)
                    *error = "--lang wants a language code like 'en' or 'vi', got '" + f.lang + "'";
                return false;
            }
        } else if (a == "--script") {
            if (!need(i, a, f.script)) return false;
        } else if (a == "--bot") {
            if (!seedFlag(i, a, "a whole seed", f.botSeed)) return false;
            // A separate switch is needed because 0 is a valid seed and also the default of
            // botSeed.
            f.bot = true;
        } else if (a == "--seed") {
            if (!seedFlag(i, a, "a whole number", f.seed)) return false;
            f.seeded = true;
        } else if (a == "--ads") {
            if (!need(i, a, f.ads)) return false;
        } else if (a == "--now") {
            if (!need(i, a, f.now)) return false;
            // The parsed time is dropped: this only turns a bad value down early, and f.now keeps
            // the text.
            std::time_t t;
            if (!ParseLocalTime(f.now, t)) {
                if (error)
                    *error =
                        "--now wants a local time like 2026-12-24T09:30:00, got '" + f.now + "'";
                return false;
            }
        } else if (a == "--store") {
            if (!need(i, a, f.store)) return false;
        } else if (a == "--render-doll") {
            // The order matters, since each call moves i on by one: the record is read first, then
            // the picture.
            if (!need(i, a, f.renderDollRecord) || !need(i, a, f.renderDollOut)) return false;
        } else if (a == "--contact-sheet") {
            std::string n, seed;
            double dn;
            if (!need(i, a, n) || !need(i, a, seed) || !need(i, a, f.contactSheetOut)) return false;
            if (!ParseDouble(n, dn) || dn < 0 || dn > 200 || !ParseSeed(seed, f.contactSheetSeed)) {
                if (error)
                    *error =
                        "--contact-sheet wants N (0-200), a whole SEED (0-4294967295) and OUT.png";
                return false;
            }
            // Set last, after all three values have passed. A count of 0 is allowed and can be
            // told from the default of -1.
            f.contactSheetCount = static_cast<int>(dn);
        } else if (a == "--assets") {
            if (!need(i, a, f.assetsDir)) return false;
        } else {
            // A plain word without dashes also ends up here, since no positional arguments are
            // accepted.
            if (error) *error = "unknown flag '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

std::string Usage() {
    std::string exe = build::kExecutable;
    // The leading std::string makes the pluses join strings instead of pointers. The list below is
    // kept by hand, so a flag added to ParseFlags needs a line here too.
    return std::string(build::kProductName) + " " + build::kVersion + "\n" + "usage: " + exe +
           " [flags]\n"
           "  --headless          run without a display (software renderer, manual clock)\n"
           "  --fast              headless: 60 frames per simulated second, as fast as possible\n"
           "  --seconds S         quit after S seconds of game time\n"
           "  --screenshot FILE   write a PNG of the last frame at quit\n"
           "  --data-dir DIR      keep preferences and files in DIR (cache in DIR/cache)\n"
           "  --device NAME       phone (1080x2340, 400 dpi), tablet (1536x2048, 264 dpi),\n"
           "                      notch (phone with a top inset) or desktop (the window)\n"
           "  --lang xx           device language (en, vi, ru, ko, zh, ja, ...)\n"
           "  --script FILE       run a UI automation script (see README)\n"
           "  --bot SEED          tap and drag random tappable views (a soak run)\n"
           "  --seed N            start the game's random draws from N (a run replays alike)\n"
           "  --assets DIR        packaged assets folder (default: the build's)\n"
           "  --ads SETTINGS      ad sandbox: "
           "fill=0..1,latency=S,countdown=S,autoclose=0|1,seed=N\n"
           "  --now YYYY-MM-DDTHH:MM:SS   the local date and time the run starts at\n"
           "  --store SETTINGS    store sandbox: outcome=ok|cancel|fail|deferred,latency=S\n"
           "  --render-doll RECORD.json OUT.png    draw one saved doll record and exit\n"
           "  --contact-sheet N SEED OUT.png       draw the default doll and N random looks and "
           "exit\n"
           "  --help              this text\n";
}

}  // namespace ds::app
