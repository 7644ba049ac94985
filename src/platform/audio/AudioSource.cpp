/*
 * Holds one source's settings and passes its playback to the shared Audio service, which finds the
 * source's sounds by id. The enabled and clip checks happen here, before Audio is asked to start
 * anything.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"

namespace ds {
namespace {

// Counts from 1, since a voice with owner 0 belongs to Audio::PlayOneShot rather than to a source.
uint64_t NextSourceId() {
    static uint64_t next = 0;  // main thread only, like the rest of the audio service
    return ++next;
}

}  // namespace

AudioSource::AudioSource() : id_(NextSourceId()) {}

AudioSource::AudioSource(const AudioSource& other)
    : id_(NextSourceId()),
      clip_(other.clip_),
      loop_(other.loop_),
      enabled_(other.enabled_),
      volume_(other.volume_) {}

AudioSource& AudioSource::operator=(const AudioSource& other) {
    if (this != &other) {
        clip_ = other.clip_;
        loop_ = other.loop_;
        enabled_ = other.enabled_;
        // Goes through SetVolume so that sounds this source is already playing follow; id_ stays
        // its own.
        SetVolume(other.volume_);
    }
    return *this;
}

AudioSource::~AudioSource() {
    Audio::Get().SourceStop(id_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    Audio::Get().SourceVolume(id_, volume_);
}

void AudioSource::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled_) Stop();
}

void AudioSource::Play() {
    if (!enabled_ || !clip_) return;
    Audio::Get().SourcePlay(*this);
}

void AudioSource::Stop() {
    Audio::Get().SourceStop(id_);
}

bool AudioSource::IsPlaying() const {
    return Audio::Get().SourcePlaying(id_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!enabled_ || !clip) return;
    Audio::Get().SourceOneShot(*this, clip, volumeScale);
}

}  // namespace ds
