// Rasterises text blocks into textures and keeps them: one texture per (string, style, pixel
// size, wrap width, horizontal alignment). Glyphs are white; the colour comes from the vertex
// colour at draw time, so a colour change or a fade never re-renders. Blocks not drawn for a
// while are dropped once the cache passes its memory budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ds {

class TextRenderer {
  public:
    struct Block {
        SDL_Texture* texture = nullptr;  // null for text with nothing to draw
        int width = 0, height = 0;       // pixels
        int lines = 0;
        int missingGlyphs = 0;
        uint64_t lastUsed = 0;
    };

    explicit TextRenderer(SDL_Renderer* r) : sdl_(r) {}
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The block for these parameters, rendered on first request (cost: layout + one
    // TTF_RenderUTF8_Blended per font run); later requests are one hash lookup.
    // hAlign: 0 left, 1 centre, 2 right (lines inside the block).
    const Block& Get(std::string_view text, FontStyle style, int px, int wrapPx, int hAlign,
                     FontFamily family = FontFamily::Main);
    // The parameters a cached block of `texture` was rendered with; false when none has it.
    bool Describe(const SDL_Texture* texture, std::string* text, FontStyle* style, int* px,
                  int* wrapPx, int* hAlign) const;
    // Marks the end of a frame; drops old blocks when over budget.
    void EndFrame();
    void Clear();
    size_t bytes() const { return bytes_; }
    size_t count() const { return cache_.size(); }
    size_t budgetBytes = 32u << 20;

  private:
    struct Key {
        std::string text;
        int style, px, wrap, align;
    };
    struct KeyView {
        std::string_view text;
        int style, px, wrap, align;
    };
    struct Hash {
        using is_transparent = void;
        size_t operator()(const KeyView& k) const;
        size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.style, k.px, k.wrap, k.align});
        }
    };
    struct Eq {
        using is_transparent = void;
        static KeyView V(const Key& k) { return {k.text, k.style, k.px, k.wrap, k.align}; }
        static KeyView V(const KeyView& k) { return k; }
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            KeyView x = V(a), y = V(b);
            return x.text == y.text && x.style == y.style && x.px == y.px && x.wrap == y.wrap &&
                   x.align == y.align;
        }
    };
    Block Render(std::string_view text, FontStyle style, int px, int wrapPx, int hAlign,
                 FontFamily family);

    SDL_Renderer* sdl_;
    std::unordered_map<Key, Block, Hash, Eq> cache_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace ds
