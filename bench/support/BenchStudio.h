// What the studio and gallery benchmarks share: the studio's content loaded, the user data
// manager started with a set of dolls, and a sticker, bubble or doll posed from a seed.
#pragma once
#include <cstdio>
#include <string>

#include "core/hub/KZ_UserDataManager.h"
#include "doll/DollContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "studio/KZ_ImageDecoreConfigScriptable.h"

namespace ds::bench {

// Loads the sprite indexes, the doll content and the studio's list; prints why under `tag` when
// one is missing.
inline bool LoadStudioContent(const char* tag) {
    std::string err;
    bool ok = (Sprites::Names("studio/").size() > 0 || Sprites::LoadIndexes(&err)) &&
              (DollContent::Get() || DollContent::Load(&err)) &&
              KZ_ImageDecoreConfigScriptable::Get();
    if (!ok) std::fprintf(stderr, "%s: %s\n", tag, err.c_str());
    return ok;
}

// Loads scene 1 holding only the user data manager, its root a canvas above the screens as in
// the game (the shared popups hang under it), stops its timers and gives it `dolls` dolls.
inline KZ_UserDataManager* StartManager(Engine& engine, int dolls) {
    engine.scenes().Register(1, "splash", [](Scene& s) {
        View* root = s.CreateRoot("UserDataManager");
        root->AddComponent<Canvas>()->sortingOrder = 100;
        root->AddComponent<KZ_UserDataManager>();
    });
    engine.scenes().LoadSceneNow(1);
    KZ_UserDataManager* m = KZ_UserDataManager::instance;
    m->CancelInvoke();
    for (int i = 0; i < dolls; ++i) {
        KZ_CharacterDecoreData d;
        d.characterId = i;
        d.characterName = "Doll" + std::to_string(i);
        d.listSelectedItemId = {i % 4, i % 6, i % 5, i % 4, 0,     i % 3, -1,    i % 5, -1,
                                i % 3, -1,    i % 7, 0,     i % 4, -1,    i % 2, -1,    -1};
        m->userData().listCharacters.push_back(d);
    }
    return m;
}

// Item `k` of a picture: doll `dollId` when it is not negative, else every fifth a bubble and the
// rest stickers, spread over the canvas, scaled, some mirrored, turned up to 45 degrees.
inline ImageDecoreItemData PosedItem(const KZ_ImageDecoreConfigScriptable& config, int k,
                                     int dollId) {
    ImageDecoreItemData d;
    if (dollId >= 0) {
        d.characterId = dollId;
    } else if (k % 5 == 0) {
        d.decoreId = 2;
        d.itemId = k % config.ItemCount(2);
        d.messageText = "Hi!";
    } else {
        d.itemId = (k * 7) % config.ItemCount(1);
    }
    d.posX = (k * 137) % 900 - 450;
    d.posY = (k * 211) % 1500 - 750;
    float s = 0.6f + 0.1f * static_cast<float>(k % 6);
    d.scaleX = k % 3 == 0 ? -s : s;
    d.scaleY = s;
    d.localRotation = Quaternion::FromZ(static_cast<float>((k * 29) % 90 - 45));
    return d;
}

}  // namespace ds::bench
