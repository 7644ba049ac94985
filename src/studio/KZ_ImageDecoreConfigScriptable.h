// The photo studio's sprite lists (assets/data/studio/studio_config.json, written by
// tools/studioart): backgrounds (index 0 is the plain background that takes the picture's
// colour), stickers and speech bubbles, each with its unlock condition; the names of the
// backgrounds tiled at 0.46 and of those drawn stretched; and the background ids a random pick
// may choose. Loaded once on first need and kept for the game's life.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ItemConditionType.h"

struct KZ_ImageDecoreConfigScriptable {
    static constexpr const char* kAsset = "data/studio/studio_config.json";

    struct Entry {
        std::string sprite;  // atlas name, e.g. "studio/sticker/heart_01"
        ItemConditionType unlock = ItemConditionType::NONE;
    };
    std::vector<Entry> backgrounds, stickers, bubbleChats;
    std::vector<std::string> listSpecialBackgroundName;  // tiled at 0.46
    std::vector<std::string> listDefaultBackgroundName;  // drawn stretched
    std::vector<int> randomBackgrounds;                  // ids a random pick chooses from

    // [backgrounds, stickers, bubbleChats], indexed by decoreId (0, 1, 2).
    std::array<const std::vector<Entry>*, 3> listItems() const {
        return {&backgrounds, &stickers, &bubbleChats};
    }
    // The entry of (decoreId, itemId), or null when either is out of range.
    const Entry* Item(int decoreId, int itemId) const;
    // Number of entries of a set (0 for an unknown set).
    int ItemCount(int decoreId) const;
    // A sprite's own name without its atlas folders: "studiobg/bg33" -> "bg33".
    static std::string_view BaseName(std::string_view sprite);

    // Parses the configuration; false with one line in `error` on the first fault (the lists
    // must not be empty, every sprite must be a non-empty string, every unlock NONE/AD/BUY).
    static bool FromJson(std::string_view text, KZ_ImageDecoreConfigScriptable& out,
                         std::string* error);
    // The loaded configuration, loading it on first call; null (one console line, once) when
    // the file is missing or broken.
    static const KZ_ImageDecoreConfigScriptable* Get();
    // Replaces the loaded configuration (tests, benchmarks); null forgets it.
    static void Set(std::unique_ptr<KZ_ImageDecoreConfigScriptable> config);
};
