// What the store's scene sets: the premium dolls of offer 1 and of the doll bundle, the dresses
// of offers 2 and 3, offer 2's coins, the doll bundle's product and the candidate items of the
// daily deal's four tiers. assets/data/store/KZ_StoreConfig.json, read and checked against the
// doll content once, on first use.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/KZ_ItemInfoData.h"

struct KZ_StoreConfig {
    static constexpr const char* kAsset = "data/store/KZ_StoreConfig.json";
    static constexpr int kTiers = 4;

    std::vector<int> offer1RewardSkins;
    int offer2DressId = 0;
    int offer3DressId = 0;
    int offer2CoinReward = 200;
    std::vector<int> comboSkins;
    int packId = 11;
    // The stored tier names ("Common", "Rare", "Epic", "Lengendary") and their candidates.
    std::array<std::string, kTiers> tierNames{"Common", "Rare", "Epic", "Lengendary"};
    std::array<std::vector<KZ_ItemInfoData>, kTiers> rewardItems;

    // Reads the asset's JSON; false with one line in `error` on the first fault.
    static bool FromJson(std::string_view text, KZ_StoreConfig& out, std::string* error);
    // The packaged config, checked against the loaded doll content (every doll and item must
    // exist); null with one console line when it cannot be read.
    static const KZ_StoreConfig* Get();
    // Replaces the config Get returns (tests; null makes Get load the packaged one again).
    static void Set(const KZ_StoreConfig* config);
};
