/*
 * Creates doll records and copies looks between them. The two copy operations differ only in
 * whether the doll's identity moves along with its items and hair tint.
 */
#include "core/KZ_CharacterDecoreOps.h"

// Apart from id and name the doll keeps the record's defaults: the starting items, a hair tint of
// 1, 1, 1 and empty image names.
KZ_CharacterDecoreData KZ_CharacterDecoreOps::Make(int characterId, std::string characterName) {
    KZ_CharacterDecoreData d;
    d.characterId = characterId;
    d.characterName = std::move(characterName);
    return d;
}

// iconImageName is not copied either, so self keeps its own icon name even though its id changes.
void KZ_CharacterDecoreOps::CopyValue(KZ_CharacterDecoreData& self,
                                      const KZ_CharacterDecoreData& target) {
    self.listSelectedItemId = target.listSelectedItemId;
    self.characterId = target.characterId;
    self.characterName = target.characterName;
    self.hairR = target.hairR;
    self.hairG = target.hairG;
    self.hairB = target.hairB;
}

void KZ_CharacterDecoreOps::CopySkin(KZ_CharacterDecoreData& self,
                                     const KZ_CharacterDecoreData& target) {
    self.listSelectedItemId = target.listSelectedItemId;
    self.hairR = target.hairR;
    self.hairG = target.hairG;
    self.hairB = target.hairB;
}

ds::Color KZ_CharacterDecoreOps::GetHairColor(const KZ_CharacterDecoreData& self) {
    return {self.hairR, self.hairG, self.hairB, 1};
}

void KZ_CharacterDecoreOps::SetHairColor(KZ_CharacterDecoreData& self, ds::Color color) {
    self.hairR = color.r;
    self.hairG = color.g;
    self.hairB = color.b;
}
