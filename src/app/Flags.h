// Command-line flags of the game.
#pragma once
#include <string>
#include <vector>

namespace ds::app {

struct Flags {
    bool headless = false;
    std::string dataDir;     // --data-dir DIR
    double seconds = -1;     // --seconds S: quit after S s of game time
    bool fast = false;       // --fast: headless frames as fast as the CPU allows
    std::string screenshot;  // --screenshot FILE: written at quit
    std::string device = "desktop";
    std::string lang;
    std::string script;  // --script FILE
    bool bot = false;    // --bot SEED
    unsigned botSeed = 0;
    bool seeded = false;  // --seed N: the game's random draws start from N (replays, scripts)
    unsigned seed = 0;
    std::string assetsDir;  // --assets DIR (default: the build's assets)
    std::string ads;        // --ads fill=0.8,latency=1.5 (the desktop ad sandbox)
    std::string now;        // --now YYYY-MM-DDTHH:MM:SS: the local date and time of the run
    std::string store;      // --store outcome=cancel,latency=2 (the desktop store sandbox)
    // --render-doll RECORD.json OUT.png and --contact-sheet N SEED OUT.png: art tools that draw
    // dolls to pictures and exit.
    std::string renderDollRecord, renderDollOut;
    int contactSheetCount = -1;
    unsigned contactSheetSeed = 0;
    std::string contactSheetOut;
    bool help = false;
    std::vector<std::string> extra;  // flags for later tools (kept for the game's own modes)
};

// Parses argv. Returns false with one line in `error` for an unknown flag or a bad value.
bool ParseFlags(int argc, char** argv, Flags& out, std::string* error);
// The --help text.
std::string Usage();

}  // namespace ds::app
