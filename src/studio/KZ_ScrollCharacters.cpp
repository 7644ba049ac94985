/*
 * Keeps the studio's row of doll cells in step with the user record. A load removes the earlier
 * doll cells, copies the template once per saved doll and hands each copy its record; lookups by
 * doll id then go through the refs gathered in that load. The list that woke last is the shared
 * instance.
 */
#include "studio/KZ_ScrollCharacters.h"

#include "core/KZ_UserDataHub.h"
#include "doll/KZ_CharacterImage.h"
#include "studio/KZ_CharacterCell.h"

KZ_ScrollCharacters* KZ_ScrollCharacters::instance = nullptr;

void KZ_ScrollCharacters::Awake() {
    instance = this;
    LoadListCharacters();
}

void KZ_ScrollCharacters::OnDestroy() {
    // If a new list woke before the old one was destroyed, the new one stays registered.
    if (instance == this) instance = nullptr;
}

void KZ_ScrollCharacters::LoadListCharacters() {
    ds::View* holder = cellHolder ? cellHolder.get() : view();
    // DestroyImmediate: a new cell must not meet the old one of the same doll in the lookups
    // that follow in this frame.
    std::vector<ds::View*> old;
    for (const auto& child : holder->children()) {
        auto* cell = child->GetComponent<KZ_CharacterCell>();
        if (cell && !cell->isAddButton && child.get() != characterCellTemplate->view())
            old.push_back(child.get());
    }
    // Destroyed in a second pass, because removing children during the first would change the list
    // being walked.
    for (ds::View* v : old) ds::DestroyImmediate(v);
    listCharacters.clear();
    KZ_UserDataHub* m = KZ_UserDataHub::instance;
    if (!m || !characterCellTemplate) return;
    const std::vector<KZ_CharacterDecoreData>& dolls = m->userData().listCharacters;
    // Walking backwards puts the last added doll first: records 4, 7, 9 give cells 9, 7, 4.
    for (auto it = dolls.rbegin(); it != dolls.rend(); ++it) {
        ds::View* v = ds::Instantiate(characterCellTemplate->view(), holder);
        v->SetName("Cell_" + std::to_string(it->characterId));
        v->SetActive(true);
        auto* cell = v->GetComponent<KZ_CharacterCell>();
        cell->SetData(*it);
        listCharacters.emplace_back(cell);
    }
}

ds::View* KZ_ScrollCharacters::GetSpriteCharacterWithId(int id) const {
    for (const auto& ref : listCharacters) {
        KZ_CharacterCell* cell = ref.get();
        if (cell && cell->data.characterId == id && cell->characterImage)
            return cell->characterImage->view();
    }
    return nullptr;
}
