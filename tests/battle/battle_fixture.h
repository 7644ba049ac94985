// The battle scene (5) as the game builds it, on the doll maker's test set-up: a preference store
// of its own, a user data manager standing in for the splash scene's, and the ad calls caught.
#pragma once
#include "../doll/dollmaker_fixture.h"
#include "battle/BattleController.h"
#include "battle/BattleScenes.h"
#include "core/KZ_Utilities.h"

namespace battle_test {

class BattleFixture : public dollmaker_test::DollMakerFixture {
  protected:
    void SetUp() override {
        DollMakerFixture::SetUp();
        KZ_Utilities::Seed(7);
        RegisterBattleScene(engine.scenes());
    }
    void TearDown() override {
        engine.scenes().UnloadAll();
        BattleController::hooks() = {};
        DollMakerFixture::TearDown();
    }

    // Opens the battle and lets its start run (theme drawn, first tab open).
    BattleController* OpenBattle() {
        Frames(1);
        engine.scenes().LoadSceneNow(5);
        Frames(6);
        return BattleController::instance;
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace battle_test
