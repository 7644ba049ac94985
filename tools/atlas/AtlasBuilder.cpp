#include "AtlasBuilder.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "MaxRectsBin.h"
#include "Rasterizer.h"
#include "RgbaImage.h"
#include "SvgHeader.h"

namespace ds::atlas {
namespace fs = std::filesystem;
namespace {

// Bump when the cached rasters would differ for the same SVG bytes (e.g. other rsvg options).
constexpr const char* kCacheVersion = "raster-v1";

struct Source {
    std::string path;  // as found, for error lines
    std::string name;  // relative path without ".svg", "/" separated
    SvgHeader header;
    std::string cachePath;
    RgbaImage raster;
    PixelRect trim;
    float canvasW = 0, canvasH = 0;  // original size in canvas units
    int rasterW = 0, rasterH = 0;    // original size in pixels at the atlas scale
};

bool ReadFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    *out = ss.str();
    return true;
}

std::string Hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

int JobCount(int requested) {
    if (requested > 0) return requested;
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 4 : static_cast<int>(n);
}

// Runs fn(i) for i in [0, count) on up to `threads` threads.
template <class Fn>
void ParallelFor(size_t count, int threads, Fn fn) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
    int n = std::max(1, std::min<int>(threads, static_cast<int>(count)));
    for (int t = 1; t < n; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

// Canvas values are stored rounded to 1/10000 so the index stays readable and diffs stay small.
double Tidy(double v) {
    return std::round(v * 10000.0) / 10000.0;
}

bool FindSources(const AtlasOptions& o, std::vector<Source>* out, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(o.sourceDir, ec)) {
        *error = o.sourceDir + ": source folder not found";
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(o.sourceDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        Source s;
        s.path = it->path().string();
        fs::path rel = fs::relative(it->path(), o.sourceDir, ec);
        rel.replace_extension();
        s.name = rel.generic_string();
        out->push_back(std::move(s));
    }
    if (ec) {
        *error = o.sourceDir + ": " + ec.message();
        return false;
    }
    std::sort(out->begin(), out->end(),
              [](const Source& a, const Source& b) { return a.name < b.name; });
    return true;
}

bool WriteText(const std::string& path, const std::string& text, std::string* error) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            *error = tmp + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        *error = path + ": " + ec.message();
        return false;
    }
    return true;
}

// Removes pages of this group numbered `firstStale` or higher, left over from a larger build.
void RemoveStalePages(const AtlasOptions& o, int firstStale) {
    std::error_code ec;
    const std::string prefix = o.group + "_";
    std::vector<fs::path> doomed;  // removed after the scan: a directory must not change under it
    for (const auto& entry : fs::directory_iterator(o.outDir, ec)) {
        std::string file = entry.path().filename().string();
        if (file.size() <= prefix.size() + 4 || file.compare(0, prefix.size(), prefix) != 0 ||
            file.substr(file.size() - 4) != ".png")
            continue;
        std::string_view digits(file);
        digits = digits.substr(prefix.size(), digits.size() - prefix.size() - 4);
        int number = 0;
        auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (digits.empty() || err != std::errc() || end != digits.data() + digits.size()) continue;
        if (number >= firstStale) doomed.push_back(entry.path());
    }
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

// Drops cached rasters no SVG of this build uses any more, so the cache tracks the sources.
void PruneCache(const AtlasOptions& o, const std::vector<Source>& sources) {
    std::set<std::string> keep;
    for (const Source& s : sources) keep.insert(fs::path(s.cachePath).filename().string());
    std::error_code ec;
    std::vector<fs::path> doomed;
    for (const auto& entry : fs::directory_iterator(o.cacheDir, ec))
        if (!keep.count(entry.path().filename().string())) doomed.push_back(entry.path());
    for (const fs::path& p : doomed) fs::remove(p, ec);
}

}  // namespace

bool BuildAtlas(const AtlasOptions& o, AtlasStats* stats, std::string* error) {
    *stats = AtlasStats{};
    if (o.group.empty() || o.scale <= 0 || o.maxPage < 16) {
        *error = "bad options: need a group, a positive scale and a page size of at least 16";
        return false;
    }
    std::vector<Source> sources;
    if (!FindSources(o, &sources, error)) return false;

    std::error_code ec;
    fs::create_directories(o.cacheDir, ec);
    if (ec) {
        *error = o.cacheDir + ": " + ec.message();
        return false;
    }
    fs::create_directories(o.outDir, ec);
    if (ec) {
        *error = o.outDir + ": " + ec.message();
        return false;
    }

    char scaleKey[64];
    std::snprintf(scaleKey, sizeof scaleKey, "%s|%.6g|", kCacheVersion,
                  static_cast<double>(o.scale));
    std::vector<RasterJob> jobs;
    std::set<std::string> queued;
    for (Source& s : sources) {
        std::string bytes;
        if (!ReadFile(s.path, &bytes)) {
            *error = s.path + ": cannot read";
            return false;
        }
        std::string why;
        if (!ReadSvgHeader(bytes, &s.header, &why)) {
            *error = s.path + ": " + why;
            return false;
        }
        s.cachePath =
            (fs::path(o.cacheDir) / (Hex64(HashBytes(bytes, HashBytes(scaleKey))) + ".png"))
                .string();
        // Identical pictures share one raster, so each cache entry is written by one process.
        if (!fs::exists(s.cachePath, ec) && queued.insert(s.cachePath).second)
            jobs.push_back({s.path, s.cachePath});
    }
    const int threads = JobCount(o.jobs);
    if (!RasterizeAll(jobs, o.rsvg, o.scale, threads, error)) return false;
    stats->rasterised = static_cast<int>(jobs.size());

    // Decoding and trimming are independent per picture; the pixel scans dominate for large art.
    if (!InitImageIo(error)) return false;
    std::vector<std::string> loadErrors(sources.size());
    ParallelFor(sources.size(), threads, [&](size_t i) {
        Source& s = sources[i];
        std::string why;
        if (!LoadPng(s.cachePath, &s.raster, &why)) {
            loadErrors[i] = s.path + ": cached raster " + s.cachePath + " unreadable: " + why;
            return;
        }
        s.rasterW = s.raster.w;
        s.rasterH = s.raster.h;
        s.canvasW = s.header.HasSize() ? s.header.width : s.raster.w / o.scale;
        s.canvasH = s.header.HasSize() ? s.header.height : s.raster.h / o.scale;
        // Nine-slice sprites keep their full box: the borders are measured from its edges.
        s.trim =
            s.header.HasBorder() ? PixelRect{0, 0, s.raster.w, s.raster.h} : OpaqueBounds(s.raster);
        if (s.trim.w == 0) s.trim = {0, 0, 1, 1};  // a blank picture keeps one clear pixel
    });
    for (const std::string& e : loadErrors) {
        if (!e.empty()) {
            *error = e;
            return false;
        }
    }

    const int pad = o.padding, ext = o.extrude;
    std::vector<PackItem> items;
    for (const Source& s : sources) {
        if (s.trim.w + 2 * ext > o.maxPage || s.trim.h + 2 * ext > o.maxPage) {
            *error = s.path + ": " + std::to_string(s.trim.w) + "x" + std::to_string(s.trim.h) +
                     " pixels after trimming does not fit a " + std::to_string(o.maxPage) + " page";
            return false;
        }
        items.push_back({s.trim.w + 2 * ext + pad, s.trim.h + 2 * ext + pad});
    }
    // The bin is one padding wider than the page so the last box's trailing gap may hang over.
    PackResult packed = PackPages(items, o.maxPage + pad, o.maxPage + pad);

    std::vector<RgbaImage> pages;
    for (const PackResult::PageSize& p : packed.pages)
        pages.emplace_back(std::max(1, p.w - pad), std::max(1, p.h - pad));
    for (size_t i = 0; i < sources.size(); ++i) {
        const auto& pl = packed.placements[i];
        BlitExtruded(sources[i].raster, sources[i].trim, &pages[pl.page], pl.box.x + ext,
                     pl.box.y + ext, ext);
        sources[i].raster = RgbaImage{};  // the raster is in the page now; free it early
    }

    nlohmann::ordered_json index;
    index["scale"] = o.scale;
    index["pages"] = nlohmann::json::array();
    index["pageSizes"] = nlohmann::json::array();
    std::vector<std::string> pageFiles;
    for (size_t p = 0; p < pages.size(); ++p) {
        pageFiles.push_back(o.group + "_" + std::to_string(p) + ".png");
        index["pages"].push_back(pageFiles.back());
        index["pageSizes"].push_back({{"w", pages[p].w}, {"h", pages[p].h}});
        stats->pageBytes += static_cast<uint64_t>(pages[p].w) * pages[p].h * 4;
        if (!stats->pageSizes.empty()) stats->pageSizes += " ";
        stats->pageSizes += std::to_string(pages[p].w) + "x" + std::to_string(pages[p].h);
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < sources.size(); ++i) {
        const Source& s = sources[i];
        const auto& pl = packed.placements[i];
        // Canvas units per raster pixel, per axis: rsvg-convert rounds the raster size up, so
        // this is not exactly 1 / scale for sizes that do not divide evenly.
        const double fx = double(s.canvasW) / s.rasterW;
        const double fy = double(s.canvasH) / s.rasterH;
        nlohmann::ordered_json e;
        e["name"] = s.name;
        e["page"] = pl.page;
        e["rect"] = {
            {"x", pl.box.x + ext}, {"y", pl.box.y + ext}, {"w", s.trim.w}, {"h", s.trim.h}};
        e["pivot"] = {{"x", s.header.pivotX}, {"y", s.header.pivotY}};
        e["size"] = {{"w", Tidy(s.canvasW)}, {"h", Tidy(s.canvasH)}};
        e["offset"] = {{"x", Tidy(s.trim.x * fx)},
                       {"y", Tidy((s.rasterH - s.trim.y - s.trim.h) * fy)}};
        e["trimmedSize"] = {{"w", Tidy(s.trim.w * fx)}, {"h", Tidy(s.trim.h * fy)}};
        e["border"] = {{"l", s.header.border[0]},
                       {"b", s.header.border[1]},
                       {"r", s.header.border[2]},
                       {"t", s.header.border[3]}};
        list.push_back(std::move(e));
    }

    std::vector<std::string> saveErrors(pages.size());
    ParallelFor(pages.size(), threads, [&](size_t p) {
        std::string why;
        std::string path = (fs::path(o.outDir) / pageFiles[p]).string();
        if (!SavePng(path, pages[p], &why)) saveErrors[p] = path + ": " + why;
    });
    for (const std::string& e : saveErrors) {
        if (!e.empty()) {
            *error = e;
            return false;
        }
    }
    // One sprite per line: small, and a changed picture shows as a one-line diff.
    std::string text = index.dump();
    text.pop_back();  // reopen the object to append the sprite list
    text += ",\n\"sprites\":[";
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ",\n " : "\n ") + list[i].dump();
    text += "\n]}\n";
    if (!WriteText((fs::path(o.outDir) / (o.group + ".json")).string(), text, error)) return false;
    RemoveStalePages(o, static_cast<int>(pages.size()));
    PruneCache(o, sources);

    stats->sprites = static_cast<int>(sources.size());
    stats->pages = static_cast<int>(pages.size());
    return true;
}

}  // namespace ds::atlas
