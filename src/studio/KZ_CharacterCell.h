// One cell of the studio's doll list: the doll drawn from its record, its name, and buttons to
// edit its look, rename it and delete it. Tapping the doll places it in the picture; the add
// cell starts a new doll in the doll maker.
#pragma once
#include "core/KZ_CharacterDecoreData.h"
#include "platform/core/Component.h"

namespace ds {
class Text;
}
class KZ_CharacterImage;

class KZ_CharacterCell : public ds::ComponentT<KZ_CharacterCell> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    bool isAddButton = false;
    ds::Ref<KZ_CharacterImage> characterImage;
    ds::Ref<ds::Text> textName;
    ds::Ref<ds::View> objButtonRename;  // optional

    KZ_CharacterDecoreData data;

    // Keeps the doll, shows its name and draws it.
    void SetData(const KZ_CharacterDecoreData& doll);
    // Draws the doll with its items, hair colour and painted dress.
    void LoadImage();
    // The add cell: a new doll in the doll maker. A doll: placed in the picture at (0, 90).
    void OnClick();
    // This doll in the doll maker.
    void OnEditSkin();
    // The rename popup for this doll.
    void OnEdit();
    // Asks to delete this doll.
    void OnDelete();

    void Start() override;
};
