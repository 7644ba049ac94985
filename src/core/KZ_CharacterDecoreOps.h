// The operations of a doll record (KZ_CharacterDecoreData stays a plain record with its JSON).
#pragma once
#include <string>

#include "core/KZ_CharacterDecoreData.h"
#include "platform/core/Math.h"

struct KZ_CharacterDecoreOps {
    // A default doll with this id and name.
    static KZ_CharacterDecoreData Make(int characterId, std::string characterName);
    // `self` takes `target`'s items (a copy), id, name and hair colour; the painted dress stays.
    static void CopyValue(KZ_CharacterDecoreData& self, const KZ_CharacterDecoreData& target);
    // `self` takes `target`'s items (a copy) and hair colour only.
    static void CopySkin(KZ_CharacterDecoreData& self, const KZ_CharacterDecoreData& target);
    // The hair tint with alpha 1.
    static ds::Color GetHairColor(const KZ_CharacterDecoreData& self);
    // Stores the red, green and blue of `color` (its alpha is dropped).
    static void SetHairColor(KZ_CharacterDecoreData& self, ds::Color color);
};
