// Judges one doll in three stages: each present part of a stage pops (its doll layer grows by 0.2
// and back) and gets a sparkle; the stage's sparkles then fly together to the score label along a
// soft curve, and the label counts up to the stage's target (one point per 0.02 s).
//
// A part is present when it has no image (always judged) or its image is enabled (the doll
// disables the layer of an empty category). A stage without present parts does nothing at all.
#pragma once
#include <vector>

#include "battle/EffectManager.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class DecorePartAnimation : public ds::ComponentT<DecorePartAnimation> {
  public:
    bool isPlayer = true;
    ds::Ref<EffectManager> effectManager;
    ds::Ref<ds::Text> textScore;
    std::vector<ds::Ref<ds::View>> listParts1, listParts2, listParts3;
    // Entry i belongs to anchor i of the same stage; a null entry means "no image".
    std::vector<ds::Ref<ds::Image>> listImages1, listImages2, listImages3;

    // The number of stages (0-3) that have a present part.
    int GetCountPartAvailable() const;
    static bool IsPartHasItem(const std::vector<ds::Ref<ds::Image>>& listImages);
    ds::Routine StartAnimation1(int score);
    ds::Routine StartAnimation2(int score);
    ds::Routine StartAnimation3(int score);
    ds::Routine AnimationAppear(std::vector<ds::Ref<ds::View>> listParts,
                                std::vector<ds::Ref<ds::Image>> listImages, int score);
    ds::Routine UpdateScoreText(int score);
};
