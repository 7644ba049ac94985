// A place sounds play from, the way a scene's audio source works: a clip with a loop flag and
// a volume, started and stopped as a whole, plus one-shots laid over it.
//
// Sources are plain objects a component owns; all playback goes through ds::Audio, so the
// sound switch, the mute and the global volume apply to every source. Main thread only.
#pragma once
#include <cstdint>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace ds {

class AudioSource {
  public:
    AudioSource();
    // A copy takes the settings (clip, loop, volume, enabled), never the playing sounds.
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource& other);
    // Stops everything this source is playing.
    ~AudioSource();

    void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
    const AudioClipPtr& Clip() const { return clip_; }
    // Whether Play repeats the clip until Stop.
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }
    // Volume 0..1 of everything this source plays; applies at once to what is playing.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // A disabled source is silent: disabling stops it, and Play and PlayOneShot do nothing.
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return enabled_; }

    // Starts the clip from the beginning, replacing this source's previous Play (one-shots
    // carry on). Nothing happens without a clip, while disabled or while sound is off.
    void Play();
    // Stops the clip and this source's one-shots.
    void Stop();
    // True while the clip or one of this source's one-shots is sounding. Cheap.
    bool IsPlaying() const;
    // Plays `clip` once over whatever is playing, at Volume() times `volumeScale`.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

    // Identity the engine tracks this source's sounds by.
    uint64_t Id() const { return id_; }

  private:
    uint64_t id_;
    AudioClipPtr clip_;
    bool loop_ = false;
    bool enabled_ = true;
    float volume_ = 1.0f;
};

}  // namespace ds
