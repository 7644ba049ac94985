// The sound service: loads clips, plays effects and music through SDL_mixer, and owns the
// switches the settings screen and the consent dialog flip.
//
// One instance for the run (Audio::Get()). It starts silent: until Init opens a device, and
// for good when Init is asked for silence (headless runs, tests), every call still works the
// same way and costs next to nothing; playback is then tracked on a clock the game advances.
// All calls on the main thread.
//
//   ds::Audio& audio = ds::Audio::Get();
//   if (!audio.Init(headless, &error)) ...;       // a packaged sound is missing or broken
//   audio.PlayOneShot(audio.Effects()[0]);         // the button click
//   audio.PlayMusic(audio.MusicTracks()[0], true);
//   auto extra = audio.LoadClip(path);             // any other file
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace ds {

class AudioSource;

class Audio {
  public:
    // Sounds that can play at once; past it the oldest one-shot gives way.
    static constexpr int kVoices = 24;

    // The run's audio service.
    static Audio& Get();

    // Opens the sound device, or runs silent when `silent` is true or no device opens (one
    // console line says which; neither is an error), then loads the packaged sounds
    // (LoadPackagedSounds on <assets>/sounds). Returns false, with `error` naming the file, only
    // when those are missing or broken. Calling it again restarts the service.
    bool Init(bool silent, std::string* error = nullptr);
    // Stops everything and closes the device; the service is silent until the next Init.
    // Call before SDL_Quit.
    void Shutdown();
    // True while no device is open (before Init, after Shutdown, or when running silent).
    bool IsSilent() const { return !deviceOpen_; }

    // Loads a sound effect into memory. A missing or broken file prints one console line and
    // gives a silent stand-in clip. Reads and decodes the whole file.
    AudioClipPtr LoadClip(const std::string& path);
    // The same without the console line, for start-up checks: the error names the file.
    AudioLoadResult LoadClipOrFail(const std::string& path);
    // Opens a music track for streaming (checked now; played from disk). Failures as LoadClip.
    AudioClipPtr LoadMusic(const std::string& path);
    AudioLoadResult LoadMusicOrFail(const std::string& path);

    // Reads <dir>/sounds.json and loads every effect and music track it lists, in index order,
    // into Effects() and MusicTracks(). Returns false with `error` naming the first missing or
    // broken file; the lists then hold stand-ins for what failed. Decodes every effect file.
    bool LoadPackagedSounds(const std::string& dir, std::string* error);
    // The packaged effects in index order (index 0 is the button click), and the music tracks.
    const std::vector<AudioClipPtr>& Effects() const { return effects_; }
    const std::vector<AudioClipPtr>& MusicTracks() const { return tracks_; }

    // Plays `clip` once at `volume` (0..1) over whatever is playing. Skipped (and counted as
    // skipped) while sound is off or muted; a stand-in clip counts as played but is silent.
    void PlayOneShot(const AudioClipPtr& clip, float volume = 1.0f);
    // Stops every effect (one-shots and sources); music is untouched.
    void StopAllSounds();

    // Starts `track` from the beginning in place of the current music, repeating if `loop`.
    // Ignored while music is off. While muted it plays on silently.
    void PlayMusic(const AudioClipPtr& track, bool loop);
    // The same by path; the track is opened once and reused while it is the current one.
    void PlayMusic(const std::string& path, bool loop);
    void StopMusic();
    // True while a track is playing (a non-looping track ends by itself).
    bool IsMusicPlaying() const;
    // The track last started and not stopped, or null.
    const AudioClipPtr& CurrentMusic() const { return music_; }
    // Music volume 0..1 (under the global volume); applies at once.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }

    // Sound effects switch: off stops every effect at once and skips new ones.
    void SetSoundOn(bool on);
    bool IsSoundOn() const { return soundOn_; }
    // Music switch: off stops the music at once; PlayMusic is ignored until it is on again
    // (switching on does not restart anything by itself).
    void SetMusicOn(bool on);
    bool IsMusicOn() const { return musicOn_; }
    // Global volume 0..1 over effects and music, like a listener's volume.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Mutes all output while a full-screen dialog (consent) is up: playing sounds and music go
    // on silently and come back on unmute; new one-shots are skipped meanwhile.
    void SetMuted(bool muted);
    bool IsMuted() const { return muted_; }

    // Moves the clock that ends sounds while running silent (the frame's unscaled delta).
    // Costs a scan of the voices; call once a frame.
    void Advance(double seconds);

    // Counters for tests: one-shots played and skipped, music starts, since the last reset.
    int OneShotsPlayed() const { return oneShotsPlayed_; }
    int OneShotsSkipped() const { return oneShotsSkipped_; }
    int MusicStarts() const { return musicStarts_; }
    // Zeroes the counters above and those of every clip still loaded.
    void ResetCounters();
    // Sounds playing right now (effects only).
    int ActiveVoices() const;

  private:
    friend class AudioSource;

    struct Voice {
        AudioClipPtr clip;
        uint64_t owner = 0;  // source id; 0 for Audio::PlayOneShot
        bool loop = false;
        bool oneShot = true;
        float scale = 1.0f;         // per-play volume
        float sourceVolume = 1.0f;  // the owning source's volume
        double startedAt = 0.0;     // on the silent clock
        uint64_t serial = 0;        // start order, for giving way
    };

    Audio() = default;
    void OpenDevice(bool silent);
    AudioLoadResult Load(const std::string& path, bool streamed);
    std::string Decode(AudioClip& clip);
    void Register(const AudioClipPtr& clip);
    bool EnsureChunk(AudioClip& clip);
    bool EnsureMusic(AudioClip& clip);
    bool IsVoiceSounding(int channel) const;
    int StartVoice(const AudioClipPtr& clip, uint64_t owner, bool loop, bool oneShot, float scale,
                   float sourceVolume);
    void StopVoice(int channel);
    int FreeChannel();
    float Gain() const;
    void ApplyVoiceVolume(int channel);
    void ApplyMusicVolume();
    void ApplyAllVolumes();

    // Entry points for AudioSource.
    void SourcePlay(const AudioSource& source);
    void SourceOneShot(const AudioSource& source, const AudioClipPtr& clip, float scale);
    void SourceStop(uint64_t id);
    bool SourcePlaying(uint64_t id) const;
    void SourceVolume(uint64_t id, float volume);

    bool deviceOpen_ = false;
    bool soundOn_ = true;
    bool musicOn_ = true;
    bool muted_ = false;
    float volume_ = 1.0f;
    float musicVolume_ = 1.0f;
    int deviceRate_ = 0, deviceChannels_ = 0, deviceBytes_ = 0;

    double clock_ = 0.0;
    uint64_t serial_ = 0;
    std::array<Voice, kVoices> voices_{};
    std::vector<std::weak_ptr<AudioClip>> clips_;
    std::vector<AudioClipPtr> effects_, tracks_;

    AudioClipPtr music_;
    bool musicLoop_ = false;
    double musicStartedAt_ = 0.0;

    int oneShotsPlayed_ = 0;
    int oneShotsSkipped_ = 0;
    int musicStarts_ = 0;
};

}  // namespace ds
