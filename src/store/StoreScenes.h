// The store's part of the start-up: the purchase controller factory the service hub calls in
// step 7, the grants of every product, and the store's popup templates.
#pragma once

namespace ds {
class SceneManager;
}

void RegisterStoreScenes(ds::SceneManager& scenes);
