// Command-line tools that draw dolls to PNG files, for checking the art and the content by eye.
//
// What they need from the app: SDL's video subsystem may stay uninitialised (they draw on a
// software renderer of their own when no ds::Renderer exists, else through the current one); the
// atlases must be readable under ds::Resources::assetsDir() (the sprite registry loads lazily);
// the doll content is loaded here when DollContent::Load has not run yet. A ds::Engine is
// optional: with one, removed arm pictures go through its deferred destroy, which the tools flush
// before capturing. Fonts are not used. Both return 0 on success, 1 after one console line.
#pragma once
#include <string>

// Draws one doll record (the save format's JSON of KZ_CharacterDecoreData: items, hair colour)
// alone on a transparent 1024 x 2048 picture, the art's own canvas, and writes it to `outPng`.
int RenderDollTool(const std::string& recordJsonFile, const std::string& outPng);

// Draws the default doll and `n` (0..188) random looks (seeded by `seed`, so a run can be repeated)
// side by side on cards, at most 7 per row, 300 x 600 pixels per card, and writes the sheet to
// `outPng`. The random looks follow the art's hints: front hair with its back hair, a dress or
// separates, hair tints from the suggested palette.
int ContactSheetTool(int n, unsigned seed, const std::string& outPng);
