// A label: UTF-8 text in a font at a size and colour, aligned in the rect, wrapped at the rect's
// width, with fallback fonts for scripts the main face lacks (Vietnamese, Cyrillic, CJK).
// Rendered once per (string, font, size, wrap width) and cached by the renderer.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"

namespace ds {

enum class FontStyle { Regular, Medium, Bold };
// Which face leads the fallback chain: the rounded main face, or Noto Sans first for Vietnamese
// (its stacked diacritics sit better in one face than mixed across two).
enum class FontFamily { Main, Vietnamese };
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public GraphicT<Text> {
public:
    Text() { raycastTarget_ = false; }
    const std::string& text() const { return text_; }
    // Invalid UTF-8 is shown with replacement characters, never passed on.
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s);
    FontStyle fontStyle() const { return style_; }
    void SetFontStyle(FontStyle s);
    FontFamily fontFamily() const { return family_; }
    void SetFontFamily(FontFamily f);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void SetWrap(bool w);
    // Shrinks the size (down to minSize) until the text fits the rect.
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool b, int minSize = 20);
    // A soft drop shadow under the glyphs (buttons use plum at 35 %).
    bool shadow = false;
    Color shadowColor = Color::Hex(0x5B3A5E, 0.35f);
    Vec2 shadowOffset{0, -4};
    // Size the text needs at the current font size (canvas units), wrapped at `maxWidth` if > 0.
    Vec2 PreferredSize(float maxWidth = 0) const;

    void Draw(RenderContext& ctx) override;
    // Runs the wake hook (the game's localisation takes its labels there).
    void Awake() override;
    // Called once for every label when it first wakes; empty by default.
    static std::function<void(Text&)>& onAwake();
    // The player's text size (1, 1.25, 1.5): every label is drawn that much larger, shrinking
    // back toward its own size where the larger text would not fit its rect. Changing it
    // redraws every label.
    static float textScale();
    static void SetTextScale(float scale);
    // The size bestFit settles on for a rect of `size` canvas units at `pixelsPerUnit` (the font
    // size itself without bestFit). Cached until the text, rect or settings change.
    int FittedSize(Vec2 size, float pixelsPerUnit);

private:
    // Pixels per canvas unit of the canvas above (the screen scale), for measuring.
    float MeasureScale() const;
    std::string text_;
    int fontSize_ = 40;
    FontStyle style_ = FontStyle::Medium;
    FontFamily family_ = FontFamily::Main;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool wrap_ = true;
    bool bestFit_ = false;
    int minSize_ = 20;
    // Last bestFit answer and what it was computed for.
    struct FitCache {
        std::string text;
        Vec2 size{-1, -1};
        float scale = 0;
        int fontSize = 0, minSize = 0, style = 0, family = 0;
        bool wrap = false;
        int result = 0;
    } fit_;
};

}  // namespace ds
