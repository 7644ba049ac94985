// The painting kit: page files and their names, strokes and fills, undo and redo within the
// memory bound, and what a broken page file does.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/io/Paths.h"
#include "platform/paint/PaintKit.h"
#include "platform/paint/PaintOutline.h"
#include "platform/paint/PaintPage.h"

using namespace ds;
namespace fs = std::filesystem;

namespace {

// Exercises PaintPage directly, without a view or input, along with the PaintKit functions that
// name, write and open page files. The helpers build an outline, a brush setting and a complete
// stroke; tests then compare pixels and history counts. A stroke goes through BeginStroke,
// StrokeTo, Flush and EndStroke, or CancelStroke to take it back, while a fill is a single call
// that returns whether it painted. The file tests go through the disk and allow for JPEG loss,
// whereas undo and redo must match bit for bit.
constexpr int N = PaintPage::kSize;

uint32_t Rgb(const PaintPage& p, int x, int y) {
    return p.PixelAt(x, y) & 0xFFFFFFu;
}

// A ring outline: a circle of radius 300 around the page centre, 10 pixels thick, and a line
// across its middle; the inside splits into an upper and a lower half.
std::shared_ptr<PaintOutline> RingOutline() {
    ImageRGBA img;
    img.w = img.h = N;
    // Starts fully transparent; the loop sets alpha alone, so the outline's lines are opaque
    // black.
    img.pixels.assign(static_cast<size_t>(N) * N * 4, 0);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float d = std::hypot(x - 512.0f, y - 512.0f);
            // The ring covers distances between 295 and 305 from the centre, and the bar covers
            // rows 508 to 516 inside it. Test points such as (512, 400) and (512, 700) lie well
            // clear of both.
            bool line = std::abs(d - 300) < 5 || (std::abs(y - 512) < 5 && d < 300);
            if (line) img.pixels[(static_cast<size_t>(y) * N + x) * 4 + 3] = 255;
        }
    return PaintOutline::FromImage(std::move(img), "ring");
}

LineConfig Line(BrushKind kind, uint32_t rgb, float scale = 1.0f) {
    LineConfig l;
    l.brush.kind = kind;
    // The painted width is this times Scale: 0.25 gives 30 pixels, 0.5 gives 60.
    l.brush.width = 120;
    l.Scale = scale;
    l.color = Color::Hex(rgb);
    return l;
}

// Paints a straight stroke in equal steps, flushing after each sample as a frame would. The last
// sample has i equal to samples, so the stroke ends exactly on the target, and EndStroke turns the
// whole of it into one undo step.
void Stroke(PaintPage& page, const LineConfig& line, Vec2 from, Vec2 to, int samples) {
    page.BeginStroke(from, line);
    for (int i = 1; i <= samples; ++i) {
        page.StrokeTo(Vec2::Lerp(from, to, static_cast<float>(i) / samples));
        page.Flush();
    }
    page.EndStroke();
}

}  // namespace

TEST(PaintKitPaths, PageAndThumbnailNamesFollowTheDesignAndPage) {
    struct Case {
        const char* id;
        int page;
        const char* jpg;
        const char* png;
    } cases[] = {{"dress_a", 3, "Saves/dress_a3.jpg", "icons/dress_a3.png"},
                 {"dress_a", 0, "Saves/dress_a0.jpg", "icons/dress_a0.png"},
                 {"gown", 12, "Saves/gown12.jpg", "icons/gown12.png"}};
    for (const Case& c : cases) {
        // The page number follows the id with no separator or padding, so "gown" and 12 give
        // gown12. The second field of the config does not show up in the name.
        PageConfig cfg{c.id, "PaintDressOutline/" + std::string(c.id)};
        EXPECT_EQ(PaintKit::SavePath(cfg, c.page), Paths::DataDir() / c.jpg) << c.id << c.page;
        EXPECT_EQ(PaintKit::IconPath(cfg, c.page), Paths::DataDir() / c.png) << c.id << c.page;
        EXPECT_TRUE(PaintKit::IsInsideSaves(PaintKit::SavePath(cfg, c.page)));
    }
    // The selected page comes from the game when it says so.
    PaintKit::selectedPageHook() = [](const PageConfig&) { return 4; };
    // Without a page argument SavePath asks the hook, hence the 4 in the name.
    EXPECT_EQ(PaintKit::SavePath(PageConfig{"dress_b", "x/dress_b"}).filename(), "dress_b4.jpg");
    // The hook is shared by the whole program; left in place it would change the page number for
    // later tests.
    PaintKit::selectedPageHook() = nullptr;
    // Paths a record could carry that are not pages of this game.
    for (const fs::path& bad : {fs::path("/etc/passwd"), Paths::DataDir() / "prefs.db",
                                PaintKit::SavesDir() / ".." / "prefs.db", fs::path("")})
        EXPECT_FALSE(PaintKit::IsInsideSaves(bad)) << bad;
}

TEST(PaintKitPage, StrokesAreSmoothAndGaplessAtSpeed) {
    PaintPage page;
    // Three far-apart samples (a fast swipe): everything along the way is painted.
    LineConfig red = Line(BrushKind::Round, 0xFF0000, 0.25f);  // 30 px wide
    page.BeginStroke({100, 100}, red);
    page.StrokeTo({500, 120});
    page.StrokeTo({900, 140});
    page.Flush();
    EXPECT_EQ(Rgb(page, 100, 100), 0xFF0000u) << "the dot under the finger shows at once";
    page.EndStroke();
    for (int x = 100; x <= 900; x += 10) {
        // Follows the line from (100, 100) to (900, 140): x = 500 gives y = 120. Integer division
        // drops less than a pixel, well within the 15-pixel half width of the brush.
        int y = 100 + (x - 100) * 40 / 800;
        EXPECT_EQ(Rgb(page, x, y), 0xFF0000u) << x;
    }
    EXPECT_EQ(Rgb(page, 500, 300), 0xFFFFFFu);
    EXPECT_TRUE(page.history().HasCurrentStep());
    EXPECT_EQ(page.history().steps(), 1);

    // The eraser paints paper; a stroke taken back by a pinch leaves no trace.
    Stroke(page, Line(BrushKind::Eraser, 0, 0.25f), {500, 60}, {500, 180}, 4);
    // The eraser stroke runs down through the red one and crosses it at (500, 120), so white here
    // means the red was painted over.
    EXPECT_EQ(Rgb(page, 500, 120), 0xFFFFFFu);
    page.BeginStroke({700, 700}, red);
    page.StrokeTo({800, 800});
    page.Flush();
    // Flush has already put the stroke on the page, so cancelling must restore pixels and not
    // merely drop pending samples.
    page.CancelStroke();
    EXPECT_EQ(Rgb(page, 750, 750), 0xFFFFFFu);
    // The red stroke and the eraser stroke count; the cancelled one does not.
    EXPECT_EQ(page.history().steps(), 2);
}

TEST(PaintKitPage, FillsStopAtTheOutlineAndTexturesPaintTheirPixels) {
    PaintPage page;
    page.SetOutline(RingOutline());
    EXPECT_TRUE(page.Fill({512, 400}, Line(BrushKind::Fill, 0x00FF00)));  // upper half
    EXPECT_EQ(Rgb(page, 512, 300), 0x00FF00u);
    EXPECT_EQ(Rgb(page, 512, 600), 0xFFFFFFu) << "the line across stops the fill";
    EXPECT_EQ(Rgb(page, 100, 100), 0xFFFFFFu) << "the ring stops the fill";
    EXPECT_FALSE(page.Fill({512, 512}, Line(BrushKind::Fill, 0x0000FF))) << "on a line: nothing";
    EXPECT_FALSE(page.Fill({512, 300}, Line(BrushKind::Fill, 0x00FF00))) << "same colour: no step";
    // The two refused fills returned false and left no step behind.
    EXPECT_EQ(page.history().steps(), 1);

    // A two-colour checker texture as the source of a fill.
    ImageRGBA tex;
    tex.w = tex.h = 8;
    tex.pixels.resize(8 * 8 * 4);
    for (int i = 0; i < 64; ++i) {
        // Four-pixel cells: a pixel is dark when just one of its column and row is below 4, so
        // texel (0, 0) is light and (4, 0) is dark.
        bool dark = ((i % 8) < 4) != ((i / 8) < 4);
        uint8_t* p = &tex.pixels[static_cast<size_t>(i) * 4];
        p[0] = dark ? 40 : 250, p[1] = dark ? 20 : 200, p[2] = dark ? 90 : 10, p[3] = 255;
    }
    LineConfig textured = Line(BrushKind::Fill, 0);
    textured.texture = PaintTexture::FromImage(tex, "checker");
    ASSERT_TRUE(page.Fill({512, 700}, textured));
    // The texture is laid out from the page origin, not from the tapped point. Both 512 and 704
    // are multiples of 8, which gives texel (0, 0), a light one. Counted from the tap at (512,
    // 700) it would be row 4, a dark one.
    EXPECT_EQ(Rgb(page, 512, 704), 0xFAC80Au);      // light cell
    EXPECT_EQ(Rgb(page, 512 + 4, 704), 0x28145Au);  // dark cell
}

TEST(PaintKitPage, UndoAndRedoWalkStrokesAndFillsExactly) {
    PaintPage page;
    page.SetOutline(RingOutline());
    std::vector<std::vector<uint32_t>> states;
    // Copies the whole page with all 32 bits of each pixel, so a difference in the top byte fails
    // the comparison as well.
    auto snap = [&] { return std::vector<uint32_t>(page.pixels(), page.pixels() + N * N); };
    states.push_back(snap());
    Stroke(page, Line(BrushKind::Round, 0xFF0000), {200, 300}, {800, 350}, 40);
    states.push_back(snap());
    page.Fill({512, 700}, Line(BrushKind::Fill, 0x3366FF));
    states.push_back(snap());
    Stroke(page, Line(BrushKind::Round, 0xFFCC00, 0.5f), {300, 800}, {700, 200}, 25);
    states.push_back(snap());

    // states[0] is the blank page and states[3] the finished one, so three undos pass through 2, 1
    // and 0, and the fourth must return false.
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(page.Undo());
        EXPECT_TRUE(snap() == states[static_cast<size_t>(i)]) << "undo to state " << i;
    }
    EXPECT_FALSE(page.Undo());
    EXPECT_FALSE(page.history().HasCurrentStep());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(page.Redo());
        EXPECT_TRUE(snap() == states[static_cast<size_t>(i)]) << "redo to state " << i;
    }
    EXPECT_FALSE(page.history().HasRedoStep());
    // A new step after an undo forgets the undone one.
    page.Undo();
    Stroke(page, Line(BrushKind::Round, 0x00AA00), {100, 900}, {900, 900}, 10);
    EXPECT_FALSE(page.history().HasRedoStep());
    // The undo leaves two steps and the new stroke makes three; the undone step is gone from both
    // directions.
    EXPECT_EQ(page.history().steps(), 3);
}

TEST(PaintKitPage, HistoryKeepsThirtyStepsWithinItsBudgetAndForgetsTheOldestBeyond) {
    PaintPage page;
    page.SetOutline(RingOutline());
    // Thirty-six big steps: strokes with the largest brush across the page, and fills of both
    // halves and of the whole outside.
    const uint32_t colours[] = {0xFF5FA2, 0x9B7BFF, 0xCDF3E4, 0xFFC53D, 0x5B3A5E, 0xD3ECFF};
    for (int i = 0; i < 36; ++i) {
        // Tools repeat every 3 steps and colours every 6, so fills at the same point alternate
        // between two colours: at (512, 700) entries 1 and 4, at (20, 20) entries 2 and 5. A fill
        // in the colour already there makes no step, and the count of 36 would fall short.
        uint32_t c = colours[i % 6];
        if (i % 3 == 0) {
            Stroke(page, Line(BrushKind::Round, c), {40.0f, 40.0f + i * 25},
                   {980.0f, 980.0f - i * 25}, 60);
        } else {
            Vec2 at = i % 3 == 1 ? Vec2{512, 700} : Vec2{20, 20};
            page.Fill(at, Line(BrushKind::Fill, c));
        }
    }
    EXPECT_EQ(page.history().steps(), 36);
    EXPECT_LE(page.history().bytes(), PaintPage::kHistoryBudget);
    // Undoing to the end shows that all 36 steps are really held and usable, not merely counted.
    int undone = 0;
    while (page.Undo()) ++undone;
    EXPECT_EQ(undone, 36);

    // Busy pixels (noise) cost their full size: the budget makes the oldest steps go.
    PaintPage busy;
    ImageRGBA noise;
    noise.w = noise.h = 256;
    noise.pixels.resize(256 * 256 * 4);
    // A fixed seed makes the noise repeat from run to run.
    std::mt19937 rng(7);
    for (auto& b : noise.pixels) b = static_cast<uint8_t>(rng());
    for (size_t i = 3; i < noise.pixels.size(); i += 4) noise.pixels[i] = 255;
    LineConfig glitter = Line(BrushKind::Fill, 0);
    for (int i = 0; i < 48; ++i) {
        glitter.texture = PaintTexture::FromImage(noise, "noise");
        std::shuffle(noise.pixels.begin(), noise.pixels.end(), rng);
        // The shuffle mixes bytes across channels, so alpha has to be made opaque again before the
        // next texture is built.
        for (size_t k = 3; k < noise.pixels.size(); k += 4) noise.pixels[k] = 255;
        busy.Fill({10, 10}, glitter);
    }
    EXPECT_LE(busy.history().bytes(), PaintPage::kHistoryBudget) << busy.history().steps();
    EXPECT_LT(busy.history().steps(), 48) << busy.history().bytes();
    // The budget has to push out some of the 48 fills, yet at least ten must stay available to the
    // player.
    EXPECT_GE(busy.history().steps(), 10);
}

TEST(PaintKitFiles, ASavedPageReadsBackAsPaintedWithItsThumbnail) {
    PaintPage page;
    page.SetOutline(RingOutline());
    page.Fill({512, 400}, Line(BrushKind::Fill, 0xFF5FA2));
    Stroke(page, Line(BrushKind::Round, 0x9B7BFF, 0.5f), {100, 900}, {900, 800}, 30);
    PageConfig cfg{"dress_a", "PaintDressOutline/dress_a"};
    fs::path jpg = PaintKit::SavePath(cfg, 3), png = PaintKit::IconPath(cfg, 3);
    std::string err;
    ASSERT_TRUE(PaintKit::SavePage(page, jpg, png, &err)) << err;
    // After a successful save the temporary file beside the page must be gone.
    EXPECT_FALSE(fs::exists(jpg.string() + ".tmp"));

    PaintPage back;
    PaintKit::OpenPage(back, jpg);
    double total = 0;
    int worst = 0;
    for (int i = 0; i < N * N; ++i) {
        uint32_t a = page.pixels()[i], b = back.pixels()[i];
        // Shifts of 0, 8 and 16 compare the three colour channels and leave out the top byte.
        for (int s = 0; s < 24; s += 8) {
            int d = std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF));
            total += d;
            worst = std::max(worst, d);
        }
    }
    // Two limits work together: the mean catches a shift over the whole page, while the looser
    // worst case allows for sharp edges.
    EXPECT_LT(total / (N * N * 3.0), 2.0) << "mean difference per channel";
    EXPECT_LT(worst, 96) << "JPEG ringing stays near edges";
    // Opening a page is not a change to it, so nothing is waiting to be saved.
    EXPECT_FALSE(back.dirty());

    auto icon = PaintKit::ReadPicture(png, &err);
    ASSERT_TRUE(icon) << err;
    EXPECT_EQ(icon->w, 440);
    EXPECT_EQ(icon->h, 440);
    // Finds the thumbnail pixel for page point (512, 400): row 440 * 400 / 1024 = 171, column 220.
    // It lies inside the filled half, away from the ring and the bar.
    const uint8_t* mid = &icon->pixels[(static_cast<size_t>(440 * 400 / 1024) * 440 + 220) * 4];
    EXPECT_NEAR(mid[0], 0xFF, 3);
    EXPECT_NEAR(mid[1], 0x5F, 3);
}

TEST(PaintKitFiles, BrokenPageFilesOpenABlankPageAndFailedWritesKeepTheOldFile) {
    PaintPage painted;
    painted.Fill({10, 10}, Line(BrushKind::Fill, 0x123456));
    fs::path good = PaintKit::SavesDir() / "good0.jpg";
    ASSERT_TRUE(PaintKit::SavePage(painted, good, PaintKit::SavesDir() / "good0.png"));
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    struct Case {
        const char* name;
        // The contents are half of a real JPEG, plain text, nothing at all, and a valid PNG
        // signature followed by garbage. The explicit length 8 takes exactly the signature's
        // bytes.
        std::string content;
    } cases[] = {{"truncated0.jpg", bytes.substr(0, bytes.size() / 2)},
                 {"text0.jpg", "not a picture at all"},
                 {"empty0.jpg", ""},
                 {"pngcut0.jpg", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage"}};
    for (const Case& c : cases) {
        fs::path p = PaintKit::SavesDir() / c.name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before OpenPage reads them.
        std::ofstream(p, std::ios::binary) << c.content;
        PaintPage page;
        // Paints red first, so that white afterwards proves OpenPage cleared the page and did not
        // simply leave it alone when the file failed.
        page.Fill({10, 10}, Line(BrushKind::Fill, 0xFF0000));
        PaintKit::OpenPage(page, p);
        EXPECT_EQ(Rgb(page, 10, 10), 0xFFFFFFu) << c.name;
        EXPECT_FALSE(page.history().HasCurrentStep()) << c.name;
    }
    for (const char* odd : {"missing0.jpg", "folder0.jpg"}) {
        // A folder with a page's name exists but cannot be read as a file; it must behave like a
        // missing page.
        if (std::string(odd) == "folder0.jpg") fs::create_directories(PaintKit::SavesDir() / odd);
        PaintPage page;
        page.Fill({10, 10}, Line(BrushKind::Fill, 0xFF0000));
        PaintKit::OpenPage(page, PaintKit::SavesDir() / odd);
        EXPECT_EQ(Rgb(page, 10, 10), 0xFFFFFFu) << odd;
    }
    // A write that cannot finish (its temporary file cannot be made) keeps the earlier page.
    fs::create_directories(good.string() + ".tmp");
    PaintPage other;
    // One step off white, since a fill in the paper's own colour would paint nothing.
    other.Fill({10, 10}, Line(BrushKind::Fill, 0xFFFFFF - 1));
    std::string err;
    EXPECT_FALSE(PaintKit::WriteJpeg(other.pixels(), N, N, good, &err));
    EXPECT_FALSE(err.empty());
    PaintPage back;
    PaintKit::OpenPage(back, good);
    // Red is still about 0x12 from the first save; had the failed write gone through, it would be
    // near 0xFF.
    EXPECT_NEAR(static_cast<int>(Rgb(back, 10, 10) >> 16), 0x12, 4);
    fs::remove_all(good.string() + ".tmp");
}
