// Builds the doll's views: the one doll image every screen shows, stacked as the content's
// KZ_CharacterImageScriptable says. The doll is 1024 x 2048 canvas units (the art's canvas) with
// its pivot at the centre; every layer and holder stretches over it, so resizing or scaling the
// root resizes the whole doll. Layers start hidden until the first UpdateSkinWithData.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/View.h"

class DollContent;
class KZ_CharacterImage;

struct DollPrefabs {
    // Resource path of the doll image prefab registered by RegisterPrefabs.
    static constexpr const char* kCharacterImagePath = "Prefabs/CharacterImage";
    // Size of the doll's root view in canvas units.
    static constexpr float kWidth = 1024, kHeight = 2048;

    // Makes a doll image as the last child of `parent`, wired to `content`. Views:
    //   <name> (KZ_CharacterImage)
    //     one child per layerOrder entry: the 18 category layers (Image, named like the
    //     category), "armBottom", "armTop", "hand" (holders) and "paintDress" (holding
    //     "PaintDress" and "PaintOutline", two disabled Images for the painting feature).
    static KZ_CharacterImage* BuildCharacterImage(ds::View* parent, const DollContent& content,
                                                  const std::string& name = "Character");
    // The same as a detached tree (a template to Instantiate).
    static std::unique_ptr<ds::View> MakeCharacterImage(const DollContent& content,
                                                        const std::string& name = "Character");
    // Registers kCharacterImagePath with ds::Resources, built from the loaded content (call after
    // DollContent::Load). False when no content is loaded.
    static bool RegisterPrefabs();
    // Called for every doll built, with its "paintDress" holder: the painting feature puts its
    // painted-dress layer there (KZ_CharacterImage::paintDress). Empty: dolls show no painted
    // dress.
    static std::function<void(ds::View* holder, KZ_CharacterImage* image)>& paintDressHook();
};
