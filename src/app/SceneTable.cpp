// The scene table: fixed indices and names. Each game folder adds its scenes here as it lands.
#include "app/App.h"
#include "battle/BattleScenes.h"
#include "battle/ChestPrefabs.h"
#include "collection/CollectionPrefabs.h"
#include "core/hub/CoreScenes.h"
#include "doll/DollMakerScene.h"
#include "paint/PaintScene.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "store/StoreScenes.h"
#include "ui/home/HomeScene.h"

namespace ds::app {

void RegisterScenes(Engine& engine) {
    // The collection's popups: the wardrobe tab, the wish, the doll test, the gift.
    CollectionPrefabs::RegisterPrefabs();
    ChestPrefabs::RegisterPrefabs();
    // Start-up (0), splash (1) and the main screen (6).
    RegisterCoreScenes(engine.scenes());
    // The doll maker (2).
    RegisterDollMakerScene(engine.scenes());
    // The home scene (3) with the tab bar.
    RegisterHomeScene(engine.scenes());
    // Dress painting (4).
    RegisterPaintScene(engine.scenes());
    // The purchase controller, the product grants and the store's popups.
    RegisterStoreScenes(engine.scenes());
    // The battle (5) and the profile popups of the main screen.
    RegisterBattleScene(engine.scenes());
}

}  // namespace ds::app
