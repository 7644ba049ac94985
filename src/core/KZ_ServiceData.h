// The service state in the preference store: each getter reads and each setter writes its key at
// once (one SQLite statement, nothing cached). Booleans are ints, true only when exactly 1.
#pragma once

class KZ_ServiceData {
  public:
    // Ads removed by purchase ("keyNoAd", default false).
    static bool noAds();
    static void SetNoAds(bool value);
    // The game has been started before ("keyPlayedGame", default false).
    static bool playedGame();
    static void SetPlayedGame(bool value);
    // The player accepted the consent form ("keyAcceptedGDPR", default false).
    static bool acceptedGDPR();
    static void SetAcceptedGDPR(bool value);
    // Rewarded videos watched ("keyVideoCount", default 0).
    static int videoCount();
    static void SetVideoCount(int value);
    // Interstitials shown ("keyInterCount", default 0).
    static int interCount();
    static void SetInterCount(int value);
    // Next cross-promotion product to show ("keyCrossProductIndex", default 0).
    static int crossProductIndex();
    static void SetCrossProductIndex(int value);
};
