/*
 * Plays sound effects on a fixed set of mixer channels and one streamed music track through
 * SDL_mixer. Without a device the same calls run silently: files are still checked, and playing is
 * judged by clip length against a clock that Advance moves. Init opens the device before it loads
 * the indexed sounds, because decoding depends on whether a device is open. Each channel has a
 * Voice record with its clip, owner and volumes; PlayOneShot and the Source calls go through
 * StartVoice, which takes a channel from FreeChannel. Weak references to loaded clips let Shutdown
 * release their mixer data.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioSource.h"
#include "platform/json/JsonHelpers.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"

namespace ds {
namespace {

constexpr int kDeviceRate = 44100;
// About 23 ms of buffering: a tap's click is heard within a frame or two, without underruns
// on slow devices.
constexpr int kDeviceChunk = 1024;

// Maps a gain to the mixer's integer range of 0 to 128, rounding to the nearest step: 0.5 gives 64
// and 0.55 gives 70. Gains outside 0 to 1 are clamped.
int MixerVolume(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// Formats the mixer decodes but SDL's WAV reader cannot check while running silent.
bool HasOtherSoundSignature(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, sizeof head);
    if (in.gcount() < 4) return false;
    return std::memcmp(head, "OggS", 4) == 0 || std::memcmp(head, "fLaC", 4) == 0 ||
           std::memcmp(head, "ID3", 3) == 0;
}

// Reads a WAV with SDL (no device needed) to check it and learn its length.
std::string ProbeSilently(const std::string& path, double& seconds) {
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
        std::string why = SDL_GetError();
        if (HasOtherSoundSignature(path)) {
            // The file is accepted with an unknown length. In a silent run such a clip counts as
            // finished at once unless it loops.
            seconds = 0.0;
            return {};
        }
        return why.empty() ? "not a sound file" : why;
    }
    // One frame is a sample for each channel. For 16-bit stereo that is 4 bytes, so 176400 bytes
    // at 44100 Hz last one second.
    int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
    seconds =
        frameBytes > 0 && wav.freq > 0 ? static_cast<double>(bytes) / frameBytes / wav.freq : 0.0;
    SDL_FreeWAV(data);
    return {};
}

}  // namespace

Audio& Audio::Get() {
    // Never destroyed: sources and clips owned by other statics may be released after any
    // destructor of ours would have run. Shutdown closes the device.
    static Audio* instance = new Audio();
    return *instance;
}

bool Audio::Init(bool silent, std::string* error) {
    // Closing first makes a repeated Init start from a clean state.
    Shutdown();
    OpenDevice(silent);
    // Only the sounds decide the result; running without a device is not a failure.
    return LoadPackagedSounds(Resources::assetsDir() + "/sounds", error);
}

void Audio::OpenDevice(bool silent) {
    if (silent) {
        Log::Info("audio: running silent (no sound device)");
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("audio: no audio driver ({}); running silent", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceChunk) != 0) {
        Log::Warn("audio: cannot open a sound device ({}); running silent", Mix_GetError());
        // Gives back the subsystem started above, since Shutdown skips that step while deviceOpen_
        // is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kVoices);
    Uint16 format = 0;
    // The device's actual format is asked for, because Decode needs these values to turn chunk
    // bytes into seconds.
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
    deviceBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
    deviceOpen_ = true;
    // Volumes set while no device was open were only stored, so they are handed to the mixer now.
    ApplyAllVolumes();
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("audio: {} Hz, {} channels, driver {}", deviceRate_, deviceChannels_,
              driver ? driver : "?");
}

void Audio::Shutdown() {
    if (deviceOpen_) {
        // Channels must fall silent before clips are dropped, because the mixer plays straight
        // from their sample memory.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    voices_.fill(Voice{});
    music_.reset();
    if (!deviceOpen_) return;
    // Clips may still be held elsewhere, so their mixer data is released here, while the mixer is
    // still open.
    for (const auto& weak : clips_) {
        if (AudioClipPtr clip = weak.lock()) clip->ReleaseNative();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

// ---- loading ---------------------------------------------------------------------------------

AudioClipPtr Audio::LoadClip(const std::string& path) {
    AudioLoadResult r = Load(path, false);
    if (!r.ok()) Log::Error("audio: {}; it will play as silence", r.error);
    return r.clip;
}

AudioLoadResult Audio::LoadClipOrFail(const std::string& path) {
    return Load(path, false);
}

AudioClipPtr Audio::LoadMusic(const std::string& path) {
    AudioLoadResult r = Load(path, true);
    if (!r.ok()) Log::Error("audio: {}; it will play as silence", r.error);
    return r.clip;
}

AudioLoadResult Audio::LoadMusicOrFail(const std::string& path) {
    return Load(path, true);
}

bool Audio::LoadPackagedSounds(const std::string& dir, std::string* error) {
    effects_.clear();
    tracks_.clear();
    std::string first;
    // Keeps the first failure only. Loading carries on after it, so one bad file does not cost the
    // others.
    auto fail = [&](const std::string& why) {
        if (first.empty()) first = why;
    };
    const std::string indexPath = dir + "/sounds.json";
    std::ifstream in(indexPath, std::ios::binary);
    // Parsing runs with exceptions off; broken text gives a discarded value, which fails the
    // object test below.
    nlohmann::json index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!in) {
        fail("sound index not found: " + indexPath);
    } else if (!index.is_object()) {
        fail("sound index does not parse: " + indexPath);
    }
    for (bool music : {false, true}) {
        const char* list = music ? "music" : "effects";
        auto it = index.is_object() ? index.find(list) : index.end();
        if (it == index.end() || !it->is_array()) {
            fail("sound index " + indexPath + " has no \"" + list + "\" list");
            continue;
        }
        std::vector<AudioClipPtr>& out = music ? tracks_ : effects_;
        for (const nlohmann::json& entry : *it) {
            int at = -1;
            std::string file;
            JsonRead(entry, "index", at);
            JsonRead(entry, "file", file);
            // The stated index must equal the entry's position: the third entry has to say 2. A
            // missing index stays at -1 and fails as well.
            if (at != static_cast<int>(out.size()) || file.empty()) {
                fail("sound index " + indexPath + ": entry " + std::to_string(out.size()) +
                     " of \"" + list + "\" is out of order or has no file");
                // An undecoded clip takes the slot, so the entries after it keep their positions
                // in the list.
                AudioClipPtr standIn(new AudioClip(dir + "/" + file, music));
                Register(standIn);
                out.push_back(standIn);
                continue;
            }
            AudioLoadResult r = Load(dir + "/" + file, music);
            if (!r.ok()) fail(r.error);
            out.push_back(r.clip);
        }
    }
    if (!first.empty() && error) *error = first;
    return first.empty();
}

AudioLoadResult Audio::Load(const std::string& path, bool streamed) {
    // The clip is made before any check and returned with the error too, so callers get an object
    // that plays as silence instead of null.
    AudioClipPtr clip(new AudioClip(path, streamed));
    Register(clip);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {clip, "sound file not found: " + path};
    }
    std::string why = Decode(*clip);
    if (!why.empty()) return {clip, "cannot decode sound file " + path + ": " + why};
    return {clip, {}};
}

// Returns an empty string on success and the reason otherwise. Silent runs only probe the file,
// streamed clips open as music and the rest are decoded whole. The clip becomes valid only at the
// end, so a failed one stays silent.
std::string Audio::Decode(AudioClip& clip) {
    double seconds = 0.0;
    if (!deviceOpen_) {
        std::string why = ProbeSilently(clip.path_, seconds);
        if (!why.empty()) return why;
    } else if (clip.streamed_) {
        clip.music_ = Mix_LoadMUS(clip.path_.c_str());
        if (!clip.music_) return Mix_GetError();
        // SDL_mixer reports an unknown duration as a negative number, which becomes 0 here.
        seconds = std::max(0.0, Mix_MusicDuration(clip.music_));
    } else {
        clip.chunk_ = Mix_LoadWAV(clip.path_.c_str());
        if (!clip.chunk_) return Mix_GetError();
        // Mix_LoadWAV converts samples to the device's format, so the length follows from the
        // device's layout and not from the file's.
        int frameBytes = deviceChannels_ * deviceBytes_;
        seconds = frameBytes > 0 && deviceRate_ > 0
                      ? static_cast<double>(clip.chunk_->alen) / frameBytes / deviceRate_
                      : 0.0;
    }
    clip.valid_ = true;
    clip.seconds_ = seconds;
    return {};
}

void Audio::Register(const AudioClipPtr& clip) {
    // Expired entries are swept on each registration, so the list does not grow with clips long
    // gone. The references are weak and keep no clip alive.
    std::erase_if(clips_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
    clips_.push_back(clip);
}

bool Audio::EnsureChunk(AudioClip& clip) {
    if (!clip.valid_) return false;
    if (!deviceOpen_ || clip.chunk_) return true;
    // Loaded while silent, or before a restart of the service: decode it now, once.
    clip.chunk_ = Mix_LoadWAV(clip.path_.c_str());
    if (!clip.chunk_) {
        // Marking the clip invalid stops later plays from trying the decode again and logging the
        // same error.
        clip.valid_ = false;
        Log::Error("audio: cannot decode sound file {}: {}; it will play as silence", clip.path_,
                   Mix_GetError());
    }
    return clip.chunk_ != nullptr;
}

bool Audio::EnsureMusic(AudioClip& clip) {
    // Works like EnsureChunk, but for the streamed handle that Mix_PlayMusic needs.
    if (!clip.valid_) return false;
    if (!deviceOpen_ || clip.music_) return true;
    clip.music_ = Mix_LoadMUS(clip.path_.c_str());
    if (!clip.music_) {
        clip.valid_ = false;
        Log::Error("audio: cannot open music file {}: {}; it will play as silence", clip.path_,
                   Mix_GetError());
    }
    return clip.music_ != nullptr;
}

// ---- effects ---------------------------------------------------------------------------------

bool Audio::IsVoiceSounding(int channel) const {
    const Voice& v = voices_[static_cast<size_t>(channel)];
    if (!v.clip) return false;
    if (deviceOpen_) return Mix_Playing(channel) != 0;
    // Without a device the clock decides: a clip of 0.5 seconds started at 10.0 sounds until 10.5,
    // and a looping one until it is stopped.
    return v.loop || clock_ - v.startedAt < v.clip->Seconds();
}

// Takes the first channel that is not sounding. When all are busy it stops the oldest one-shot,
// and only if there is none the oldest voice of any kind, so loops and source playback outlast
// short effects. With a loop of serial 5 and one-shots of serials 6 and 7, the one with 6 gives
// way.
int Audio::FreeChannel() {
    int oldestOneShot = -1;
    int oldest = 0;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (!IsVoiceSounding(i)) {
            v = Voice{};
            return i;
        }
        if (v.oneShot &&
            (oldestOneShot < 0 || v.serial < voices_[static_cast<size_t>(oldestOneShot)].serial)) {
            oldestOneShot = i;
        }
        if (v.serial < voices_[static_cast<size_t>(oldest)].serial) oldest = i;
    }
    int channel = oldestOneShot >= 0 ? oldestOneShot : oldest;
    StopVoice(channel);
    return channel;
}

int Audio::StartVoice(const AudioClipPtr& clip, uint64_t owner, bool loop, bool oneShot,
                      float scale, float sourceVolume) {
    if (!EnsureChunk(*clip)) return -1;  // a stand-in: nothing to hear, no voice taken
    int channel = FreeChannel();
    Voice& v = voices_[static_cast<size_t>(channel)];
    // The record comes first because ApplyVoiceVolume reads it, and the volume is set before
    // playback so the sound does not start at the channel's previous level. Serials grow with each
    // start, which is how FreeChannel finds the oldest.
    v = Voice{clip, owner, loop, oneShot, scale, sourceVolume, clock_, ++serial_};
    if (deviceOpen_) {
        ApplyVoiceVolume(channel);
        // Mix_PlayChannel counts extra repeats: 0 plays once and -1 repeats without end.
        if (Mix_PlayChannel(channel, clip->chunk_, loop ? -1 : 0) < 0) {
            Log::Warn("audio: cannot play {}: {}", clip->Path(), Mix_GetError());
            v = Voice{};
            return -1;
        }
    }
    return channel;
}

void Audio::StopVoice(int channel) {
    if (deviceOpen_) Mix_HaltChannel(channel);
    voices_[static_cast<size_t>(channel)] = Voice{};
}

void Audio::PlayOneShot(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    // A one-shot asked for while muted is dropped and counted as skipped; it is not heard late
    // after unmuting.
    if (!soundOn_ || muted_) {
        ++oneShotsSkipped_;
        return;
    }
    ++oneShotsPlayed_;
    ++clip->oneShots_;
    StartVoice(clip, 0, false, true, std::clamp(volume, 0.0f, 1.0f), 1.0f);
}

void Audio::StopAllSounds() {
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[static_cast<size_t>(i)].clip) StopVoice(i);
    }
}

int Audio::ActiveVoices() const {
    int n = 0;
    for (int i = 0; i < kVoices; ++i) n += IsVoiceSounding(i) ? 1 : 0;
    return n;
}

void Audio::Advance(double seconds) {
    if (seconds > 0.0) clock_ += seconds;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        // The sweep runs even when no time has passed. Clearing the record drops its reference to
        // the clip.
        if (v.clip && !IsVoiceSounding(i)) v = Voice{};  // lets finished clips go
    }
}

// ---- sources ---------------------------------------------------------------------------------

void Audio::SourcePlay(const AudioSource& source) {
    // Unlike one-shots, this is not refused while muted: the voice runs at zero gain and becomes
    // audible when the mute is lifted.
    if (!soundOn_) return;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        // Playing again replaces the source's earlier playback but leaves its one-shots to ring
        // out.
        if (v.clip && v.owner == source.Id() && !v.oneShot) StopVoice(i);
    }
    ++source.Clip()->plays_;
    StartVoice(source.Clip(), source.Id(), source.Loop(), false, 1.0f, source.Volume());
}

void Audio::SourceOneShot(const AudioSource& source, const AudioClipPtr& clip, float scale) {
    if (!soundOn_ || muted_) {
        ++oneShotsSkipped_;
        return;
    }
    ++oneShotsPlayed_;
    ++clip->oneShots_;
    StartVoice(clip, source.Id(), false, true, std::clamp(scale, 0.0f, 1.0f), source.Volume());
}

void Audio::SourceStop(uint64_t id) {
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[static_cast<size_t>(i)];
        // Stops everything the source started, one-shots included.
        if (v.clip && v.owner == id) StopVoice(i);
    }
}

bool Audio::SourcePlaying(uint64_t id) const {
    for (int i = 0; i < kVoices; ++i) {
        if (voices_[static_cast<size_t>(i)].owner == id && IsVoiceSounding(i)) return true;
    }
    return false;
}

void Audio::SourceVolume(uint64_t id, float volume) {
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[static_cast<size_t>(i)];
        if (v.clip && v.owner == id) {
            // The one-shot scale is kept apart from the source volume, so a change here does not
            // lose it.
            v.sourceVolume = volume;
            ApplyVoiceVolume(i);
        }
    }
}

// ---- music -----------------------------------------------------------------------------------

void Audio::PlayMusic(const AudioClipPtr& track, bool loop) {
    // A request made while music is off is not remembered.
    if (!track || !musicOn_) return;
    AudioClipPtr keep = track;  // `track` may be music_ itself, which StopMusic clears
    StopMusic();
    music_ = keep;
    musicLoop_ = loop;
    // Start time and counters are set before the device check, so silent runs can report the music
    // as playing.
    musicStartedAt_ = clock_;
    ++musicStarts_;
    ++keep->plays_;
    if (!deviceOpen_ || !EnsureMusic(*keep)) return;
    ApplyMusicVolume();
    // Mix_PlayMusic counts plays, not repeats: 1 plays the track once and -1 without end.
    if (Mix_PlayMusic(keep->music_, loop ? -1 : 1) != 0) {
        Log::Warn("audio: cannot play music {}: {}", keep->Path(), Mix_GetError());
    }
}

void Audio::PlayMusic(const std::string& path, bool loop) {
    if (!musicOn_) return;
    // A track that is already current is reused without loading it again, but it still restarts
    // from the beginning.
    AudioClipPtr track = music_ && music_->Path() == path ? music_ : LoadMusic(path);
    PlayMusic(track, loop);
}

void Audio::StopMusic() {
    if (deviceOpen_) Mix_HaltMusic();
    music_.reset();
}

bool Audio::IsMusicPlaying() const {
    if (!music_ || !music_->IsValid()) return false;
    if (deviceOpen_) return Mix_PlayingMusic() != 0;
    return musicLoop_ || clock_ - musicStartedAt_ < music_->Seconds();
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

// ---- switches --------------------------------------------------------------------------------

void Audio::SetSoundOn(bool on) {
    soundOn_ = on;
    if (!on) StopAllSounds();
}

void Audio::SetMusicOn(bool on) {
    // Switching music back on starts nothing by itself; PlayMusic has to be called again.
    musicOn_ = on;
    if (!on) StopMusic();
}

void Audio::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyAllVolumes();
}

void Audio::SetMuted(bool muted) {
    muted_ = muted;
    ApplyAllVolumes();
}

float Audio::Gain() const {
    // Muting leaves volume_ untouched, so unmuting brings back the earlier level.
    return muted_ ? 0.0f : volume_;
}

void Audio::ApplyVoiceVolume(int channel) {
    const Voice& v = voices_[static_cast<size_t>(channel)];
    // The factors multiply: scale 0.5, source volume 0.8 and master volume 0.5 give 0.2, which is
    // 26 of 128.
    if (deviceOpen_ && v.clip) Mix_Volume(channel, MixerVolume(v.scale * v.sourceVolume * Gain()));
}

void Audio::ApplyMusicVolume() {
    if (deviceOpen_) Mix_VolumeMusic(MixerVolume(musicVolume_ * Gain()));
}

void Audio::ApplyAllVolumes() {
    for (int i = 0; i < kVoices; ++i) ApplyVoiceVolume(i);
    ApplyMusicVolume();
}

void Audio::ResetCounters() {
    // The clock and the voice serials are left alone, because running voices are timed and ordered
    // by them.
    oneShotsPlayed_ = oneShotsSkipped_ = musicStarts_ = 0;
    for (const auto& weak : clips_) {
        if (AudioClipPtr clip = weak.lock()) clip->oneShots_ = clip->plays_ = 0;
    }
}

}  // namespace ds
