// Text: every script the game is translated into draws with real glyphs, wrapping and fitting
// behave, bad bytes are contained, and the fonts report what is missing.
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/TextLayout.h"
#include "platform/render/Utf8.h"
#include "support/RenderFixture.h"

using namespace ds;
using ds::test::PixelAt;
using ds::test::Rgba;

namespace {

// Bounding box of the pixels that differ from the background (x0 > x1 when none do).
struct Ink {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, count = 0;
    bool any() const { return count > 0; }
};
Ink FindInk(const ImageRGBA& img, Rgba background) {
    Ink ink;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            if (!ds::test::Near(PixelAt(img, x, y), background, 40)) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
                ++ink.count;
            }
    return ink;
}

class TextTest : public ::testing::Test {
  protected:
    ds::test::RenderFixture fx;
    Text* AddText(const std::string& s, Rect r, int size = 60) {
        View* v = fx.AddView(r, nullptr, "Label");
        auto* t = v->AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetColor(Color(0, 0, 0));
        return t;
    }
};

}  // namespace

TEST_F(TextTest, EveryScriptRendersWithRealGlyphs) {
    ASSERT_TRUE(Fonts::ready());
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"latin", "Hello, dolls!"},    {"vietnamese", "Tiếng Việt"}, {"cyrillic", "Привет"},
        {"korean", "안녕하세요"},      {"chinese", "你好"},          {"japanese", "こんにちは"},
        {"emoji in a name", "Mia🌸💖⭐"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> cps;
        Utf8::Decode(c.text, cps);
        for (FontStyle style : {FontStyle::Regular, FontStyle::Medium, FontStyle::Bold})
            for (uint32_t cp : cps)
                EXPECT_TRUE(Fonts::HasGlyph(cp, style)) << "U+" << std::hex << cp;
        TextLayout lay = TextLayout::Make(c.text, FontStyle::Bold, 40, 0);
        EXPECT_EQ(lay.missingGlyphs, 0);
        EXPECT_GT(lay.width, 40);
        EXPECT_GE(lay.height, 40);
        EXPECT_EQ(lay.lines.size(), 1u);

        const TextRenderer::Block& b =
            fx.renderer().text().Get(c.text, FontStyle::Medium, 40, 0, 1);
        EXPECT_NE(b.texture, nullptr);
        EXPECT_EQ(b.missingGlyphs, 0);
        EXPECT_EQ(b.width, TextLayout::Make(c.text, FontStyle::Medium, 40, 0).width);
    }
}

TEST_F(TextTest, ScriptsBeyondLatinUseTheFallbackFaces) {
    EXPECT_EQ(Fonts::FaceFor('A', FontStyle::Bold), 0);
    EXPECT_EQ(Fonts::FaceFor(0x4F60, FontStyle::Bold), 2);     // 你
    EXPECT_EQ(Fonts::FaceFor(0xC548, FontStyle::Bold), 2);     // 안
    EXPECT_GE(Fonts::FaceFor(0x041F, FontStyle::Regular), 0);  // П
    EXPECT_NE(Fonts::FileOf(FontStyle::Bold, 2).find("CJK"), std::string::npos);
}

TEST_F(TextTest, DrawnLabelShowsInkInsideItsRectInItsColour) {
    Text* t = AddText("Doll Studio", {40, 800, 1000, 200}, 80);
    ImageRGBA img = fx.Frame();
    Ink ink = FindInk(img, ds::test::ToRgba(Color::Hex(0xFFF6EC)));
    ASSERT_TRUE(ink.any());
    // The rect is x 10..260, y 230..280 in pixels (y down).
    EXPECT_GE(ink.x0, 10);
    EXPECT_LE(ink.x1, 260);
    EXPECT_GE(ink.y0, 228);
    EXPECT_LE(ink.y1, 282);
    // Centred: the ink's middle is near the rect's middle.
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 135, 6);
    // The darkest pixel is the text colour (glyph cores are fully covered).
    int darkest = 255 * 3;
    for (int y = ink.y0; y <= ink.y1; ++y)
        for (int x = ink.x0; x <= ink.x1; ++x) {
            Rgba p = PixelAt(img, x, y);
            darkest = std::min(darkest, p.r + p.g + p.b);
        }
    EXPECT_LT(darkest, 60);
    // Recolouring reuses the same rendered block.
    size_t blocks = fx.renderer().text().count();
    t->SetColor(Color(1, 0, 0));
    fx.Frame();
    EXPECT_EQ(fx.renderer().text().count(), blocks);
}

TEST_F(TextTest, AlignmentMovesTheInk) {
    Text* t = AddText("Hi", {40, 800, 1000, 200}, 80);
    t->SetAlignment(TextAnchor::MiddleLeft);
    Ink left = FindInk(fx.Frame(), ds::test::ToRgba(Color::Hex(0xFFF6EC)));
    t->SetAlignment(TextAnchor::MiddleRight);
    Ink right = FindInk(fx.Frame(), ds::test::ToRgba(Color::Hex(0xFFF6EC)));
    ASSERT_TRUE(left.any() && right.any());
    EXPECT_LT(left.x0, 20);
    EXPECT_GT(right.x1, 250);
}

TEST_F(TextTest, WrappingAddsLinesAndKeepsThemInsideTheWidth) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"spaces", "Dress your doll for the big fashion battle tonight"},
        {"cjk without spaces", "今日はとても楽しいファッションバトルの日です"},
        {"one long word", "Supercalifragilisticexpialidocious"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* t = AddText(c.text, {0, 0, 300, 100}, 40);
        Vec2 one = t->PreferredSize();
        Vec2 wrapped = t->PreferredSize(300);
        EXPECT_GT(wrapped.y, one.y * 1.5f);
        EXPECT_LE(wrapped.x, 300 + 8);
        EXPECT_GT(one.x, 300);
    }
    // Explicit line breaks count too, and a lone newline is an empty line.
    TextLayout lay = TextLayout::Make("a\n\nb", FontStyle::Regular, 20, 0);
    EXPECT_EQ(lay.lines.size(), 3u);
}

TEST_F(TextTest, BestFitShrinksUntilTheTextFits) {
    Text* t = AddText("A rather long label that cannot fit at full size", {0, 0, 400, 120}, 80);
    t->SetBestFit(true, 12);
    int fitted = t->FittedSize({400, 120}, fx.scale());
    EXPECT_LT(fitted, 80);
    EXPECT_GE(fitted, 12);
    t->SetFontSize(fitted);
    t->SetBestFit(false);
    Vec2 need = t->PreferredSize(400);
    EXPECT_LE(need.y, 120 + 1);
    // Text that already fits keeps its size.
    Text* small = AddText("OK", {0, 0, 400, 120}, 40);
    small->SetBestFit(true);
    EXPECT_EQ(small->FittedSize({400, 120}, fx.scale()), 40);
}

TEST_F(TextTest, LongWordsOfOtherLanguagesShrinkWholeInsteadOfBreakingOrSpilling) {
    // A word wider than the label is cut only when nothing else can be done.
    EXPECT_GT(TextLayout::Make("Wiederherstellen", FontStyle::Bold, 40, 120).brokenWords, 0);
    EXPECT_EQ(TextLayout::Make("Mehr Spiele heute", FontStyle::Bold, 40, 120).brokenWords, 0);
    EXPECT_EQ(TextLayout::Make("今日はとても楽しい日です", FontStyle::Bold, 40, 120).brokenWords,
              0);
    // A Korean word is cut only when it is wider than the line by itself.
    EXPECT_EQ(TextLayout::Make("새 옷을 입어요", FontStyle::Bold, 40, 200).brokenWords, 0);
    TextLayout longKorean = TextLayout::Make("크리스마스트리장식", FontStyle::Bold, 40, 200);
    EXPECT_GT(longKorean.brokenWords, 0);
    EXPECT_GT(longKorean.lines.size(), 1u);
    // A number keeps its counter on its line.
    TextLayout counted = TextLayout::Make("限定ドール2体", FontStyle::Bold, 40, 0);
    int whole = counted.width;
    for (int wrap = whole - 4; wrap > whole / 2; wrap -= 4) {
        TextLayout lay = TextLayout::Make("限定ドール2体", FontStyle::Bold, 40, wrap);
        ASSERT_GE(lay.runs.size(), 1u);
        for (const TextLayout::Line& line : lay.lines)
            if (line.runCount > 0)
                EXPECT_NE(lay.runs[line.firstRun].utf8.rfind("体", 0), 0u) << wrap;
    }
    struct Case {
        const char* text;
        Rect rect;
        int size, minSize;
    } cases[] = {
        {"Wiederherstellen", {0, 0, 240, 120}, 48, 28},  // two lines would fit, cut in the middle
        {"Сохранить", {0, 0, 134, 122}, 48, 28},         // does not fit even at its floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = AddText(c.text, c.rect, c.size);
        t->SetBestFit(true, c.minSize);
        int fitted = t->FittedSize(c.rect.size(), fx.scale());
        int px = std::max(1, static_cast<int>(std::lround(fitted * fx.scale())));
        int wrapPx = static_cast<int>(std::floor(c.rect.w * px / fitted + 0.5f));
        TextLayout lay = TextLayout::Make(c.text, FontStyle::Medium, px, wrapPx);
        EXPECT_EQ(lay.brokenWords, 0) << "fitted at " << fitted;
        EXPECT_LE(lay.width * static_cast<float>(fitted) / px, c.rect.w + 1);
    }
}

// Japanese and Chinese wrap between characters, but a katakana word or a Latin word stays whole
// and no line starts with closing punctuation or a small kana (nor, in French, with the "!" set
// after a space). Korean wraps at its spaces only: every word stays whole. Every width from one
// line down to the widest whole word is tried.
TEST_F(TextTest, CjkLinesBreakBetweenWordsAndKeepPunctuationOnTheirLine) {
    struct Case {
        const char* text;
        std::vector<std::string> whole;  // must never be split across lines
    } cases[] = {
        {"新しいトップスとワンピースを選んでね！", {"トップス", "ワンピース", "ね！"}},
        {"「すてき」ってみんなが言ったよ。きょうもがんばろう。",
         {"「す", "き」っ", "よ。", "う。"}},
        {"ショッピングでチョコレートケーキを買った", {"ショッピング", "チョコレートケーキ"}},
        {"今日はABC123のドールで、写真をとろう", {"ABC123の", "ドール", "で、"}},
        {"选择你喜欢的衣服，然后拍照。再来一次！", {"服，", "照。", "次！"}},
        {"广告（1/3）看完就能得到新衣服", {"（1/3）"}},
        {"Bravo, tu as gagné ! On rejoue ?", {"gagné !", "rejoue ?"}},
        {"새 옷을 골라서 친구에게 보여 주세요!",
         {"새", "옷을", "골라서", "친구에게", "보여", "주세요!"}},
        {"동영상을 보고 새 앞머리 잠금 해제 (1/3)",
         {"동영상을", "보고", "앞머리", "잠금", "해제", "(1/3)"}},
    };
    const std::string noStart[] = {"!",  "?",  "、", "。", "，", "！", "？", "」", "）",
                                   "ゃ", "ゅ", "ょ", "っ", "ッ", "ー", "ャ", "ュ", "ョ"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int widest = 0;
        for (const std::string& w : c.whole)
            widest = std::max(widest, TextLayout::Make(w, FontStyle::Bold, 40, 0).width);
        const int full = TextLayout::Make(c.text, FontStyle::Bold, 40, 0).width;
        ASSERT_GT(full, widest * 2);
        for (int wrap = full - 2; wrap > widest + 4; wrap -= 3) {
            TextLayout lay = TextLayout::Make(c.text, FontStyle::Bold, 40, wrap);
            EXPECT_EQ(lay.missingGlyphs, 0);
            ASSERT_EQ(lay.brokenWords, 0) << wrap;
            std::vector<std::string> lines;
            for (const TextLayout::Line& line : lay.lines) {
                std::string s;
                for (size_t r = 0; r < line.runCount; ++r) s += lay.runs[line.firstRun + r].utf8;
                EXPECT_LE(line.width, wrap + 2) << s;
                lines.push_back(s);
            }
            std::string joined;
            for (const std::string& s : lines) joined += (joined.empty() ? "" : "\n") + s;
            // Only the spaces where a line was broken may go.
            auto unspaced = [](std::string s) {
                s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
                return s;
            };
            std::string flat;
            for (const std::string& s : lines) flat += s;
            ASSERT_EQ(unspaced(flat), unspaced(c.text)) << "characters lost at " << wrap;
            for (const std::string& w : c.whole)
                EXPECT_NE(joined.find(w), std::string::npos) << w << " split at " << wrap << ":\n"
                                                             << joined;
            for (size_t l = 1; l < lines.size(); ++l)
                for (const std::string& p : noStart)
                    EXPECT_NE(lines[l].rfind(p, 0), 0u)
                        << "line starts with " << p << " at " << wrap << ":\n"
                        << joined;
        }
    }
}

TEST_F(TextTest, InvalidUtf8BecomesReplacementCharacters) {
    const std::string bad[] = {"\xff",         "ab\xc3",           "\xc0\x80",
                               "\xed\xa0\x80", "\xf4\x90\x80\x80", "ok\x80ok"};
    for (const std::string& s : bad) {
        Text* t = AddText(s, {0, 0, 500, 200});
        EXPECT_TRUE(Utf8::IsValid(t->text())) << s;
        EXPECT_NE(t->text().find("\xEF\xBF\xBD"), std::string::npos) << s;
        EXPECT_GT(t->PreferredSize().x, 0) << s;
    }
    fx.Frame();  // draws all of them without tripping the sanitizers
    EXPECT_EQ(Utf8::Sanitize("Tiếng Việt"), "Tiếng Việt");
}

TEST(FontsInit, MissingFontFileIsNamed) {
    auto dir = std::filesystem::temp_directory_path() / "ds_no_fonts_here";
    FontPaths paths;
    paths.quicksandDir = dir.string();
    std::string err;
    EXPECT_FALSE(Fonts::Init(paths, &err));
    EXPECT_FALSE(Fonts::ready());
    EXPECT_NE(err.find((dir / "Quicksand-Regular.ttf").string()), std::string::npos) << err;
    // The real fonts come back for the other tests.
    ASSERT_TRUE(Fonts::Init(&err)) << err;
}
