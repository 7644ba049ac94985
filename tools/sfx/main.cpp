// ds_sfx: synthesises the game's sound effects and music loops into a folder, with the index
// file sounds.json the sound manager's clip lists are built from.
//
//   ds_sfx --out <dir> [--verbose]
//
// Output is deterministic. Every sound is measured after rendering and the build fails when one
// clips, carries a DC offset, starts or ends with a jump (a click), or does not loop cleanly.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Effects.h"
#include "Music.h"
#include "Wav.h"

namespace {

// One sound's result, passed from its worker to main. A non-empty error marks it as failed at
// whichever stage set it.
struct Rendered {
    std::string name, file, moment;
    bool music = false;
    sfx::Buffer buffer;
    sfx::WaveStats stats;
    std::string error;
};

// Padding the index to two digits keeps files in index order when sorted by name: index 3 and
// "pop" give sfx_03_pop.wav.
std::string EffectFile(size_t index, std::string_view name) {
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "sfx_%02zu_", index);
    return prefix + std::string(name) + ".wav";
}

// Escapes only quotes and backslashes; other characters pass through unchanged, so names and
// moments must not contain control characters.
std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The reason a finished sound is not fit to ship, or empty when it is.
std::string Verify(const Rendered& r) {
    // Needs the stats from Measure already filled in. The checks run in order and the first that
    // fails supplies the message.
    const sfx::WaveStats& st = r.stats;
    char why[160] = {};
    if (r.buffer.s.empty()) {
        std::snprintf(why, sizeof why, "rendered no samples");
    } else if (st.peakDb > -0.5) {
        // The limit of -0.5 dBFS is a peak of about 0.944 of full scale.
        std::snprintf(why, sizeof why, "peak %.2f dBFS is too close to clipping", st.peakDb);
    } else if (std::fabs(st.dc) > 0.002) {
        std::snprintf(why, sizeof why, "DC offset %.4f", st.dc);
    } else if (!r.music && (std::fabs(st.first) > 0.002 || std::fabs(st.last) > 0.002)) {
        // Applies to effects only, since they start from and return to silence; 0.002 is about 66
        // steps of 16-bit audio. A loop may end on any level as long as it joins its own start.
        std::snprintf(why, sizeof why, "edges %.4f / %.4f are not silent", st.first, st.last);
    } else if (r.music && st.loopJump > std::max(0.01, 2.0 * st.stepP999)) {
        // The jump at the wrap is compared with the steps the track already contains: with a
        // 99.9th percentile step of 0.03, up to 0.06 passes. The 0.01 floor keeps very smooth
        // tracks from failing over a tiny step.
        std::snprintf(why, sizeof why, "loop point jumps by %.4f (typical step %.4f)", st.loopJump,
                      st.stepP999);
    }
    return why;
}

bool WriteIndex(const std::vector<Rendered>& all, const std::filesystem::path& dir,
                std::string& error) {
    std::string json = "{\n  \"format\": {\"bits\": 16, \"channels\": 1, \"effectRate\": " +
                       std::to_string(sfx::kEffectRate) +
                       ", \"musicRate\": " + std::to_string(sfx::kMusicRate) + "},\n";
    // One pass per kind, each numbering from zero. Because the list keeps launch order, these
    // indices match the numbers in the file names.
    for (bool music : {false, true}) {
        json += music ? "  \"music\": [\n" : "  \"effects\": [\n";
        size_t index = 0;
        bool first = true;
        for (const Rendered& r : all) {
            if (r.music != music) continue;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f", r.buffer.Seconds());
            // The separator goes before every entry but the first, so no trailing comma breaks the
            // JSON.
            json += first ? "" : ",\n";
            json += "    {\"index\": " + std::to_string(index++) +
                    ", \"name\": " + JsonString(r.name) + ", \"file\": " + JsonString(r.file) +
                    ", \"seconds\": " + seconds + (music ? ", \"loop\": true" : "") +
                    ", \"moment\": " + JsonString(r.moment) + "}";
            first = false;
        }
        json += music ? "\n  ]\n" : "\n  ],\n";
    }
    json += "}\n";
    // Written under a temporary name and renamed, so a failed write leaves an existing index
    // untouched.
    std::filesystem::path temp = dir / "sounds.json.tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << json;
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, dir / "sounds.json", ec);
    if (ec) error = "cannot write " + (dir / "sounds.json").string() + ": " + ec.message();
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path dir;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An --out with no value after it falls through to the usage message. Bad arguments exit
        // with 2, failures during the work with 1.
        if (arg == "--out" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--verbose") {
            verbose = true;
        } else {
            std::fprintf(stderr, "usage: ds_sfx --out <dir> [--verbose]\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: ds_sfx --out <dir> [--verbose]\n");
        return 2;
    }
    std::error_code ec;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "ds_sfx: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    // Each sound has its own seed, so rendering them side by side changes no byte.
    std::vector<std::future<Rendered>> jobs;
    const auto effects = sfx::Effects();
    for (size_t i = 0; i < effects.size(); ++i) {
        // The async policy starts each job at once instead of deferring it to get(). The recipe
        // list is captured by reference and must outlive the jobs; the index is copied because the
        // loop goes on changing it.
        jobs.push_back(std::async(std::launch::async, [&effects, i] {
            const sfx::EffectRecipe& e = effects[i];
            Rendered r;
            r.name = e.name;
            r.file = EffectFile(i, e.name);
            r.moment = e.moment;
            r.buffer = sfx::RenderEffect(e);
            return r;
        }));
    }
    const auto tracks = sfx::MusicTracks();
    for (size_t i = 0; i < tracks.size(); ++i) {
        jobs.push_back(std::async(std::launch::async, [&tracks, i] {
            const sfx::MusicRecipe& m = tracks[i];
            Rendered r;
            r.name = m.name;
            r.file = "music_" + std::to_string(i) + "_" + r.name + ".wav";
            r.moment = m.moment;
            r.music = true;
            // The renderer reports a broken score through r.error, which travels back with the
            // result.
            r.buffer = m.render(r.error);
            return r;
        }));
    }

    std::vector<Rendered> all;
    int failures = 0;
    size_t bytes = 0;
    // Results are collected in launch order, not finishing order, so the index and messages come
    // out the same on every run. Measuring and writing happen here, on the main thread.
    for (auto& job : jobs) {
        Rendered r = job.get();
        // A render error skips the checks; otherwise Verify would replace the real cause with
        // "rendered no samples".
        if (r.error.empty()) {
            r.stats = sfx::Measure(r.buffer);
            r.error = Verify(r);
        }
        // Only a sound that passed is written. WriteWav16 puts its reason in r.error, so the test
        // below catches failed writes as well.
        if (r.error.empty() && !sfx::WriteWav16(r.buffer, (dir / r.file).string(), r.error)) {
            r.error = "write failed: " + r.error;
        }
        if (!r.error.empty()) {
            std::fprintf(stderr, "ds_sfx: %s: %s\n", r.file.c_str(), r.error.c_str());
            // Counts and carries on, so one run reports every bad sound instead of stopping at the
            // first.
            ++failures;
        } else {
            // Header plus two bytes a sample, the same size WriteWav16 produces.
            bytes += 44 + r.buffer.s.size() * 2;
            if (verbose) {
                std::printf(
                    "%-28s %7.3f s %8zu B  peak %6.2f dB  rms %6.2f dB  dc %+.5f"
                    "  ends %+.4f %+.4f\n",
                    r.file.c_str(), r.buffer.Seconds(), 44 + r.buffer.s.size() * 2, r.stats.peakDb,
                    r.stats.rmsDb, r.stats.dc, r.stats.first, r.stats.last);
            }
        }
        all.push_back(std::move(r));
    }
    // The index is written only when every sound succeeded, so a new one never lists a failed
    // sound. WAV files already written by this run stay in the folder.
    if (failures > 0) return 1;
    std::string error;
    if (!WriteIndex(all, dir, error)) {
        std::fprintf(stderr, "ds_sfx: %s\n", error.c_str());
        return 1;
    }
    // Covers rendering, checking and writing, as the clock started before the first job was
    // launched.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("ds_sfx: %zu effects and %zu music tracks (%.1f MB) in %s, %.2f s\n",
                effects.size(), tracks.size(), bytes / 1e6, dir.c_str(), seconds);
    return 0;
}
