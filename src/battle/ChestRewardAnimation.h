// Sound cues of the chest animation: the chest lands (16), and a second later the reward
// sparkles (17).
#pragma once
#include "platform/core/Component.h"

class ChestRewardAnimation : public ds::ComponentT<ChestRewardAnimation> {
  public:
    static constexpr int kSoundChest = 16;
    static constexpr int kSoundChestReward = 17;
    void PlaySoundChest();
    void PlaySoundChestReward();
};

// Plays sound effect `index` through the sound manager when one runs.
void PlayChestSound(int index);
