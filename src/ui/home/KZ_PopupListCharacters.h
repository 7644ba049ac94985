// The popup that lists the saved dolls as a grid of cells — the doll drawn small, its name under
// it, the selected one marked — after a "new doll" cell. Tapping a doll selects it on the home
// tab (which closes the popup); the new cell starts a doll in the doll maker. The cells are built
// once the popup's show has settled and kept while the saved dolls stay the same.
#pragma once
#include <string>

#include "platform/core/Component.h"

class DollContent;

class KZ_PopupListCharacters : public ds::ComponentT<KZ_PopupListCharacters> {
  public:
    // Resource name under "Popups/".
    static constexpr const char* kFileName = "PopupListCharacters";
    static constexpr float kCellWidth = 250, kCellHeight = 340;

    // The grid the cells go in (set by the template).
    ds::Ref<ds::View> content;

    // Registers the popup's template ("Popups/PopupListCharacters").
    static void RegisterPrefab();

    // Rebuilds the cells from the saved dolls when they changed since the last build. Cost: one
    // doll image (about 25 views) per saved doll.
    void RefreshList();
    // Number of doll cells built.
    int cellCount() const { return cellCount_; }

    void Awake() override;

  private:
    static std::string Signature();
    void BuildNewCell(bool canCreate);
    void BuildDollCell(const DollContent* dolls, int index, bool selected);
    std::string builtSignature_;
    int cellCount_ = 0;
};
