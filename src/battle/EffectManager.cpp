/*
 * Copies effect templates into the effect layer and places each copy over its target. The public
 * starters differ just in the template and target they pass, and a missing one of either gives no
 * effect.
 */
#include "battle/EffectManager.h"

ds::View* EffectManager::SpawnFxToTarget(ds::View* fxTemplate, ds::View* target) {
    if (!fxTemplate || !target) return nullptr;
    ds::View* layer = fxLayer ? fxLayer.get() : view();
    ds::View* fx = ds::Instantiate(fxTemplate, layer);
    fx->SetPosition(target->position());
    // Switched on after placing, so a copy of an inactive template first appears at its target.
    fx->SetActive(true);
    return fx;
}

void EffectManager::StartFxEnemyAppear() {
    SpawnFxToTarget(fxEnemyAppearTemplate.get(), enemyTarget.get());
}

void EffectManager::StartFxWinner() {
    SpawnFxToTarget(fxWinnerTemplate.get(), winnerTarget.get());
}

ds::View* EffectManager::SpawnPartMyFx(ds::View* target) {
    return SpawnFxToTarget(fxMyScoreTemplate.get(), target);
}

ds::View* EffectManager::SpawnPartEnemyFx(ds::View* target) {
    return SpawnFxToTarget(fxEnemyScoreTemplate.get(), target);
}
