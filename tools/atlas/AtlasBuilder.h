// The whole atlas build for one group: find the SVGs, rasterise what the cache lacks, trim, pack,
// write the page PNGs and the JSON index that src/platform/render/AtlasIndex reads.
#pragma once
#include <cstdint>
#include <string>

namespace ds::atlas {

struct AtlasOptions {
    std::string group;      // names the outputs: <group>.json, <group>_<n>.png
    std::string sourceDir;  // searched recursively for *.svg
    std::string outDir;     // receives the index and the pages
    std::string cacheDir;   // per-SVG rasters, keyed by content hash and scale
    std::string rsvg = "rsvg-convert";
    float scale = 1;     // pixels per canvas unit
    int maxPage = 2048;  // largest page side in pixels
    int jobs = 0;        // rasteriser processes at once; 0 = one per core
    int padding = 2;     // clear pixels between neighbouring sprites
    int extrude = 1;     // edge pixels repeated around each sprite
};

struct AtlasStats {
    int sprites = 0;
    int pages = 0;
    int rasterised = 0;      // SVGs that were not in the cache
    uint64_t pageBytes = 0;  // sum of page w * h * 4: the texture memory the group needs
    std::string pageSizes;   // "2048x2048 1024x512" for the summary line
};

// Builds the atlas; on failure writes one line naming the file at fault and returns false, leaving
// any previous outputs in place. Cost: one rsvg-convert run per changed SVG (in parallel), then a
// PNG encode per page.
bool BuildAtlas(const AtlasOptions& options, AtlasStats* stats, std::string* error);

}  // namespace ds::atlas
