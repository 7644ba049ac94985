// The paint scene (4) and the painting feature's registration: the scene, the gallery popup
// prefab, the painted-dress layer of every doll image and the page index the kit saves under.
#pragma once

namespace ds {
class SceneManager;
}

void RegisterPaintScene(ds::SceneManager& scenes);
// The painting feature's hooks without the scene: doll images get their painted-dress layer, the
// kit saves under each design's selected page, the studio's paint button opens the gallery. The
// scene's registration installs them; the art tools call this alone.
void InstallPaintHooks();
