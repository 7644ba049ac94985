// Runs rsvg-convert over many SVGs at once, one child process per picture, up to `jobs` at a time.
// Each result lands in a content-addressed cache so unchanged pictures are never rasterised twice.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ds::atlas {

struct RasterJob {
    std::string svgPath;    // source, used in error lines
    std::string cachePath;  // where the PNG goes (written via a temporary file, then renamed)
};

// Runs `rsvg` (a path or a name looked up in PATH) at `scale` for every job, `jobs` processes at
// a time. On the first failure waits for the running ones, then writes one line naming the SVG
// to `error` and returns false. Costs one process per job; the parent only waits.
bool RasterizeAll(const std::vector<RasterJob>& list, const std::string& rsvg, float scale,
                  int jobs, std::string* error);

// 64-bit FNV-1a of the bytes, used to key the raster cache (with the scale mixed in by the caller).
uint64_t HashBytes(std::string_view bytes, uint64_t seed = 1469598103934665603ull);

}  // namespace ds::atlas
