// Ad configuration of the game asset: the network's app id and one ad unit per format.
#pragma once
#include <string>

#include "core/AdsConfigID.h"
#include "platform/core/Math.h"

struct AdsConfigData {
    // Use the network's test ids instead of these; also switches the console logger on.
    bool enableTestID = true;
    ds::Color bannerBackgroundColor = ds::Color::Black();  // kept for the asset; nothing reads it
    std::string networkAppID;
    AdsConfigID bannerId;
    AdsConfigID interId;
    AdsConfigID rewardedId;
    AdsConfigID rewardedInterId;
    AdsConfigID nativeId;  // no native ads are requested yet
};
