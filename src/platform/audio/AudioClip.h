// A loaded sound: an effect decoded into memory, or a music track streamed from its file.
//
// Clips come from ds::Audio (LoadClip, LoadMusic). A file that is missing or does not decode
// still gives a clip: a silent stand-in that plays nothing, so the game carries on without it.
#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace ds {

class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The path the clip was loaded from.
    const std::string& Path() const { return path_; }
    // The file name without folder or extension ("sfx_00_click").
    const std::string& Name() const { return name_; }
    // False for the silent stand-in of a missing or broken file.
    bool IsValid() const { return valid_; }
    // True for a music track (streamed from disk rather than held in memory).
    bool IsStreamed() const { return streamed_; }
    // Length in seconds; 0 for a stand-in (and for a format the silent engine cannot measure).
    double Seconds() const { return seconds_; }

    // Times this clip was played as a one-shot (skipped ones excluded). For tests and checks.
    int OneShotCount() const { return oneShots_; }
    // Times a source or the music player started this clip with Play.
    int PlayCount() const { return plays_; }

  private:
    friend class Audio;
    AudioClip(std::string path, bool streamed);
    // Frees what the mixer holds for this clip; it is decoded again on its next play.
    void ReleaseNative();

    std::string path_, name_;
    bool streamed_ = false;
    bool valid_ = false;
    double seconds_ = 0.0;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    int oneShots_ = 0;
    int plays_ = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

// What a strict load gives: the clip (never null: the stand-in when loading failed) and,
// on failure, an error that names the file.
struct AudioLoadResult {
    AudioClipPtr clip;
    std::string error;
    bool ok() const { return error.empty(); }
};

}  // namespace ds
