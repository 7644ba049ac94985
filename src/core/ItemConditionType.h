// How an item button unlocks: free, by a rewarded video, or only as a reward or purchase.
#pragma once
#include <optional>
#include <string_view>

enum class ItemConditionType : int {
    NONE = 0,  // free: always available, no lock state is read
    AD = 1,    // locked until a video (or the all-doll-items purchase) unlocks it
    BUY = 2,   // hidden until a reward or purchase unlocks it
};

// "NONE", "AD", "BUY" as the content files spell them; nullopt for anything else.
constexpr std::optional<ItemConditionType> ParseItemConditionType(std::string_view s) {
    if (s == "NONE") return ItemConditionType::NONE;
    if (s == "AD") return ItemConditionType::AD;
    if (s == "BUY") return ItemConditionType::BUY;
    return std::nullopt;
}
