// Runs the real atlas packer (the build's tools/atlas/ds_atlas_pack, with rsvg-convert) on SVG
// fixtures written here, then reads its index with AtlasIndex and its pages with SDL_image.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render/AtlasIndex.h"

// POSIX leaves it to the program to declare this variable. It is handed to posix_spawn so the
// packer runs with the same environment as the test.
extern char** environ;

namespace ds {
namespace {

namespace fs = std::filesystem;

// DS_TEST_BINARY_DIR is a string literal set by the build, joined to the rest of the path at
// compile time.
const char* const kPacker = DS_TEST_BINARY_DIR "/tools/atlas/ds_atlas_pack";

// A status of -1 means the packer never started, and err then holds a note from Pack instead of
// the packer's own output.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string, so a missing index shows up as a parse error
// in ReadIndex.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

// Lets GoogleTest print readable colours on a mismatch. The casts matter because a uint8_t would
// be streamed as a character.
std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "rgba(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a)
              << ")";
}

// Gives a test its own folder holding src, out, cache and the captured output. The usual path is
// WriteSvg, then Pack, then ReadIndex, which loads the pages that PageAt and ExpectDisjoint look
// at.
class AtlasPackTest : public testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel out of each other's
        // folders.
        root_ = fs::temp_directory_path() /
                ("ds_atlas_pack_" + std::to_string(getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "src");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing packer is
        // reported once and by name.
        ASSERT_TRUE(fs::exists(kPacker)) << kPacker << " was not built (target ds_atlas_pack)";
    }
    void TearDown() override {
        for (SDL_Surface* s : pages_) SDL_FreeSurface(s);
        // With an error code the removal reports failure without throwing, so leftover files
        // cannot turn a passing test into a failing one.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The name may hold a folder: "sub/blue_disc" is written to src/sub/blue_disc.svg, and the
    // index is later searched for "sub/blue_disc".
    void WriteSvg(const std::string& name, const std::string& text) {
        fs::path p = root_ / "src" / (name + ".svg");
        fs::create_directories(p.parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the packer starts.
        std::ofstream(p) << text;
    }

    // Runs the packer to its end and returns its exit status and both output streams. The out and
    // cache folders stay in place between calls within a test, which the rebuild test depends on.
    RunResult Pack(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {kPacker,
                                         "--group",
                                         "test",
                                         "--source",
                                         (root_ / "src").string(),
                                         "--out",
                                         (root_ / "out").string(),
                                         "--cache",
                                         (root_ / "cache").string(),
                                         "--jobs",
                                         "4"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of args, so args must not be changed or destroyed
        // before the spawn. The list has to end with a null pointer.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string outPath = (root_ / "stdout.txt").string();
        const std::string errPath = (root_ / "stderr.txt").string();
        // Standard output and error go to files, so the packer cannot block on a full pipe while
        // the test waits for it. O_TRUNC clears what an earlier Pack in the same test left there.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        RunResult r;
        int rc = posix_spawn(&pid, kPacker, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn returns its error number directly. There is no child to wait for here, so
        // status keeps its -1.
        if (rc != 0) {
            r.err = "spawn failed";
            return r;
        }
        int status = 0;
        // The output files are complete only once the packer has ended, so they are read after
        // this wait.
        waitpid(pid, &status, 0);
        // Follows the shell's convention for a process killed by a signal: signal 11 gives 139. A
        // crash thus never looks like the success status 0.
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = Slurp(outPath);
        r.err = Slurp(errPath);
        return r;
    }

    // Parses the packed index and loads its pages into pages_ in index order, so a sprite's page
    // number is also its position there. Call it once per test: a second call would append, and
    // PageAt would go on reading the first set.
    std::optional<AtlasIndex> ReadIndex() {
        std::string error;
        auto index = AtlasIndex::Parse(Slurp(root_ / "out" / "test.json"), "test.json", &error);
        EXPECT_TRUE(index) << error;
        // ASSERT macros need a function returning void, so failures here are recorded with EXPECT
        // and the early return is written out.
        if (!index) return index;
        for (const std::string& page : index->Pages()) {
            SDL_Surface* loaded = IMG_Load((root_ / "out" / page).string().c_str());
            EXPECT_NE(loaded, nullptr) << page << ": " << IMG_GetError();
            if (!loaded) return std::nullopt;
            // RGBA32 fixes the byte order as r, g, b, a on any machine, which PageAt relies on
            // when it reads four bytes.
            pages_.push_back(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
        return index;
    }

    // Coordinates are page pixels with y down from the top row, the same as rectPx. Rows are
    // stepped by pitch, since a surface may pad them beyond width x 4.
    Pixel PageAt(int page, int x, int y) const {
        const SDL_Surface* s = pages_.at(page);
        EXPECT_TRUE(x >= 0 && y >= 0 && x < s->w && y < s->h) << x << "," << y;
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Checks every sprite lies in its page and no two (with their 1-pixel extrusion) overlap.
    void ExpectDisjoint(const AtlasIndex& index) {
        const auto& all = index.Sprites();
        for (size_t i = 0; i < all.size(); ++i) {
            const Rect a = all[i].rectPx;
            Vec2 ps = index.PageSize(all[i].page);
            // The size stated in the index must match the picture that was really written.
            EXPECT_EQ(ps.x, pages_.at(all[i].page)->w);
            EXPECT_EQ(ps.y, pages_.at(all[i].page)->h);
            // The one-pixel extrusion has to fit as well, so a rect starts at 1 or later and ends
            // at least one pixel before the page edge.
            EXPECT_TRUE(a.x >= 1 && a.y >= 1 && a.xMax() + 1 <= ps.x && a.yMax() + 1 <= ps.y)
                << all[i].name << " leaves its page";
            for (size_t j = i + 1; j < all.size(); ++j) {
                if (all[j].page != all[i].page) continue;
                const Rect b = all[j].rectPx;
                // For example, a rect ending at x 31 is grown to 33, so a neighbour in the same
                // rows starting at 32 is reported: their extruded rings would share a pixel
                // column.
                Rect ga{a.x - 2, a.y - 2, a.w + 4, a.h + 4};  // extrusion + extrusion on both sides
                EXPECT_FALSE(ga.Overlaps(b)) << all[i].name << " overlaps " << all[j].name;
            }
        }
    }

    fs::path root_;
    std::vector<SDL_Surface*> pages_;
};

TEST_F(AtlasPackTest, TrimsPacksAndKeepsColours) {
    // A red box off-centre in a larger canvas: trimmed to the box, offset measured from the
    // bottom-left. A blue disc in a subfolder with a pivot. A panel with a border: never trimmed.
    WriteSvg("red_box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="80">
        <rect x="10" y="12" width="30" height="40" fill="#FF0000"/></svg>)");
    WriteSvg("sub/blue_disc", R"(<?xml version="1.0"?>
        <!-- a comment before the root -->
        <svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" data-pivot="0.5 0">
        <circle cx="32" cy="32" r="32" fill="#0000FF"/></svg>)");
    WriteSvg("panel", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"
        data-border="10 12 10 8"><rect x="5" y="5" width="40" height="40" fill="#00FF00"/></svg>)");

    RunResult run = Pack();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("3 rasterised"), std::string::npos) << run.out;
    auto index = ReadIndex();
    ASSERT_TRUE(index);
    EXPECT_FLOAT_EQ(index->Scale(), 1.0f);
    ASSERT_EQ(index->Sprites().size(), 3u);
    ExpectDisjoint(*index);

    const SpriteInfo* red = index->Find("red_box");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->size, Vec2(100, 80));
    EXPECT_EQ(red->rectPx.w, 30);
    EXPECT_EQ(red->rectPx.h, 40);
    // SVG measures y from the top, so the box covers 12 to 52 of 80 and its bottom edge lies 80 -
    // 52 = 28 above the canvas bottom.
    EXPECT_EQ(red->TrimmedRect(), (Rect{10, 80 - 12 - 40, 30, 40}));  // y up from the bottom
    EXPECT_EQ(red->pivot, Vec2(0.5f, 0.5f));
    const Pixel kRed{255, 0, 0, 255};
    EXPECT_EQ(PageAt(red->page, int(red->rectPx.x) + 15, int(red->rectPx.y) + 20), kRed);
    // The extruded ring repeats the edge colour just outside the rect.
    EXPECT_EQ(PageAt(red->page, int(red->rectPx.x) - 1, int(red->rectPx.y) - 1), kRed);
    // xMax and yMax are the first pixel past the rect. With the check above, this covers two
    // opposite corners of the ring.
    EXPECT_EQ(PageAt(red->page, int(red->rectPx.xMax()), int(red->rectPx.yMax())), kRed);

    const SpriteInfo* disc = index->Find("sub/blue_disc");
    ASSERT_NE(disc, nullptr);
    // The disc's SVG has no width or height, so its canvas size comes from the viewBox.
    EXPECT_EQ(disc->size, Vec2(64, 64));
    EXPECT_EQ(disc->pivot, Vec2(0.5f, 0));
    EXPECT_EQ(PageAt(disc->page, int(disc->rectPx.x) + 32, int(disc->rectPx.y) + 32),
              (Pixel{0, 0, 255, 255}));

    const SpriteInfo* panel = index->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->border, (SliceBorder{10, 12, 10, 8}));
    // The green square starts 5 pixels in, yet the rect keeps the full 50 x 50 canvas. The pixel
    // at 2, 2 lies in that transparent margin, and the one at 25, 25 in the green.
    EXPECT_EQ(panel->TrimmedRect(), (Rect{0, 0, 50, 50}));
    EXPECT_EQ(PageAt(panel->page, int(panel->rectPx.x) + 2, int(panel->rectPx.y) + 2).a, 0);
    EXPECT_EQ(PageAt(panel->page, int(panel->rectPx.x) + 25, int(panel->rectPx.y) + 25),
              (Pixel{0, 255, 0, 255}));
}

TEST_F(AtlasPackTest, ScalesRasterButKeepsCanvasSizes) {
    WriteSvg("box", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
        <rect x="100" y="0" width="100" height="50" fill="#FF00FF"/></svg>)");
    RunResult run = Pack({"--scale", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto index = ReadIndex();
    ASSERT_TRUE(index);
    const SpriteInfo* box = index->Find("box");
    ASSERT_NE(box, nullptr);
    // Only the raster shrinks: the 100 x 50 box becomes 50 x 25 pixels, while size and trimmed
    // rect stay in canvas units. The box touches the top of the 100 unit canvas, so its bottom is
    // at 50.
    EXPECT_EQ(box->size, Vec2(200, 100));
    EXPECT_EQ(box->rectPx.w, 50);
    EXPECT_EQ(box->rectPx.h, 25);
    EXPECT_EQ(box->TrimmedRect(), (Rect{100, 50, 100, 50}));
}

TEST_F(AtlasPackTest, SpillsOntoMorePagesWithoutOverlaps) {
    // Forty boxes of assorted sizes, each its own colour, into 128-pixel pages.
    const int count = 40;
    for (int i = 0; i < count; ++i) {
        // Widths run from 8 to 57 and heights from 6 to 49, so any one box fits a 128 pixel page
        // and new pages come from the number of boxes.
        int w = 8 + (i * 37) % 50, h = 6 + (i * 53) % 44;
        char svg[256];
        std::snprintf(svg, sizeof svg,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d'>"
                      "<rect width='%d' height='%d' fill='#%02X%02X%02X'/></svg>",
                      w, h, w, h, i * 6, 255 - i * 6, 100);
        WriteSvg("box_" + std::to_string(i), svg);
    }
    RunResult run = Pack({"--max-page", "128"});
    ASSERT_EQ(run.status, 0) << run.err;
    auto index = ReadIndex();
    ASSERT_TRUE(index);
    ASSERT_EQ(index->Sprites().size(), size_t(count));
    EXPECT_GT(index->Pages().size(), 1u);
    ExpectDisjoint(*index);
    for (int i = 0; i < count; ++i) {
        const SpriteInfo* s = index->Find("box_" + std::to_string(i));
        ASSERT_NE(s, nullptr);
        // The same formula as in the SVG text. The largest i is 39, giving 234 and 21, so neither
        // channel wraps and no two boxes share a colour.
        const Pixel want{uint8_t(i * 6), uint8_t(255 - i * 6), 100, 255};
        // The first and last pixel inside the rect are compared, so a rect that is shifted or
        // belongs to another box is noticed.
        EXPECT_EQ(PageAt(s->page, int(s->rectPx.x), int(s->rectPx.y)), want) << s->name;
        EXPECT_EQ(PageAt(s->page, int(s->rectPx.xMax()) - 1, int(s->rectPx.yMax()) - 1), want)
            << s->name;
    }
}

TEST_F(AtlasPackTest, RebuildRasterisesOnlyChangedPictures) {
    WriteSvg("a",
             "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' "
             "height='10'/></svg>");
    WriteSvg("b",
             "<svg xmlns='http://www.w3.org/2000/svg' width='12' height='12'><rect width='12' "
             "height='12'/></svg>");
    ASSERT_EQ(Pack().status, 0);
    // Nothing was written since the first run, so both pictures must come from the cache.
    RunResult again = Pack();
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.out.find("0 rasterised"), std::string::npos) << again.out;

    WriteSvg("b",
             "<svg xmlns='http://www.w3.org/2000/svg' width='14' height='12'><rect width='14' "
             "height='12'/></svg>");
    RunResult changed = Pack();
    ASSERT_EQ(changed.status, 0) << changed.err;
    EXPECT_NE(changed.out.find("1 rasterised"), std::string::npos) << changed.out;
    auto index = ReadIndex();
    ASSERT_TRUE(index);
    ASSERT_NE(index->Find("b"), nullptr);
    // The new width shows that the index follows the changed picture and does not repeat the
    // earlier entry.
    EXPECT_EQ(index->Find("b")->size, Vec2(14, 12));
}

TEST_F(AtlasPackTest, IdenticalPicturesShareOneRaster) {
    // Placeholder copies of one picture must not race for the same cache entry.
    const char* svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
        "<rect width='20' height='10' fill='#00FFFF'/></svg>";
    for (const char* name : {"copy_a", "copy_b", "more/copy_c"}) WriteSvg(name, svg);
    RunResult run = Pack();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("1 rasterised"), std::string::npos) << run.out;
    auto index = ReadIndex();
    ASSERT_TRUE(index);
    // Sharing the raster does not mean sharing a place: the three names keep separate sprites, and
    // two of them on one rect would be reported here.
    ExpectDisjoint(*index);
    for (const char* name : {"copy_a", "copy_b", "more/copy_c"}) {
        const SpriteInfo* s = index->Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(PageAt(s->page, int(s->rectPx.x) + 5, int(s->rectPx.y) + 5),
                  (Pixel{0, 255, 255, 255}));
    }
}

TEST_F(AtlasPackTest, FailuresNameTheFileOnOneLine) {
    struct Case {
        const char* label;
        const char* svg;
        std::vector<std::string> extra;
        const char* expected;
    };
    // Each case breaks one thing. A border needs four numbers and bad_border gives one; too_big is
    // 300 wide against a page limit of 256.
    const Case cases[] = {
        {"broken_svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect",
         {},
         ""},
        {"not_svg", "<html></html>", {}, "not <svg>"},
        {"bad_border",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' data-border='8'/>",
         {},
         "data-border"},
        {"no_rasteriser",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'/>",
         {"--rsvg", "/nonexistent/rsvg-convert"},
         "cannot run"},
        {"too_big",
         "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='10'><rect width='300' "
         "height='10'/></svg>",
         {"--max-page", "256"},
         "does not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A picture left from the case before could fail the run under the wrong name. The cache
        // goes too, so that no_rasteriser cannot be served from an earlier raster.
        fs::remove_all(root_ / "src");
        fs::remove_all(root_ / "cache");
        WriteSvg(std::string("sub/") + c.label, c.svg);
        RunResult run = Pack(c.extra);
        EXPECT_NE(run.status, 0);
        // Exactly one newline means a single, properly ended line, with no extra output from the
        // rasteriser.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(std::string("sub/") + c.label + ".svg"), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace ds
