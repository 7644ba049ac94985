// The audio service against the sounds the build generates, with no device (silent) and with
// SDL's dummy device opened, plus numeric checks of the generated waveforms.
#include "platform/audio/Audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"

namespace ds {
namespace {

namespace fs = std::filesystem;

fs::path SoundsDir() {
    return fs::path(build::kBuildAssetsDir) / "sounds";
}

struct IndexEntry {
    int index;
    std::string name, file;
};

struct SoundIndex {
    std::vector<IndexEntry> effects, music;
};

// A sounds.json that is missing or does not parse gives an empty index, and the size checks in
// AudioTest::SetUp and in the GeneratedSounds test turn that into a failure.
SoundIndex ReadIndex() {
    SoundIndex out;
    std::ifstream in(SoundsDir() / "sounds.json");
    // The false turns parse exceptions off, so a file that did not open and one with broken JSON
    // both come back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) return out;
    for (const char* list : {"effects", "music"}) {
        for (const auto& e : j.value(list, nlohmann::json::array())) {
            // A missing index becomes -1, which equals no position in a list, so the order check
            // in InitLoadsEveryPackagedSoundInIndexOrder fails on it.
            IndexEntry entry{e.value("index", -1), e.value("name", ""), e.value("file", "")};
            (std::string(list) == "effects" ? out.effects : out.music).push_back(entry);
        }
    }
    return out;
}

std::string PathOf(const IndexEntry& e) {
    return (SoundsDir() / e.file).string();
}

// Console lines written while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor has to take it out before
        // lines goes away.
        Log::SetSink([this](Log::Level, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::SetSink({}); }
};

enum class Mode { Silent, DummyDevice };

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter of a
// failing test.
void PrintTo(Mode mode, std::ostream* os) {
    *os << (mode == Mode::Silent ? "silent" : "dummy device");
}

// Each TEST_P runs once per Mode. Audio is one object shared by the whole process, so SetUp puts
// switches, volumes and counters into a known state and TearDown shuts it down again, whatever the
// test before did to them.
class AudioTest : public ::testing::TestWithParam<Mode> {
  protected:
    void SetUp() override {
        // Has to come before Init, because SDL reads this variable when it opens its audio driver.
        // The dummy driver needs no sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(audio.Init(GetParam() == Mode::Silent, &error)) << error;
        // Init returning true is not enough: a device run that ended up silent would repeat the
        // silent cases unnoticed.
        ASSERT_EQ(audio.IsSilent(), GetParam() == Mode::Silent);
        audio.SetSoundOn(true);
        audio.SetMusicOn(true);
        audio.SetMuted(false);
        audio.SetVolume(1.0f);
        audio.SetMusicVolume(1.0f);
        audio.ResetCounters();
        index = ReadIndex();
        // A fatal failure in SetUp skips the test body, so the tests can use effects up to index
        // 22 and tracks 0 to 2 without checking the sizes themselves.
        ASSERT_GE(index.effects.size(), 23u) << "sounds.json missing or short: build ds_assets";
        ASSERT_GE(index.music.size(), 3u);
        log.lines.clear();
    }
    void TearDown() override {
        audio.Shutdown();
        // With an error code remove_all does not throw, and a scratch folder that no test created
        // is not an error.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // A packaged effect by its name in the index.
    AudioClipPtr Effect(const std::string& name) {
        for (const IndexEntry& e : index.effects) {
            // The index field picks the clip, not the position in the loop. An entry without one
            // has -1, which the cast turns into a huge number, so at() throws rather than reading
            // outside the list.
            if (e.name == name) return audio.Effects().at(static_cast<size_t>(e.index));
        }
        // ADD_FAILURE records the failure but does not leave the test, so the caller goes on with
        // a null clip.
        ADD_FAILURE() << "no effect named " << name;
        return nullptr;
    }
    AudioClipPtr Music(size_t i) { return audio.MusicTracks().at(i); }

    std::string WriteScratch(const std::string& name, const std::string& bytes) {
        fs::create_directories(scratch);
        fs::path p = scratch / name;
        // Binary mode keeps the bytes as given. The stream is a temporary that closes at the end
        // of the statement, so the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    Audio& audio = Audio::Get();
    // Members are built before SetUp and destroyed after TearDown, so this also receives what Init
    // and Shutdown write.
    LogCapture log;
    SoundIndex index;
    // The process id keeps test programs running at the same time out of each other's files. Tests
    // within one process share the folder, which is why TearDown removes it.
    fs::path scratch = fs::temp_directory_path() / ("ds_audio_test_" + std::to_string(getpid()));
};

// Compares what Init loaded with a separate read of sounds.json, position by position. Effects
// must be unstreamed and last between 0.02 and 5 seconds; tracks must be streamed and last 30 to
// 60 seconds.
TEST_P(AudioTest, InitLoadsEveryPackagedSoundInIndexOrder) {
    ASSERT_EQ(audio.Effects().size(), index.effects.size());
    ASSERT_EQ(audio.MusicTracks().size(), index.music.size());
    for (size_t i = 0; i < index.effects.size(); ++i) {
        const AudioClipPtr& clip = audio.Effects()[i];
        SCOPED_TRACE(index.effects[i].file);
        // Effect() addresses the loaded clips by this field, so it has to equal the position in
        // the list.
        EXPECT_EQ(index.effects[i].index, static_cast<int>(i));
        EXPECT_EQ(clip->Path(), PathOf(index.effects[i]));
        EXPECT_TRUE(clip->IsValid());
        EXPECT_FALSE(clip->IsStreamed());
        EXPECT_GT(clip->Seconds(), 0.02);
        EXPECT_LT(clip->Seconds(), 5.0);
    }
    for (size_t i = 0; i < index.music.size(); ++i) {
        const AudioClipPtr& track = audio.MusicTracks()[i];
        SCOPED_TRACE(index.music[i].file);
        EXPECT_EQ(track->Path(), PathOf(index.music[i]));
        EXPECT_TRUE(track->IsValid());
        EXPECT_TRUE(track->IsStreamed());
        EXPECT_GE(track->Seconds(), 30.0);
        EXPECT_LE(track->Seconds(), 60.0);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// Builds a small sound folder for each case, with one thing wrong in it, and expects
// LoadPackagedSounds to return false with an error text that contains the blamed name.
TEST_P(AudioTest, PackagedSoundsNameTheFirstBrokenFile) {
    const std::string click = PathOf(index.effects[0]);
    const std::string goodMusic = R"("music": [{"index": 0, "file": "menu.wav"}])";
    struct Case {
        const char* label;
        const char* json;  // null: no sounds.json at all
        const char* blamed;
    };
    // The word MUSIC in a case is replaced by goodMusic in the loop, so that only the effects are
    // at fault. The last case brings its own music list, which points at a file that holds plain
    // text.
    const Case kCases[] = {
        {"no index", nullptr, "sounds.json"},
        {"index does not parse", "{\"effects\": [", "sounds.json"},
        {"missing effect", R"({"effects": [{"index": 0, "file": "click.wav"},
                                            {"index": 1, "file": "gone.wav"}], MUSIC})",
         "gone.wav"},
        {"entry out of order", R"({"effects": [{"index": 0, "file": "click.wav"},
                                               {"index": 5, "file": "click.wav"}], MUSIC})",
         "entry 1"},
        {"broken track", R"({"effects": [{"index": 0, "file": "click.wav"}],
                             "music": [{"index": 0, "file": "noise.wav"}]})",
         "noise.wav"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        std::error_code ec;
        // copy_file throws when its target exists, so the files of the case before have to go
        // first. This also keeps an old sounds.json from standing in for the one under test.
        fs::remove_all(scratch, ec);
        fs::create_directories(scratch);
        fs::copy_file(click, scratch / "click.wav");
        fs::copy_file(PathOf(index.music[0]), scratch / "menu.wav");
        WriteScratch("noise.wav", "not a sound");
        if (c.json) {
            std::string json = c.json;
            size_t at = json.find("MUSIC");
            if (at != std::string::npos) json.replace(at, 5, goodMusic);
            WriteScratch("sounds.json", json);
        }
        std::string error;
        EXPECT_FALSE(audio.LoadPackagedSounds(scratch.string(), &error));
        EXPECT_NE(error.find(c.blamed), std::string::npos) << error;
        // Loading goes on past the broken entry: entry 0 and the track are valid, and entry 1 is
        // present but invalid, so the list still has two places.
        if (std::string(c.label) == "missing effect") {
            ASSERT_EQ(audio.Effects().size(), 2u) << "a stand-in keeps the later indices in place";
            EXPECT_TRUE(audio.Effects()[0]->IsValid());
            EXPECT_FALSE(audio.Effects()[1]->IsValid());
            EXPECT_TRUE(audio.MusicTracks().at(0)->IsValid());
        }
    }
}

TEST_P(AudioTest, EffectIndicesTheScreensPlayKeepTheirMeaning) {
    // The battle, judging and chest screens play these indices; inserting an effect in the
    // middle of the list would give them the wrong sounds.
    const std::pair<size_t, const char*> kFixed[] = {{0, "click"},           {1, "pop"},
                                                     {6, "drum_roll"},       {9, "magic_wand"},
                                                     {11, "reward_fanfare"}, {13, "camera_shutter"},
                                                     {14, "lose_aww"},       {15, "win_jingle"},
                                                     {16, "chest_open"},     {17, "coins_cascade"},
                                                     {18, "coin_pick"},      {22, "score_fly"}};
    // This checks the names in sounds.json only. That the loaded clips follow the same order is
    // checked by InitLoadsEveryPackagedSoundInIndexOrder.
    for (const auto& [i, name] : kFixed) EXPECT_EQ(index.effects.at(i).name, name) << i;
}

// The four kinds of unusable file must behave alike. LoadClip returns a non-null clip that is
// invalid and zero seconds long and logs one line with the path, while the two OrFail loads hand
// the error back in their result.
TEST_P(AudioTest, BrokenFileGivesSilentClipAndOneConsoleLine) {
    // A WAV header whose format chunk is fine but whose data chunk never comes.
    const unsigned char kHeaderOnly[] = {'R',  'I',  'F', 'F', 36,   0,    0, 0, 'W', 'A', 'V', 'E',
                                         'f',  'm',  't', ' ', 16,   0,    0, 0, 1,   0,   1,   0,
                                         0x44, 0xac, 0,   0,   0x88, 0x58, 1, 0, 2,   0,   16,  0};
    struct Case {
        const char* name;
        bool exists;
        // A std::string and not a char pointer, because kHeaderOnly contains zero bytes and a C
        // string would end at the first of them.
        std::string bytes;
    };
    const Case kCases[] = {
        {"missing.wav", false, ""},
        {"text.wav", true, "this is not a sound at all"},
        {"empty.wav", true, ""},
        {"header_only.wav", true, std::string(std::begin(kHeaderOnly), std::end(kHeaderOnly))},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The missing file gets a path in the scratch folder too, but nothing is written there.
        std::string path = c.exists ? WriteScratch(c.name, c.bytes) : (scratch / c.name).string();
        // Drops the lines of earlier cases, so that the count of one below belongs to this load
        // alone.
        log.lines.clear();
        AudioClipPtr clip = audio.LoadClip(path);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsValid());
        EXPECT_EQ(clip->Seconds(), 0.0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(path), std::string::npos) << log.lines[0];

        // The stand-in plays as silence: counted, but it takes no voice.
        audio.PlayOneShot(clip);
        AudioSource source;
        source.SetClip(clip);
        // Looping is the harder case: a zero-length clip that was allowed to loop would hold its
        // voice with nothing to end it.
        source.SetLoop(true);
        source.Play();
        EXPECT_EQ(clip->OneShotCount(), 1);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(audio.ActiveVoices(), 0);

        AudioLoadResult strict = audio.LoadClipOrFail(path);
        EXPECT_FALSE(strict.ok());
        EXPECT_NE(strict.error.find(path), std::string::npos) << strict.error;
        AudioLoadResult music = audio.LoadMusicOrFail(path);
        EXPECT_FALSE(music.ok());
        EXPECT_FALSE(music.clip->IsValid());
        EXPECT_EQ(log.lines.size(), 1u) << "the strict loads print nothing themselves";
    }
}

// Plays are counted per clip and in total: three clicks and one pop give 3, 1 and 4. ResetCounters
// clears the total and the counts of the packaged clips.
TEST_P(AudioTest, OneShotCounterCountsEachPlayOfEachClip) {
    AudioClipPtr click = Effect("click");
    AudioClipPtr pop = Effect("pop");
    for (int tap = 0; tap < 3; ++tap) audio.PlayOneShot(click);
    audio.PlayOneShot(pop, 0.5f);
    EXPECT_EQ(click->OneShotCount(), 3);
    EXPECT_EQ(pop->OneShotCount(), 1);
    EXPECT_EQ(audio.OneShotsPlayed(), 4);
    EXPECT_EQ(audio.OneShotsSkipped(), 0);
    audio.ResetCounters();
    EXPECT_EQ(click->OneShotCount(), 0);
    EXPECT_EQ(audio.OneShotsPlayed(), 0);
}

// Switching sound off ends what is playing, a looping source included, and refuses new plays until
// it is on again.
TEST_P(AudioTest, SoundSwitchStopsEffectsAtOnceAndSkipsNewOnes) {
    AudioClipPtr click = Effect("click");
    AudioSource loop;
    loop.SetClip(Effect("applause"));
    loop.SetLoop(true);
    loop.Play();
    audio.PlayOneShot(Effect("cheer"));
    ASSERT_TRUE(loop.IsPlaying());
    ASSERT_EQ(audio.ActiveVoices(), 2);

    audio.SetSoundOn(false);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(audio.ActiveVoices(), 0);
    audio.PlayOneShot(click);
    loop.PlayOneShot(click);
    loop.Play();
    EXPECT_EQ(click->OneShotCount(), 0);
    // Two and not three: the one-shots through the service and through the source are both counted
    // as skipped, but the refused Play of the source is not.
    EXPECT_EQ(audio.OneShotsSkipped(), 2);
    EXPECT_FALSE(loop.IsPlaying());

    audio.SetSoundOn(true);
    audio.PlayOneShot(click);
    loop.Play();
    EXPECT_EQ(click->OneShotCount(), 1);
    EXPECT_TRUE(loop.IsPlaying());
}

// Unlike the sound switch, mute leaves the looping source and the music running. Only new
// one-shots are dropped, so of the two clicks here one is skipped and one is counted.
TEST_P(AudioTest, MuteSilencesWithoutStoppingAndSkipsOneShots) {
    AudioClipPtr click = Effect("click");
    AudioSource loop;
    loop.SetClip(Effect("applause"));
    loop.SetLoop(true);
    loop.Play();
    audio.PlayMusic(Music(0), true);

    audio.SetMuted(true);
    audio.PlayOneShot(click);
    EXPECT_EQ(click->OneShotCount(), 0);
    EXPECT_EQ(audio.OneShotsSkipped(), 1);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.SetMuted(false);
    audio.PlayOneShot(click);
    EXPECT_EQ(click->OneShotCount(), 1);
    EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST_P(AudioTest, MusicSwitchStopsMusicAndIgnoresPlayUntilOnAgain) {
    AudioClipPtr menu = Music(0);
    audio.PlayMusic(menu, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), menu);

    audio.SetMusicOn(false);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), nullptr);
    audio.PlayMusic(menu, true);
    // PlayMusic takes a clip or a path, and the switch has to stop both forms.
    audio.PlayMusic(PathOf(index.music[2]), true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Only the call made before the switch went off counts as a start; the two refused ones leave
    // no trace.
    EXPECT_EQ(audio.MusicStarts(), 1);

    audio.SetMusicOn(true);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "switching on starts nothing by itself";
    audio.PlayMusic(PathOf(index.music[2]), true);
    ASSERT_TRUE(audio.IsMusicPlaying());
    AudioClipPtr battle = audio.CurrentMusic();
    EXPECT_EQ(battle->Path(), PathOf(index.music[2]));
    // Asking for the path that is already playing must give back the same clip object, whose
    // PlayCount then goes from 1 to 2.
    audio.PlayMusic(PathOf(index.music[2]), true);
    EXPECT_EQ(audio.CurrentMusic(), battle) << "the current track is reused, not reopened";
    EXPECT_EQ(battle->PlayCount(), 2);

    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

// A source has one voice for its own clip, and its one-shots take further voices. Play,
// PlayOneShot and Play again therefore leave two voices, not three, although the clip counts two
// plays.
TEST_P(AudioTest, SourcePlayRestartsItsClipWhileOneShotsCarryOn) {
    AudioSource source;
    AudioClipPtr applause = Effect("applause");
    source.SetClip(applause);
    source.Play();
    source.PlayOneShot(Effect("cheer"));
    source.Play();
    EXPECT_EQ(applause->PlayCount(), 2);
    EXPECT_EQ(audio.ActiveVoices(), 2) << "the second Play replaced the first";

    // Stop ends the one-shots started through the source as well as its clip, hence no voices at
    // all.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.ActiveVoices(), 0);

    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.SetEnabled(true);
    {
        // The block destroys the copy while source lives on, so the voice count after it shows
        // what the destructor alone does.
        AudioSource scoped = source;  // a copy takes the settings, not the playback
        scoped.Play();
        EXPECT_TRUE(scoped.IsPlaying());
        EXPECT_FALSE(source.IsPlaying());
    }
    EXPECT_EQ(audio.ActiveVoices(), 0) << "a destroyed source stops its sounds";
}

// The loop starts first and is the oldest voice, so a rule that simply dropped the oldest sound
// would fail here.
TEST_P(AudioTest, BurstOfOneShotsGivesWayBeforeALoopingSource) {
    AudioSource loop;
    loop.SetClip(Effect("cheer"));
    loop.SetLoop(true);
    loop.Play();
    AudioClipPtr applause = Effect("applause");
    // The loop holds one voice, which leaves kVoices - 1 free, so the burst asks for nine more
    // than there are. Every one-shot is still counted, but the number of voices stays at the
    // limit.
    const int burst = Audio::kVoices + 8;
    for (int i = 0; i < burst; ++i) audio.PlayOneShot(applause);
    EXPECT_EQ(applause->OneShotCount(), burst);
    EXPECT_EQ(audio.ActiveVoices(), Audio::kVoices);
    EXPECT_TRUE(loop.IsPlaying());
}

// The clip pointer is taken before Shutdown and used while the service is down and after the next
// Init, so a clip must not depend on the device it was loaded under.
TEST_P(AudioTest, ShutdownLeavesClipsUsableAfterARestart) {
    AudioClipPtr applause = Effect("applause");
    audio.PlayOneShot(applause);
    audio.Shutdown();
    // True in the device run as well: once shut down, the service reports itself silent.
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_EQ(audio.ActiveVoices(), 0);
    audio.PlayOneShot(applause);  // works silently while shut down

    ASSERT_TRUE(audio.Init(GetParam() == Mode::Silent));
    audio.PlayOneShot(applause);
    // One voice and not two: the play made while shut down must not turn up after the restart.
    EXPECT_EQ(audio.ActiveVoices(), 1);
    EXPECT_TRUE(applause->IsValid());
}

INSTANTIATE_TEST_SUITE_P(Modes, AudioTest, ::testing::Values(Mode::Silent, Mode::DummyDevice),
                         [](const ::testing::TestParamInfo<Mode>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the text from PrintTo, which has a space, cannot be used.
                             return info.param == Mode::Silent ? "Silent" : "DummyDevice";
                         });

// In silent mode there is no device to use up the samples, so the test moves time on with Advance
// and waits for nothing.
TEST(AudioSilentClock, SoundsEndAtTheirLengthAsTheClockAdvances) {
    Audio& audio = Audio::Get();
    LogCapture log;
    ASSERT_TRUE(audio.Init(true));
    ASSERT_FALSE(audio.Effects().empty());
    ASSERT_FALSE(audio.MusicTracks().empty());
    // A clip of its own, loaded by path: the packaged ones are shared with other tests.
    AudioClipPtr click = audio.LoadClip(audio.Effects()[0]->Path());
    AudioClipPtr menu = audio.MusicTracks()[0];

    audio.PlayOneShot(click);
    audio.Advance(click->Seconds() * 0.5);
    EXPECT_EQ(audio.ActiveVoices(), 1);
    // Half a length has passed already, so this brings the total to one and a half lengths, well
    // past the end.
    audio.Advance(click->Seconds());
    EXPECT_EQ(audio.ActiveVoices(), 0);

    audio.PlayMusic(menu, false);
    audio.Advance(menu->Seconds() + 0.1);
    EXPECT_FALSE(audio.IsMusicPlaying()) << "a track played once ends";
    audio.PlayMusic(menu, true);
    // Three full lengths make the track wrap more than once, where the same track without looping
    // ended after one.
    audio.Advance(menu->Seconds() * 3);
    EXPECT_TRUE(audio.IsMusicPlaying()) << "a looping track goes on";
    // No fixture does this here, and the shared service would otherwise stay initialised for the
    // tests that follow.
    audio.Shutdown();
}

// ---- the generated files themselves ------------------------------------------------------

struct Samples {
    // Held as int, so that the absolute value of -32768 and a step between the two extremes,
    // 65535, both fit.
    std::vector<int> v;
    int rate = 0;
    std::string error;
};

// Decodes the file with SDL directly and not through the audio service. On failure error holds the
// reason and v stays empty.
Samples ReadMono16(const std::string& path) {
    Samples out;
    SDL_AudioSpec wav{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
        out.error = SDL_GetError();
        return out;
    }
    if (wav.format != AUDIO_S16LSB || wav.channels != 1) {
        out.error = "not 16-bit mono";
    } else {
        const auto* s = reinterpret_cast<const Sint16*>(data);
        // Two bytes make one sample, so 88200 bytes give 44100. The samples are copied because
        // SDL_FreeWAV releases the buffer below.
        out.v.assign(s, s + bytes / 2);
        out.rate = wav.freq;
    }
    SDL_FreeWAV(data);
    return out;
}

TEST(GeneratedSounds, LevelsEdgesAndLoopPointsAreClean) {
    SoundIndex index = ReadIndex();
    ASSERT_GE(index.effects.size(), 23u);
    // An ASSERT returns from the lambda only, so a bad file is reported and the loops below go on
    // with the next one.
    auto check = [](const IndexEntry& e, bool music) {
        SCOPED_TRACE(e.file);
        Samples s = ReadMono16(PathOf(e));
        ASSERT_TRUE(s.error.empty()) << s.error;
        // Also guards the division by the sample count and the front() and back() calls further
        // down.
        ASSERT_GT(s.v.size(), 100u);
        int peak = 0;
        double sum = 0.0, maxStep = 0.0;
        for (size_t i = 0; i < s.v.size(); ++i) {
            peak = std::max(peak, std::abs(s.v[i]));
            sum += s.v[i];
            // The factor 1.0 makes the step a double, since std::max needs both arguments to have
            // the same type.
            if (i > 0) maxStep = std::max(maxStep, std::abs(s.v[i] - s.v[i - 1]) * 1.0);
        }
        // Full scale is 32768. A peak of 31000 is 0.946 of it, about -0.5 dB, and 3300 is 0.101 of
        // it, about -20 dB; a peak of 16384, about -6 dB, passes both checks.
        EXPECT_LT(peak, 31000) << "closer than -0.5 dBFS to clipping";
        EXPECT_GT(peak, 3300) << "quieter than -20 dBFS";
        // The mean of the samples should lie near zero; 60 is about 0.2 percent of full scale.
        EXPECT_LT(std::abs(sum / s.v.size()), 60.0) << "DC offset";
        // Tracks are looped, so their two ends have to fit each other. With a largest step of 900,
        // ends of 500 and -300 pass (800), while 500 and -600 do not (1100). Effects start from
        // and end in silence, so each end has to be near zero by itself.
        if (music) {
            double seconds = static_cast<double>(s.v.size()) / s.rate;
            EXPECT_GE(seconds, 30.0);
            EXPECT_LE(seconds, 60.0);
            // Wrapping from the last sample to the first must be no bigger a step than the
            // music itself takes anywhere, or the loop point clicks.
            EXPECT_LE(std::abs(s.v.front() - s.v.back()), maxStep);
        } else {
            EXPECT_LE(std::abs(s.v.front()), 64) << "starts with a click";
            EXPECT_LE(std::abs(s.v.back()), 64) << "ends with a click";
        }
    };
    for (const IndexEntry& e : index.effects) check(e, false);
    for (const IndexEntry& m : index.music) check(m, true);
}

}  // namespace
}  // namespace ds
