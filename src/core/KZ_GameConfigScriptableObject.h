// The game's service configuration asset (assets/data/game_config.json): ad units, ad pacing,
// store products and cross-promoted games. Created with every sub-record at its defaults; filled
// by LoadAsset. The asset is edited by hand, so loading is strict: every entry must be present
// with the right type, and unknown entries are refused as likely typos.
#pragma once
#include <string>
#include <string_view>

#include "core/AdsConfigData.h"
#include "core/CrossPromotionConfigData.h"
#include "core/PurchaseConfigData.h"
#include "core/RemoteConfigData.h"

struct KZ_GameConfigScriptableObject {
    AdsConfigData adsConfig;
    RemoteConfigData remoteConfig;
    PurchaseConfigData purchaseConfig;
    CrossPromotionConfigData crossPromotionConfigData;

    static constexpr const char* kAssetPath = "data/game_config.json";

    // Parses and checks the asset text. On the first problem returns false with `error` set to
    // one line "<assetName>: <entry>: <problem>" (entry like "purchaseConfig.serviceProducts[2]
    // .productType") and leaves `out` untouched. Never throws.
    static bool FromJson(std::string_view text, std::string_view assetName,
                         KZ_GameConfigScriptableObject& out, std::string* error);
    // Reads the packaged text asset at `path` (under the assets folder) into `out`. On failure
    // writes that one line to the console, keeps `out` as it was and returns false.
    static bool LoadAsset(KZ_GameConfigScriptableObject& out, const std::string& path = kAssetPath);
};
