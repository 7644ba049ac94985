// ds_atlas_pack: build-time tool that turns a folder of SVGs into atlas pages and a JSON index.
// Usage is in README.md; cmake/Art.cmake runs it once per art group.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "AtlasBuilder.h"

namespace {

void Usage() {
    std::fprintf(stderr,
                 "usage: ds_atlas_pack --group NAME --source DIR --out DIR --cache DIR\n"
                 "                     [--scale S] [--max-page N] [--jobs N] [--rsvg PATH]\n");
}

}  // namespace

int main(int argc, char** argv) {
    ds::atlas::AtlasOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a name in last place is an error, even one that isn't
        // known.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "ds_atlas_pack: error: %s needs a value\n", arg.c_str());
            Usage();
            return 2;
        }
        // Taking the value moves i forward too, so the loop advances by a name and value pair.
        std::string value = argv[++i];
        // Stays null for the text options; strtof and strtol point it at the first character they
        // couldn't use.
        char* end = nullptr;
        if (arg == "--group") {
            o.group = value;
        } else if (arg == "--source") {
            o.sourceDir = value;
        } else if (arg == "--out") {
            o.outDir = value;
        } else if (arg == "--cache") {
            o.cacheDir = value;
        } else if (arg == "--rsvg") {
            o.rsvg = value;
        } else if (arg == "--scale") {
            o.scale = std::strtof(value.c_str(), &end);
        } else if (arg == "--max-page") {
            o.maxPage = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else if (arg == "--jobs") {
            o.jobs = static_cast<int>(std::strtol(value.c_str(), &end, 10));
        } else {
            std::fprintf(stderr, "ds_atlas_pack: error: unknown option %s\n", arg.c_str());
            Usage();
            return 2;
        }
        // Text options reach this too but pass, as end is still null. "--jobs 4x" leaves end at
        // the 'x' and the run stops.
        if (end && *end != '\0') {
            std::fprintf(stderr, "ds_atlas_pack: error: %s %s is not a number\n", arg.c_str(),
                         value.c_str());
            return 2;
        }
    }
    // These four must be given and not empty; scale, page size, jobs and rsvg keep what
    // AtlasOptions holds when not passed.
    if (o.group.empty() || o.sourceDir.empty() || o.outDir.empty() || o.cacheDir.empty()) {
        Usage();
        return 2;
    }

    // A steady clock, so a change of the system time during the build can't distort the reported
    // duration.
    auto start = std::chrono::steady_clock::now();
    ds::atlas::AtlasStats stats;
    std::string error;
    // Starts false so that an exception, which skips the assignment, ends in the same error report
    // as a failed build.
    bool ok = false;
    try {
        ok = ds::atlas::BuildAtlas(o, &stats, &error);
    } catch (const std::exception& e) {
        // The builder reports its own faults; this only catches the unexpected (a full disk
        // under std::filesystem, an allocation failure) so the build still gets one line.
        error = e.what();
    }
    if (!ok) {
        std::fprintf(stderr, "ds_atlas_pack: error: %s\n", error.c_str());
        // Exit code 1 means the build failed; 2 means the command line was wrong.
        return 1;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("atlas %s: %d sprites, %d rasterised, pages %s, %.1f MiB as RGBA, %.2f s\n",
                o.group.c_str(), stats.sprites, stats.rasterised,
                stats.pageSizes.empty() ? "none" : stats.pageSizes.c_str(),
                static_cast<double>(stats.pageBytes) / (1024.0 * 1024.0), seconds);
    return 0;
}
