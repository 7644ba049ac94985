// Ad pacing of the game asset; each field can be overridden by the remote key named above it.
#pragma once

struct RemoteConfigData {
    // Seconds between two interstitials ("inter_frequency").
    int interTimestep = 20;
    // Seconds without interstitial after a rewarded video closes ("inter_video_frequency").
    int interVideoTimestep = 20;
    // No interstitial before this much game time since launch ("first_time_show_inter_second").
    int interFirstShowSecond = 20;
    // No interstitial while the player's level is below this ("first_time_show_inter_level").
    int interFirstShowLevel = 3;
    // Level from which the rating prompt may show ("first_time_show_rate_level"); unused.
    int rateFirstShowLevel = 2;
    // Kept for the asset; unused.
    bool bannerEnable = true;
};
