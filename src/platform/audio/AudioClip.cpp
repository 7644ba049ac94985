/*
 * Keeps a clip's path and derived name, and hands its SDL_mixer data back on release.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <utility>

namespace ds {

// name_ reads path_, declared before it, because the parameter has been moved from.
AudioClip::AudioClip(std::string path, bool streamed)
    : path_(std::move(path)),
      name_(std::filesystem::path(path_).stem().string()),
      streamed_(streamed) {}

AudioClip::~AudioClip() {
    ReleaseNative();
}

void AudioClip::ReleaseNative() {
    if (chunk_) {
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    if (music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }
}

}  // namespace ds
