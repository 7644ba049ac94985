// The studio's doll list: a cell per saved doll, newest first, after the add cell that starts a
// new doll. Rebuilt from the user record when the list is created, after a rename, a delete and
// a claimed trial doll. Each cell draws its doll live from the record.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class KZ_CharacterCell;

class KZ_ScrollCharacters : public ds::ComponentT<KZ_ScrollCharacters> {
  public:
    static KZ_ScrollCharacters* instance;

    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<KZ_CharacterCell> characterCellTemplate;
    ds::Ref<ds::View> cellHolder;
    std::vector<ds::Ref<KZ_CharacterCell>> listCharacters;

    // Destroys the doll cells (not the add cell) and makes one per saved doll, last added first.
    // Cost: a doll image (about 25 views) per doll.
    void LoadListCharacters();
    // The doll picture of the first cell showing doll `id`, or null.
    ds::View* GetSpriteCharacterWithId(int id) const;

    void Awake() override;
    void OnDestroy() override;
};
