// When each SDL texture's pixels last changed, so a frame that compares its draws with the last
// frame's knows a copy of the same rectangle of a texture now shows something else (a redrawn
// camera target, a painted page, a band of a page uploaded ahead, a text texture made at an
// address a freed one had). Everything that makes or writes an SDL texture stamps it.
// Main thread only.
#pragma once
#include <cstdint>

struct SDL_Texture;

namespace ds::TextureStamps {

// Records that `tex` was made or written now.
void Touch(SDL_Texture* tex);
// Drops `tex` (it is about to be destroyed).
void Forget(SDL_Texture* tex);
// The stamp of the latest change: larger for later changes, 0 for a texture never touched.
uint64_t Of(SDL_Texture* tex);
// The stamp the next Touch will exceed: a frame keeps it, and a texture whose stamp is larger
// changed after that frame.
uint64_t Now();

}  // namespace ds::TextureStamps
