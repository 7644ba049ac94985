// The game's sound effects, in the order of the sound manager's clip list. Index 0 is the
// button click every button plays; the battle, judging show and chest screens play fixed
// indices (see README.md), so new effects go at the end.
#pragma once
#include <span>
#include <string_view>

#include "Dsp.h"

namespace sfx {

struct EffectRecipe {
    std::string_view name;    // file stem and the name in sounds.json
    std::string_view moment;  // when the game plays it (README and the index file)
    double seconds;           // length of the sound itself; its reverb tail may ring on
    double peakDb;            // loudness of the finished file
    void (*render)(Buffer& out, Rng& rng);
};

inline constexpr int kEffectRate = 44100;

// Every effect in index order.
std::span<const EffectRecipe> Effects();

// Renders and masters one effect: DC removed, tail trimmed, edges faded, peak set.
Buffer RenderEffect(const EffectRecipe& recipe);

}  // namespace sfx
