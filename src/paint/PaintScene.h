// The paint scene (4) and the painting feature's registration: the scene, the gallery popup
// prefab, the painted-dress layer of every doll image and the page index the kit saves under.
#pragma once

namespace ds {
class SceneManager;
}

void RegisterPaintScene(ds::SceneManager& scenes);
