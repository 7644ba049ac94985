/*
 * Turns short text scores into looping background tracks. Each render function parses a chord
 * progression and its melody lines, then plays the notes through small synth instruments into
 * three buses as long as the song: lead, back and drums. A beat loop adds bass, chords and
 * percussion by looking up the chord under each beat, and Mixdown blends the buses and sets the
 * final peak. Positions stay in beats until Song converts them to seconds. A score that fails to
 * parse ends the render with an empty Buffer and a message in `error`.
 */
#include "Music.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "Voices.h"

namespace sfx {
namespace {

// ---- scores --------------------------------------------------------------------------------

struct Note {
    // Start position counted from the top of the song, then length; both are in beats, so the same
    // score works at any tempo.
    double beat, beats;
    int midi;
};

// Tones turns the two flags into intervals: `minor` lowers the third from 4 to 3 semitones,
// `seventh` adds a note 10 semitones above the root.
struct Chord {
    int root;  // pitch class, C = 0
    bool minor = false;
    bool seventh = false;
};

// Tempo and length of one track. The bar count fixes the size of the buses, so it has to agree
// with the score lines and the chord list.
struct Song {
    double bpm;
    int beatsPerBar;
    int bars;
    // Serves for positions and lengths alike, since beat 0 is second 0. At 92 bpm, 3 beats give 3
    // * 60 / 92 = 1.957 s.
    double Sec(double beat) const { return beat * 60.0 / bpm; }
    double Seconds() const { return Sec(static_cast<double>(bars) * beatsPerBar); }
};

// Parses "E5:1 G5:0.5 r:0.5 | ..." (note or rest, colon, beats) into `out` from `startBeat`.
// Each '|' closes a bar that must hold exactly `beatsPerBar` beats, which catches a mistyped
// duration when the game is built rather than as a limping tune.
bool ParseLine(std::string_view text, double startBeat, int beatsPerBar, std::vector<Note>& out,
               std::string& error) {
    // `beat` runs on from the line's place in the song, while `bar` counts from 1 within this line
    // and is used only in the error text.
    double beat = startBeat;
    double barStart = startBeat;
    int bar = 1;
    auto closeBar = [&]() {
        // The tolerance allows for rounding when lengths such as 0.1, which have no exact binary
        // form, are added up.
        if (std::fabs(beat - barStart - beatsPerBar) > 1e-9) {
            error = "bar " + std::to_string(bar) + " of a line holds " +
                    std::to_string(beat - barStart) + " beats";
            return false;
        }
        barStart = beat;
        ++bar;
        return true;
    };
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        if (text[i] == '|') {
            if (!closeBar()) return false;
            ++i;
            continue;
        }
        // A bar line ends a token just as a space does, so "G5:1|" reads the same as "G5:1 |".
        size_t end = text.find_first_of(" |", i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(i, end - i);
        i = end;
        size_t colon = token.find(':');
        if (colon == std::string_view::npos) {
            error = "note without a length: " + std::string(token);
            return false;
        }
        std::string_view pitch = token.substr(0, colon);
        std::string_view length = token.substr(colon + 1);
        double beats = 0.0;
        auto [end_, ec] = std::from_chars(length.data(), length.data() + length.size(), beats);
        // Comparing the end pointer rejects trailing characters, as in "1x". Zero and negative
        // lengths are refused too, so a note can't stall the line or step it backwards.
        if (ec != std::errc() || end_ != length.data() + length.size() || beats <= 0.0) {
            error = "bad note length: " + std::string(token);
            return false;
        }
        // A rest adds no note but still moves `beat` forward below, so it counts towards its bar.
        if (pitch != "r") {
            int midi = NoteMidi(pitch);
            if (midi < 0) {
                error = "unknown note: " + std::string(token);
                return false;
            }
            out.push_back({beat, beats, midi});
        }
        beat += beats;
    }
    // After a closing '|' the two values are copies of each other, so exact comparison works.
    // Without one, the last bar still has to pass the length check. An empty line succeeds with no
    // notes.
    return beat == barStart || closeBar();
}

// Parses a bar-per-word progression; "Am/D" splits a bar between two chords.
bool ParseChords(std::string_view text, std::vector<std::vector<Chord>>& bars, std::string& error) {
    // Indexed by letter minus 'A', so the table starts at A = 9 rather than at C.
    static constexpr int kPitch[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(i, end - i);
        i = end;
        std::vector<Chord> bar;
        size_t j = 0;
        while (j < word.size()) {
            char letter = word[j];
            // This also catches suffixes that the steps below don't consume. "Cmaj7" is read as C,
            // then 'm' for minor, and fails here on the 'a'.
            if (letter < 'A' || letter > 'G') {
                error = "unknown chord: " + std::string(word);
                return false;
            }
            Chord c{kPitch[letter - 'A']};
            ++j;
            if (j < word.size() && (word[j] == '#' || word[j] == 'b')) {
                // A flat adds 11 instead of subtracting 1, which keeps the remainder from going
                // negative: Cb gives (0 + 11) % 12 = 11, the pitch class of B.
                c.root = (c.root + (word[j] == '#' ? 1 : 11)) % 12;
                ++j;
            }
            if (j < word.size() && word[j] == 'm') c.minor = true, ++j;
            if (j < word.size() && word[j] == '7') c.seventh = true, ++j;
            if (j < word.size() && word[j] == '/') ++j;
            bar.push_back(c);
        }
        // A word has at least one character and either yields a chord or returns an error, so no
        // stored bar is empty. ChordAt depends on that when it computes size() - 1.
        bars.push_back(bar);
    }
    return true;
}

// Pitch classes of a chord: root, third, fifth (and the seventh).
std::vector<int> Tones(const Chord& c) {
    // The order matters to callers that pick tones by index. Am gives 9, 0, 4 and G7 gives 7, 11,
    // 2, 5; the values are not sorted.
    std::vector<int> t = {c.root, (c.root + (c.minor ? 3 : 4)) % 12, (c.root + 7) % 12};
    if (c.seventh) t.push_back((c.root + 10) % 12);
    return t;
}

// The lowest MIDI note of pitch class `pc` at or above `low`.
int Above(int pc, int low) {
    // The remainder of a negative number is negative in C++, hence the added 12 and second modulo.
    // For C above 43: -43 % 12 = -7, then 5, so the result is 48. The result lies between low and
    // low + 11.
    return low + ((pc - low) % 12 + 12) % 12;
}

// The chord sounding at `beat` (bars split evenly between their chords; the song repeats).
const Chord& ChordAt(const std::vector<std::vector<Chord>>& bars, double beat, int beatsPerBar) {
    // Needs a progression with at least one bar and a beat of zero or more. The returned reference
    // points into `bars`, which must outlive it.
    size_t bar = static_cast<size_t>(beat / beatsPerBar) % bars.size();
    double within = std::fmod(beat, beatsPerBar) / beatsPerBar;
    const std::vector<Chord>& chords = bars[bar];
    // For "Am/D" in 4/4, beat 1 gives 0.25 * 2 = 0.5, index 0, Am; beat 2 gives 0.5 * 2 = 1, index
    // 1, D. The min keeps the index inside the bar.
    size_t k = std::min(chords.size() - 1, static_cast<size_t>(within * chords.size()));
    return chords[k];
}

// ---- instruments ---------------------------------------------------------------------------

void MusicBox(Buffer& b, double t, int midi, double vel) {
    double hz = MidiHz(midi);
    // Higher notes die away sooner: 0.6 s at 523.25 Hz, about 0.47 s an octave above.
    double tau = 0.6 * std::pow(523.25 / hz, 0.35);
    AddStruck(b, t, hz, vel, tau, MusicBoxPartials(), 0.003);
    // A second comb tooth a few cents sharp gives the shimmer of a real music box.
    AddStruck(b, t, hz * 1.0035, vel * 0.25, tau * 0.8, MusicBoxPartials(), 0.003);
}

// Struck like the music box but with a shorter decay, 0.3 s at 392 Hz and about 0.24 s an octave
// higher. The written note length plays no part.
void Marimba(Buffer& b, double t, int midi, double vel) {
    double hz = MidiHz(midi);
    AddStruck(b, t, hz, vel, 0.3 * std::pow(392.0 / hz, 0.3), MarimbaPartials(), 0.002);
}

// Uses one decay time for every pitch, unlike the music box and marimba.
void Glock(Buffer& b, double t, int midi, double vel) {
    AddStruck(b, t, MidiHz(midi), vel, 0.35, GlockPartials());
}

// `seconds` is how long the note is held. The oscillators run longer by the release time, or the
// fade would be cut off. The quiet triangle adds overtones to the plain sine.
void RoundBass(Buffer& b, double t, double seconds, int midi, double vel) {
    Adsr env{0.01, 0.4, 0.55, 0.2};
    double hz = MidiHz(midi);
    AddOsc(b, t, seconds + env.r, Wave::Sine, Hold(hz), Envelope(env, seconds, vel));
    AddOsc(b, t, seconds + env.r, Wave::Triangle, Hold(hz), Envelope(env, seconds, vel * 0.3));
}

// Faster attack and release than RoundBass, for short separate notes. The sine at twice the
// frequency adds a faint octave above.
void PluckBass(Buffer& b, double t, double seconds, int midi, double vel) {
    Adsr env{0.003, 0.15, 0.35, 0.06};
    double hz = MidiHz(midi);
    AddOsc(b, t, seconds + env.r, Wave::Triangle, Hold(hz), Envelope(env, seconds, vel));
    AddOsc(b, t, seconds + env.r, Wave::Sine, Hold(hz * 2.0), Envelope(env, seconds, vel * 0.15));
}

// The pulse wave supplies the chip-like edge, and its 700 Hz low-pass keeps it under the triangle
// that carries the note.
void ChipBass(Buffer& b, double t, double seconds, int midi, double vel) {
    Adsr env{0.003, 0.08, 0.5, 0.04};
    double hz = MidiHz(midi);
    AddOsc(b, t, seconds + env.r, Wave::Triangle, Hold(hz), Envelope(env, seconds, vel));
    AddOsc(b, t, seconds + env.r, Wave::Pulse12, Hold(hz), Envelope(env, seconds, vel * 0.3),
           700.0);
}

// The vibrato pulse carries the tune, with a steady triangle an octave below at 40 percent of its
// level to give it body.
void ChipLead(Buffer& b, double t, double seconds, int midi, double vel) {
    Adsr env{0.004, 0.1, 0.6, 0.05};
    double hz = MidiHz(midi);
    AddVibratoOsc(b, t, seconds + env.r, Wave::Pulse25, hz, Envelope(env, seconds, vel), 5.5, 14.0,
                  0.18, 3000.0);
    AddOsc(b, t, seconds + env.r, Wave::Triangle, Hold(hz * 0.5),
           Envelope(env, seconds, vel * 0.4));
}

// Takes no length: the hit envelope shapes the note within a fixed 0.35 s.
void Pluck(Buffer& b, double t, int midi, double vel) {
    AddOsc(b, t, 0.35, Wave::Pulse25, Hold(MidiHz(midi)), Hit(0.002, 0.06, vel), 1800.0);
}

void ArpBlip(Buffer& b, double t, int midi, double vel) {
    AddOsc(b, t, 0.25, Wave::Pulse12, Hold(MidiHz(midi)), Hit(0.002, 0.05, vel), 2500.0);
}

// The slow attack and 0.7 s release let neighbouring chords melt into each other, so a pad sounds
// past the length it is given.
void Pad(Buffer& b, double t, double seconds, int midi, double vel, Wave wave, double lowpass) {
    Adsr env{0.35, 0.6, 0.7, 0.7};
    AddOsc(b, t, seconds + env.r, wave, Hold(MidiHz(midi)), Envelope(env, seconds, vel), lowpass);
}

// ---- mixing --------------------------------------------------------------------------------

struct Buses {
    // Kept apart so Mixdown can give each its own reverb amount and echo the lead alone. All have
    // the same length, which Mixdown relies on when it indexes them together.
    Buffer lead, back, drums;
    explicit Buses(const Song& song)
        : lead(kMusicRate, song.Seconds()),
          back(kMusicRate, song.Seconds()),
          drums(kMusicRate, song.Seconds()) {
        // Notes in the last bars ring on past the end of the song, so the buses wrap for a
        // seamless loop.
        lead.wrap = back.wrap = drums.wrap = true;
    }
};

// The render functions fill this by position, so reordering the fields would silently swap their
// values. The sends scale only what feeds the reverb, not the dry level.
struct MixSettings {
    double room, damping;
    double leadSend, backSend, drumSend;
    double echoSeconds, echoFeedback, echoWet;
};

Buffer Mixdown(const Buses& buses, const MixSettings& mix) {
    Buffer out(kMusicRate, buses.lead.Seconds());
    Buffer send(kMusicRate, buses.lead.Seconds());
    for (size_t i = 0; i < out.Frames(); ++i) {
        // The buses enter the mix at full level here; their balance comes from the velocities the
        // render functions pass in.
        out.s[i] = buses.lead.s[i] + buses.back.s[i] + buses.drums.s[i];
        send.s[i] =
            static_cast<float>(mix.leadSend * buses.lead.s[i] + mix.backSend * buses.back.s[i] +
                               mix.drumSend * buses.drums.s[i]);
    }
    AddLoopReverb(send, out, mix.room, mix.damping, 1.0);
    // Only the lead is echoed, which keeps bass and drums from blurring the rhythm.
    AddLoopEcho(buses.lead, out, mix.echoSeconds, mix.echoFeedback, mix.echoWet);
    // Must come before the peak is set, since removing an offset shifts the peak. The target of -3
    // dB is about 0.71 of full scale.
    RemoveDcLoop(out);
    NormalizePeak(out, -3.0);
    return out;
}

// Plays `line` (a score string) with `play(bus, seconds, beats, note)`.
template <class Play>
bool PlayLine(const Song& song, std::string_view line, double startBeat, std::string& error,
              Play play) {
    std::vector<Note> notes;
    // The whole line is parsed before anything sounds, so a bad score leaves no half-played line
    // in the bus.
    if (!ParseLine(line, startBeat, song.beatsPerBar, notes, error)) return false;
    // The callback receives the start in seconds, the length in seconds and the MIDI note; it
    // captures its bus itself.
    for (const Note& n : notes) play(song.Sec(n.beat), song.Sec(n.beats), n.midi);
    return true;
}

// ---- menu: a gentle music-box waltz in C -------------------------------------------------------

constexpr std::string_view kMenuA =
    "E5:1 G5:1 C6:1 | B5:2 G5:1 | A5:1 C6:1 F6:1 | E6:2 D6:1 | "
    "C6:1 E6:1 A5:1 | C6:2 A5:1 | F5:1 A5:1 D6:1 | B5:2 G5:1 |";
constexpr std::string_view kMenuB =
    "A5:1.5 G5:0.5 F5:1 | G5:1.5 B5:0.5 D6:1 | E6:1.5 D6:0.5 B5:1 | C6:2 A5:1 | "
    "F6:1 E6:1 D6:1 | D6:1 B5:1 G5:1 | E5:1 G5:1 C6:1 | B5:1 D6:1 F6:1 |";
// Repeats the first six bars of the opening, then ends on a C held for the full bar instead of
// moving on.
constexpr std::string_view kMenuA2 =
    "E5:1 G5:1 C6:1 | B5:2 G5:1 | A5:1 C6:1 F6:1 | E6:2 D6:1 | "
    "C6:1 E6:1 A5:1 | C6:2 A5:1 | D6:1 B5:1 D6:1 | C6:3 |";
// One word per bar, 24 in all to match the song. The double spaces only mark the eight-bar
// sections, as the parser skips them.
constexpr std::string_view kMenuChords =
    "C Em F G Am F Dm G  F G Em Am Dm G C G7  C Em F G Am F G C";

// 24 bars of 3 beats at 92 bpm make a loop of about 47 s.
Buffer RenderMenu(std::string& error) {
    const Song song{92.0, 3, 24};
    Buses buses(song);
    // The seed comes from a fixed name, and the percussion calls share this generator, so changing
    // their order can change the noise they draw.
    Rng rng(SeedOf("menu"));
    std::vector<std::vector<Chord>> chords;
    if (!ParseChords(kMenuChords, chords, error)) return {};
    auto melody = [&](double t, double, int midi) { MusicBox(buses.lead, t, midi, 0.5); };
    const double section = 8.0 * song.beatsPerBar;
    // The sections start at beats 0, 24 and 48. The parser checks the length of each bar but not
    // how many there are, so every line has to hold exactly eight bars to meet the next one.
    if (!PlayLine(song, kMenuA, 0.0, error, melody) ||
        !PlayLine(song, kMenuB, section, error, melody) ||
        !PlayLine(song, kMenuA2, 2 * section, error, melody)) {
        return {};
    }
    for (int bar = 0; bar < song.bars; ++bar) {
        double beat = static_cast<double>(bar) * song.beatsPerBar;
        const Chord& c = ChordAt(chords, beat, song.beatsPerBar);
        std::vector<int> tones = Tones(c);
        // Waltz left hand: the root, then the upper chord tones on beats two and three.
        RoundBass(buses.back, song.Sec(beat), song.Sec(2.5), Above(c.root, 43), 0.3);
        for (int k = 1; k <= 2; ++k) {
            // Takes only the third and fifth, so the seventh of G7 is left to the pad below. A C
            // chord gives 64 and 67.
            for (size_t j = 1; j < 3; ++j) {
                MusicBox(buses.back, song.Sec(beat + k), Above(tones[j], 60), 0.12);
            }
        }
        for (int pc : tones) {
            Pad(buses.back, song.Sec(beat), song.Sec(3.0), Above(pc, 60), 0.03, Wave::Sine, 0.0);
        }
        AddKick(buses.drums, song.Sec(beat), 0.16);
        AddShaker(buses.drums, song.Sec(beat + 1), 0.07, rng);
        AddShaker(buses.drums, song.Sec(beat + 2), 0.07, rng);
        // A half-strength shaker on the last off-beat leads into the next bar.
        AddShaker(buses.drums, song.Sec(beat + 2.5), 0.035, rng);
    }
    // The echo falls one beat later, about 0.65 s, so the repeats stay in time with the waltz.
    return Mixdown(buses, {0.8, 0.45, 0.35, 0.3, 0.1, song.Sec(1.0), 0.25, 0.18});
}

// ---- doll maker: a bouncy marimba tune in G
// ------------------------------------------------------

constexpr std::string_view kMakerA =
    "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D6:1 B5:1 | E5:0.5 G5:0.5 B5:0.5 G5:0.5 E6:1.5 r:0.5 | "
    "C6:0.5 B5:0.5 A5:0.5 G5:0.5 E5:1 G5:1 | F#5:0.5 G5:0.5 A5:0.5 B5:0.5 A5:2 | "
    "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D6:1 G6:1 | E6:0.5 D6:0.5 B5:0.5 G5:0.5 E5:1.5 r:0.5 | "
    "C6:0.5 A5:0.5 E5:1 D6:0.5 A5:0.5 F#5:1 | G5:1 B5:0.5 D6:0.5 G6:1 r:1 |";
constexpr std::string_view kMakerB =
    "E5:1 C5:0.5 E5:0.5 G5:1 E5:1 | F#5:1 D5:0.5 F#5:0.5 A5:1.5 r:0.5 | "
    "B5:0.5 A5:0.5 F#5:0.5 D5:0.5 B4:1 D5:1 | E5:0.5 F#5:0.5 G5:0.5 A5:0.5 B5:2 | "
    "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | D6:1 C6:0.5 A5:0.5 F#5:1 D5:1 | "
    "G5:0.5 B5:0.5 D6:1 E6:0.5 D6:0.5 B5:1 | A5:0.5 C6:0.5 E6:1 D6:1 F#5:1 |";
// "Am/D" and "G/Em" give each chord two beats; the bar count is still 24.
constexpr std::string_view kMakerChords =
    "G Em C D G Em Am/D G  C D Bm Em Am D G/Em Am/D  G Em C D G Em Am/D G";

Buffer RenderMaker(std::string& error) {
    const Song song{112.0, 4, 24};
    Buses buses(song);
    Rng rng(SeedOf("dollmaker"));
    std::vector<std::vector<Chord>> chords;
    if (!ParseChords(kMakerChords, chords, error)) return {};
    const double section = 8.0 * song.beatsPerBar;
    auto melody = [&](double t, double, int midi) { Marimba(buses.lead, t, midi, 0.5); };
    // Doubles the middle section an octave up at a much lower level, so it colours the marimba
    // rather than competing with it.
    auto sparkle = [&](double t, double, int midi) { MusicBox(buses.lead, t, midi + 12, 0.08); };
    if (!PlayLine(song, kMakerA, 0.0, error, melody) ||
        !PlayLine(song, kMakerB, section, error, melody) ||
        !PlayLine(song, kMakerB, section, error, sparkle) ||
        !PlayLine(song, kMakerA, 2 * section, error, melody)) {
        return {};
    }
    const double total = static_cast<double>(song.bars) * song.beatsPerBar;
    for (double beat = 0.0; beat < total; beat += 1.0) {
        const Chord& c = ChordAt(chords, beat, song.beatsPerBar);
        int beatInBar = static_cast<int>(std::fmod(beat, song.beatsPerBar));
        // Oom-pah bass: root on the strong beats, fifth between.
        int bass = beatInBar % 2 == 0 ? Above(c.root, 40) : Above((c.root + 7) % 12, 40);
        // Both notes are placed at or above 40, so the fifth can land below the root: G plays 43
        // then 50, but Am plays 45 then 40.
        PluckBass(buses.back, song.Sec(beat), song.Sec(0.4), bass, 0.36);
        for (int pc : Tones(c)) Pluck(buses.back, song.Sec(beat + 0.5), Above(pc, 62), 0.05);
        if (beatInBar % 2 == 0) {
            AddKick(buses.drums, song.Sec(beat), 0.38);
        } else {
            AddClap(buses.drums, song.Sec(beat), 0.14, rng);
        }
        AddHat(buses.drums, song.Sec(beat), 0.04, rng);
        // The off-beat hat is louder than the one on the beat, which gives the tune its bounce.
        AddHat(buses.drums, song.Sec(beat + 0.5), 0.07, rng);
    }
    return Mixdown(buses, {0.6, 0.5, 0.25, 0.2, 0.08, song.Sec(0.75), 0.2, 0.12});
}

// ---- battle: an upbeat chiptune in A minor ---------------------------------------------------

constexpr std::string_view kBattleA =
    "A5:0.75 A5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 B5:0.5 C6:0.5 | A5:1.5 G5:0.5 F5:0.5 A5:0.5 C6:1 "
    "| "
    "G5:0.75 G5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 D6:0.5 E6:0.5 | D6:1.5 B5:0.5 G5:1 r:1 | "
    "A5:0.75 A5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 B5:0.5 C6:0.5 | A5:1 C6:0.5 F6:0.5 E6:1 D6:1 | "
    "D6:0.5 E6:0.5 D6:0.5 B5:0.5 G5:0.5 A5:0.5 B5:0.5 D6:0.5 | B5:1.5 G#5:0.5 E5:1 r:1 |";
constexpr std::string_view kBattleB =
    "C6:0.5 C6:0.5 C6:0.5 D6:0.5 C6:1 A5:1 | D6:0.5 D6:0.5 D6:0.5 E6:0.5 D6:1 B5:1 | "
    "E6:0.5 D6:0.5 B5:0.5 G5:0.5 E6:0.5 D6:0.5 B5:0.5 G5:0.5 | A5:1.5 C6:0.5 E6:2 | "
    "D6:1 A5:0.5 F5:0.5 A5:0.5 D6:0.5 E6:0.5 F6:0.5 | E6:0.5 D6:0.5 B5:0.5 G5:0.5 D6:1 B5:1 | "
    "C6:0.5 E6:0.5 G6:0.5 E6:0.5 C6:1 G5:1 | B5:1 G#5:0.5 B5:0.5 E6:1.5 r:0.5 |";
// The same as the A part except for the last bar, which climbs E, G#, B, D, the notes of the
// closing E7, and pulls back to the A minor opening.
constexpr std::string_view kBattleEnd =
    "A5:0.75 A5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 B5:0.5 C6:0.5 | A5:1.5 G5:0.5 F5:0.5 A5:0.5 C6:1 "
    "| "
    "G5:0.75 G5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 D6:0.5 E6:0.5 | D6:1.5 B5:0.5 G5:1 r:1 | "
    "A5:0.75 A5:0.25 C6:0.5 E6:0.5 D6:0.5 C6:0.5 B5:0.5 C6:0.5 | A5:1 C6:0.5 F6:0.5 E6:1 D6:1 | "
    "D6:0.5 E6:0.5 D6:0.5 B5:0.5 G5:0.5 A5:0.5 B5:0.5 D6:0.5 | "
    "E5:0.5 G#5:0.5 B5:0.5 D6:0.5 E6:1 r:1 |";
constexpr std::string_view kBattleChords =
    "Am F C G Am F G E  Am F C G Am F G E  F G Em Am Dm G C E  Am F C G Am F G E7";

Buffer RenderBattle(std::string& error) {
    const Song song{140.0, 4, 32};
    Buses buses(song);
    Rng rng(SeedOf("battle"));
    std::vector<std::vector<Chord>> chords;
    if (!ParseChords(kBattleChords, chords, error)) return {};
    const double section = 8.0 * song.beatsPerBar;
    // Unlike the struck instruments, the lead uses the written length. Releasing at nine tenths of
    // it lets repeated notes be heard as separate attacks.
    auto lead = [&](double t, double len, int midi) {
        ChipLead(buses.lead, t, len * 0.9, midi, 0.2);
    };
    auto sparkle = [&](double t, double, int midi) { Glock(buses.lead, t, midi + 12, 0.06); };
    // The A part is played twice, then B, then the ending; the glockenspiel doubles only that last
    // section, an octave up.
    if (!PlayLine(song, kBattleA, 0.0, error, lead) ||
        !PlayLine(song, kBattleA, section, error, lead) ||
        !PlayLine(song, kBattleB, 2 * section, error, lead) ||
        !PlayLine(song, kBattleEnd, 3 * section, error, lead) ||
        !PlayLine(song, kBattleEnd, 3 * section, error, sparkle)) {
        return {};
    }
    const double total = static_cast<double>(song.bars) * song.beatsPerBar;
    // Quarter-beat steps are exact in binary, so the equality tests below work. A step such as 0.1
    // would drift and miss them.
    for (double beat = 0.0; beat < total; beat += 0.25) {
        const Chord& c = ChordAt(chords, beat, song.beatsPerBar);
        int part = static_cast<int>(beat / section);  // 0 A, 1 A again, 2 B, 3 A to the end
        double inBeat = std::fmod(beat, 1.0);
        int step = static_cast<int>(std::lround(beat * 4.0));
        // Bass on every half beat: the root on the beat, its octave on the off-beat.
        if (inBeat == 0.0 || inBeat == 0.5) {
            int root = Above(c.root, 40);
            ChipBass(buses.back, song.Sec(beat), song.Sec(0.4), inBeat == 0.0 ? root : root + 12,
                     0.3);
        }
        if (part >= 1) {
            std::vector<int> t = Tones(c);
            // Each tone is placed separately from 72 up, so the figure need not rise: Am gives 81,
            // 72, 76, 93. The seventh of E7 is left out.
            int arp[4] = {Above(t[0], 72), Above(t[1], 72), Above(t[2], 72), Above(t[0], 72) + 12};
            ArpBlip(buses.back, song.Sec(beat), arp[step % 4], 0.045);
        }
        // The pads sound only in the B part, once per bar, to set it apart from the sections
        // around it.
        if (part == 2 && std::fmod(beat, 4.0) == 0.0) {
            for (int pc : Tones(c)) {
                Pad(buses.back, song.Sec(beat), song.Sec(3.8), Above(pc, 60), 0.03, Wave::Saw,
                    1200.0);
            }
        }
        // Drums: four on the floor, snare on two and four, hats on the off-beats.
        int beatInBar = static_cast<int>(std::fmod(beat, song.beatsPerBar));
        if (inBeat == 0.0) {
            AddKick(buses.drums, song.Sec(beat), 0.36);
            if (beatInBar % 2 == 1) AddSnare(buses.drums, song.Sec(beat), 0.2, rng);
        }
        if (inBeat == 0.5) AddHat(buses.drums, song.Sec(beat), 0.07, rng);
        if (part >= 2 && (inBeat == 0.25 || inBeat == 0.75)) {
            AddHat(buses.drums, song.Sec(beat), 0.025, rng, 0.008);
        }
        // A crash opens each section, at beats 0, 32, 64 and 96.
        if (std::fmod(beat, section) == 0.0) AddCrash(buses.drums, song.Sec(beat), 0.12, 0.4, rng);
    }
    // A snare fill in the last two beats leads back to the top of the loop.
    for (int k = 0; k < 8; ++k) {
        // Runs from beat 126 to 127.75, rising from 0.08 to 0.22. It plays on top of the regular
        // snare on beat 127.
        AddSnare(buses.drums, song.Sec(total - 2.0 + 0.25 * k), 0.08 + 0.02 * k, rng);
    }
    return Mixdown(buses, {0.55, 0.5, 0.2, 0.15, 0.06, song.Sec(0.75), 0.22, 0.1});
}

constexpr MusicRecipe kTracks[] = {
    {"menu", "home and menu screens: a gentle music-box waltz", RenderMenu},
    {"dollmaker", "doll maker and studio: a playful marimba tune", RenderMaker},
    {"battle", "battle and judging: an upbeat chiptune", RenderBattle},
};

}  // namespace

// The span views a constant array that lasts for the whole program, so callers may keep it.
// Nothing is rendered until a track's function is called.
std::span<const MusicRecipe> MusicTracks() {
    return kTracks;
}

}  // namespace sfx
