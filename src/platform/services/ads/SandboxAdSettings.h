// How the desktop ad sandbox behaves: the share of loads that succeed, how long a load takes,
// how long a test ad runs, whether it closes by itself. Set from ads.json in the data folder,
// then from the command line (`--ads fill=0.8,latency=1.5`); later sources win per key.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace ds {

struct SandboxAdSettings {
    double fill = 1;         // 0..1: chance that a load succeeds
    double latency = 1;      // seconds of unscaled game time before a load answers
    double countdown = 5;    // seconds a full-screen test ad runs (rewarded: until it pays)
    bool autoClose = false;  // close a full-screen test ad by itself once its countdown ends
    uint32_t seed = 0;       // 0: a new draw each run; otherwise the fill draws repeat

    // The file the sandbox reads: ads.json in the data folder.
    static std::filesystem::path DefaultFile();
};

// Applies "key=value,key=value" (keys fill, latency, countdown, autoclose, seed) to `out`.
// Returns false with one line in `err` on an unknown key or a bad value; `out` is then left as
// it was.
bool ParseAdsFlag(const std::string& text, SandboxAdSettings& out, std::string* err);

// Applies the keys of a JSON object text ({"fill": 0.8, "latency": 1.5, ...}) to `out`. Same
// rules as ParseAdsFlag.
bool ParseAdsJson(const std::string& text, SandboxAdSettings& out, std::string* err);

// Reads `file` into `out` when it exists. A missing file is fine (true, nothing changed); a file
// that does not parse leaves `out` as it was, writes one console line and returns false.
bool LoadAdsFile(const std::filesystem::path& file, SandboxAdSettings& out);

}  // namespace ds
