// Spawns the battle's effect views from their templates: the opponent's appearance, the winner's
// burst and the sparkle of each judged part. The appearance and winner effects remove themselves
// when their animation ends; part sparkles are removed by the judging when they arrive.
#pragma once
#include "platform/core/Component.h"

class EffectManager : public ds::ComponentT<EffectManager> {
  public:
    ds::Ref<ds::View> enemyTarget, myScorePanel, enemyScorePanel, winnerTarget;
    ds::Ref<ds::View> fxEnemyAppearTemplate, fxMyScoreTemplate, fxEnemyScoreTemplate,
        fxWinnerTemplate;
    // Where spawned effects go (drawn above the dolls); this view when unset.
    ds::Ref<ds::View> fxLayer;

    // A copy of `fxTemplate`, active, at the world position of `target`; null when either is
    // missing.
    ds::View* SpawnFxToTarget(ds::View* fxTemplate, ds::View* target);
    void StartFxEnemyAppear();
    void StartFxWinner();
    ds::View* SpawnPartMyFx(ds::View* target);
    ds::View* SpawnPartEnemyFx(ds::View* target);
};
