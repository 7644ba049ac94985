// A drawn frame replayed the way a plain SDL program draws the same picture: its atlas pages
// decoded with SDL_image, its labels rendered once each with SDL_ttf into textures of their own,
// then the same copies and fills (same rects, tints, clips and blending) in the same order.
#pragma once
#include <string>
#include <vector>

#include "platform/render/RenderContext.h"
#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ds::bench {

class PlainFrame {
  public:
    // Takes the calls `log` holds (Renderer::LogDraws) and finds what each texture is: an atlas
    // page (by its file) or a label of `renderer`'s text cache. False with `error` set when a
    // texture is neither.
    bool Capture(const std::vector<RenderContext::DrawCall>& log, Renderer& renderer,
                 std::string* error);
    // Decodes the pages and renders the labels for `r` (the plain program's start-up).
    bool Load(SDL_Renderer* r, std::string* error);
    // Clears to `clear` and replays every call.
    void Draw(SDL_Renderer* r, uint8_t clearR, uint8_t clearG, uint8_t clearB) const;
    // Destroys the textures Load made.
    void Unload();
    ~PlainFrame() { Unload(); }

    size_t calls() const { return calls_.size(); }
    size_t pages() const;
    size_t labels() const;

  private:
    struct Source {
        std::string page;  // a PNG file, or empty for a label
        std::string text, fontFile;
        FontStyle style = FontStyle::Regular;
        int px = 0, wrapPx = 0;
    };
    struct Call {
        int source = -1;  // -1 for a flat fill
        RenderContext::DrawCall draw;
    };
    std::vector<Source> sources_;
    std::vector<Call> calls_;
    std::vector<SDL_Texture*> textures_;  // per source, after Load
};

}  // namespace ds::bench
