// paint_stroke: a 500-sample stroke with the largest brush (120 px) on the 1024 x 1024 page, drawn
// as the canvas draws it during a gesture (one flush per touch sample, the worst case: one sample
// per frame), with the undo tiles, the texture's dirty rectangle and the stroke bookkeeping;
// against the floor: the same curves (midpoint quadratics, round caps and joins, one cairo_stroke
// per sample) drawn straight on a bare cairo image surface.
// paint_save: writing the page as a JPEG and its 440 x 440 thumbnail as a PNG through the kit
// (temporary files renamed into place); against the floor: the same pixels encoded straight to
// their files with IMG_SaveJPG and IMG_SavePNG after the same cairo downscale.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "platform/core/Math.h"
#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintPage.h"
#include "support/BenchRatio.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSamples = 500;
constexpr int kSize = ds::PaintPage::kSize;

std::vector<ds::Vec2> StrokeSamples() {
    std::vector<ds::Vec2> pts;
    for (int i = 0; i < kSamples; ++i) {
        float t = static_cast<float>(i) / (kSamples - 1);
        pts.push_back({60 + 900 * t, 512 + 300 * std::sin(t * 6.28318f * 2)});
    }
    return pts;
}

ds::LineConfig BigBrush() {
    ds::LineConfig line;
    line.brush = ds::Brush{"brush", ds::BrushKind::Round, 120};
    line.Scale = 1.0f;
    line.color = ds::Color::Hex(0xFF5FA2);
    return line;
}

void BM_PaintStroke(benchmark::State& state) {
    ds::PaintPage page;
    auto pts = StrokeSamples();
    ds::LineConfig line = BigBrush();
    for (auto _ : state) {
        page.BeginStroke(pts[0], line);
        page.Flush();
        for (size_t i = 1; i < pts.size(); ++i) {
            page.StrokeTo(pts[i]);
            page.Flush();
        }
        page.EndStroke();
        state.PauseTiming();
        page.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintStroke)->Unit(benchmark::kMillisecond);

void BM_PaintStrokeFloor(benchmark::State& state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 120);
    auto pts = StrokeSamples();
    auto mid = [](ds::Vec2 a, ds::Vec2 b) { return ds::Vec2{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    for (auto _ : state) {
        ds::Vec2 tail = pts[0];
        cairo_set_source_rgb(cr, 1, 0.37, 0.64);
        cairo_move_to(cr, tail.x, tail.y);
        cairo_line_to(cr, tail.x, tail.y);
        cairo_stroke(cr);
        for (size_t k = 1; k < pts.size(); ++k) {
            ds::Vec2 to = mid(pts[k - 1], pts[k]);
            ds::Vec2 ctrl = k == 1 ? mid(pts[0], to) : pts[k - 1];
            cairo_move_to(cr, tail.x, tail.y);
            cairo_curve_to(cr, tail.x + (ctrl.x - tail.x) * 2 / 3,
                           tail.y + (ctrl.y - tail.y) * 2 / 3, to.x + (ctrl.x - to.x) * 2 / 3,
                           to.y + (ctrl.y - to.y) * 2 / 3, to.x, to.y);
            cairo_stroke(cr);
            tail = to;
        }
        cairo_move_to(cr, tail.x, tail.y);
        cairo_line_to(cr, pts.back().x, pts.back().y);
        cairo_stroke(cr);
        state.PauseTiming();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        state.ResumeTiming();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_PaintStrokeFloor)->Unit(benchmark::kMillisecond);

// A page with some painting on it, so the encoders have real content.
void PaintSomething(ds::PaintPage& page) {
    auto pts = StrokeSamples();
    ds::LineConfig line = BigBrush();
    page.BeginStroke(pts[0], line);
    for (size_t i = 1; i < pts.size(); i += 5) page.StrokeTo(pts[i]);
    page.EndStroke();
    line.color = ds::Color::Hex(0x9B7BFF);
    line.brush.kind = ds::BrushKind::Fill;
    page.Fill({5, 5}, line);
}

fs::path BenchDir() {
    fs::path d = fs::temp_directory_path() / "ds_bench_paint";
    fs::create_directories(d);
    return d;
}

void BM_PaintSave(benchmark::State& state) {
    ds::PaintPage page;
    PaintSomething(page);
    fs::path dir = BenchDir();
    for (auto _ : state) {
        if (!ds::PaintKit::SavePage(page, dir / "page0.jpg", dir / "page0.png"))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PaintSave)->Unit(benchmark::kMillisecond);

void BM_PaintSaveFloor(benchmark::State& state) {
    ds::PaintPage page;
    PaintSomething(page);
    fs::path dir = BenchDir();
    std::string jpg = (dir / "floor0.jpg").string(), png = (dir / "floor0.png").string();
    auto* words = const_cast<uint32_t*>(page.pixels());
    for (auto _ : state) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(words, kSize, kSize, 32, kSize * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        IMG_SaveJPG(s, jpg.c_str(), ds::PaintKit::kJpegQuality);
        SDL_FreeSurface(s);
        cairo_surface_t* src = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(words), CAIRO_FORMAT_ARGB32, kSize, kSize, kSize * 4);
        cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 440, 440);
        cairo_t* cr = cairo_create(t);
        cairo_scale(cr, 440.0 / kSize, 440.0 / kSize);
        cairo_set_source_surface(cr, src, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(t);
        SDL_Surface* th = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(t), 440, 440, 32, cairo_image_surface_get_stride(t),
            SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(th, png.c_str());
        SDL_FreeSurface(th);
        cairo_surface_destroy(t);
        cairo_surface_destroy(src);
    }
}
BENCHMARK(BM_PaintSaveFloor)->Unit(benchmark::kMillisecond);

const bool kRatios = [] {
    ds::bench::AddRatio("paint_stroke", "BM_PaintStroke", "BM_PaintStrokeFloor");
    ds::bench::AddRatio("paint_save", "BM_PaintSave", "BM_PaintSaveFloor");
    return true;
}();

}  // namespace
