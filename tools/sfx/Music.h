// The game's background tunes: short scores (melody over chords, bass and soft percussion)
// rendered as seamless loops. Notes that ring past the end continue at the start, and the
// reverb and echo run over the loop twice, so the last sample flows into the first.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "Dsp.h"

namespace sfx {

struct MusicRecipe {
    std::string_view name;
    std::string_view moment;
    // Renders the finished loop; on a broken score it returns an empty buffer and says why.
    Buffer (*render)(std::string& error);
};

inline constexpr int kMusicRate = 22050;

// Every track in index order: menu, doll maker, battle.
std::span<const MusicRecipe> MusicTracks();

}  // namespace sfx
