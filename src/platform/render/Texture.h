// A picture the renderer can draw: an atlas page read from disk on first use, or a picture in
// memory. The GPU copy (an SDL_Texture) is made lazily per renderer and dropped when that renderer
// goes away, so the same Texture survives a renderer being replaced (tests, window recreation).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Image.h"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace ds {

class DecodeJob;

class Texture {
  public:
    // A page in a PNG file; `w`, `h` are its pixel size when known (0 = learn at decode).
    static std::shared_ptr<Texture> FromFile(std::string path, int w = 0, int h = 0);
    // A picture in memory; the pixels are kept so it can be uploaded to any renderer.
    static std::shared_ptr<Texture> FromImage(ImageRGBA img);
    // A w × h picture in memory that its owner keeps drawing into (the painting page): the bytes
    // are 32-bit words in native order, 0xAARRGGBB (cairo's ARGB32 and SDL's ARGB8888), taken as
    // opaque or straight alpha. After changing pixels, MarkDirty sends that rectangle to every
    // upload on the next draw (one SDL_UpdateTexture of that rectangle, no re-upload).
    static std::shared_ptr<Texture> FromArgb32(int w, int h, uint32_t fill = 0xFFFFFFFFu);
    // A w × h picture the renderer draws into (a camera's target texture, see Camera): one
    // render-target texture per renderer, made on first use and transparent until drawn into.
    static std::shared_ptr<Texture> CreateTarget(int w, int h);
    bool isTarget() const { return target_; }
    // The render target of renderer `serial` (made on first use; null tex when the renderer
    // cannot draw offscreen, with one console line) and the key of what was last drawn into it,
    // 0 for a fresh target. Engine internals: the renderer draws and sets the key.
    struct TargetSlot {
        SDL_Texture* tex = nullptr;
        uint64_t drawnKey = 0;
        // The target keeps what was drawn into it as premultiplied colour and is composited as
        // such (a renderer with custom blend modes: every GPU one), so nothing is read back.
        // False on SDL's software renderer, where the picture is divided back to straight alpha.
        bool premultiplied = false;
    };
    // Whether `tex` is drawn as premultiplied colour (a render target on a renderer that can):
    // the colour it is tinted with must be premultiplied too.
    static bool IsPremultiplied(SDL_Texture* tex);
    TargetSlot Target(SDL_Renderer* r, uint64_t serial);
    void SetDrawnKey(uint64_t serial, uint64_t key);
    // The pixel buffer of a FromImage / FromArgb32 texture (w × h × 4 bytes, rows without padding).
    uint8_t* mutablePixels() { return image_.pixels.data(); }
    void MarkDirty(int x, int y, int w, int h);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    const std::string& path() const { return path_; }
    // The SDL texture for renderer `serial`, decoding and uploading on first use. Null when the
    // file cannot be decoded (one console line, then it stays null without retrying).
    SDL_Texture* Get(SDL_Renderer* r, uint64_t serial);
    // Alpha (0..255) of texture pixel (x, y), or -1 outside or when the picture cannot be read.
    // A file page is decoded once on the first call and its alpha channel kept (w × h bytes):
    // only images with an alpha hit threshold ask.
    int AlphaAt(int x, int y);
    // Starts decoding this file page on the page decoder's thread, so that its first draw only
    // has to upload it (UploadAhead does that a band of rows at a time). Does nothing for a
    // picture in memory or a page already decoding, uploaded or failed.
    void DecodeAhead();
    // Uploads pages decoded ahead to renderer `serial`, a band of rows at a time, until about
    // `budgetSeconds` have gone, and frees each page's decoded pixels once it is up. True while
    // pages decoding ahead are still waiting for their upload.
    static bool UploadAhead(SDL_Renderer* r, uint64_t serial, double budgetSeconds);
    // True while pages asked for by DecodeAhead are not uploaded yet.
    static bool LoadingAhead();
    // True while at least one renderer holds an upload of this texture.
    bool uploaded() const { return !uploads_.empty(); }
    bool failed() const { return failed_; }
    // RGBA bytes of this texture's uploads of file pages (the atlas memory that is resident).
    static size_t UploadedPageBytes();
    // Destroys every upload made for renderer `serial`; called before that renderer is destroyed.
    static void ReleaseRenderer(uint64_t serial);

  private:
    Texture() = default;
    struct Upload {
        uint64_t serial;
        SDL_Texture* tex;
        uint64_t drawnKey = 0;       // render targets: what was drawn into this one
        bool premultiplied = false;  // render targets: see TargetSlot
    };
    // An upload made a band of rows at a time from a page decoded ahead.
    struct Partial {
        uint64_t serial = 0;
        SDL_Texture* tex = nullptr;
        SDL_Surface* surface = nullptr;  // owned by job_
        int row = 0;
    };
    bool HasUpload(uint64_t serial) const;
    void Adopt(uint64_t serial, SDL_Texture* tex, int w, int h);
    void DropPartial();
    // The decoded page: its decode job's (`owned` false: it goes with job_) or decoded here
    // (`owned` true: the caller frees it). Null (one console line, the texture marked failed)
    // when the file cannot be read.
    SDL_Surface* DecodePage(bool* owned);
    std::string path_;
    std::shared_ptr<DecodeJob> job_;  // decoding ahead of the first draw
    Partial partial_;
    ImageRGBA image_;             // only for pictures in memory
    std::vector<uint8_t> alpha_;  // file pages, decoded for hit tests on demand
    bool alphaTried_ = false;
    int w_ = 0, h_ = 0;
    bool failed_ = false;
    bool argb_ = false;    // image_ holds native ARGB32 words instead of RGBA bytes
    bool target_ = false;  // a render target (CreateTarget)
    struct Dirty {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty when x1 <= x0
    } dirty_;
    std::vector<Upload> uploads_;
};

}  // namespace ds
