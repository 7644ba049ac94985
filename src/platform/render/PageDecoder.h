// Atlas pages decoded from their PNG files on a worker thread, ahead of their first draw, so the
// main thread only has to upload them. One worker decodes the queued files in order and starts
// the next one only while fewer than kMaxDecoded decoded pages are alive (a page's pixels live
// until its job goes, once the texture is up), so decoding ahead never holds more pixels outside
// the textures than a page decoded at its first draw would. Only Texture uses this.
#pragma once
#include <memory>
#include <string>

struct SDL_Surface;

namespace ds {

// One file to decode. Shared by its owner (the texture) and the decoder's queue; the decoded
// picture belongs to the job and goes with it.
class DecodeJob {
  public:
    explicit DecodeJob(std::string path) : path_(std::move(path)) {}
    ~DecodeJob();
    DecodeJob(const DecodeJob&) = delete;
    DecodeJob& operator=(const DecodeJob&) = delete;

    const std::string& path() const { return path_; }
    // True once the file is decoded or known to be unreadable; never blocks.
    bool Ready() const;
    // The decoded picture (still owned by the job), or null with `error` set when the file
    // cannot be decoded. Waits for the worker when it is decoding this file now, and decodes on
    // the calling thread when the worker has not begun it yet.
    SDL_Surface* Wait(std::string* error);

  private:
    friend class PageDecoder;
    enum class State { kQueued, kDecoding, kDone };
    std::string path_;
    State state_ = State::kQueued;
    SDL_Surface* surface_ = nullptr;
    std::string error_;
};

class PageDecoder {
  public:
    // Decoded pages alive outside textures before the worker waits.
    static constexpr int kMaxDecoded = 1;
    // Adds a file to the worker's queue (starting the worker when it is not running).
    static void Queue(std::shared_ptr<DecodeJob> job);
    // Files queued or being decoded, not yet done.
    static int Outstanding();
    // Forgets the queue, lets the file being decoded finish and stops the worker.
    static void Shutdown();

  private:
    static void Run();
};

}  // namespace ds
