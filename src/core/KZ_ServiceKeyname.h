// Preference keys of the service state (ads, consent, cross-promotion).
#pragma once

struct KZ_ServiceKeyname {
    // No final "s": this is the flag the ads read, not KZ_Keyname::keyNoAds.
    static constexpr const char* keyNoAd = "keyNoAd";
    static constexpr const char* keyPlayedGame = "keyPlayedGame";
    static constexpr const char* keyAcceptedGDPR = "keyAcceptedGDPR";
    static constexpr const char* keyVideoCount = "keyVideoCount";
    static constexpr const char* keyInterCount = "keyInterCount";
    static constexpr const char* keyCrossProductIndex = "keyCrossProductIndex";
};
