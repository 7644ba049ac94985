// The wish's detail view: one KZ_WishSkinCell row per doll of the selected tab, each listing the
// doll's reward items and which of them are owned. Rows are made when the view is filled and
// destroyed when it hides.
#pragma once
#include <string>
#include <vector>

#include "doll/KZ_PremiumCharacterScriptable.h"
#include "platform/core/Component.h"

namespace ds {
class Text;
}

class KZ_PopupWishDetail : public ds::ComponentT<KZ_PopupWishDetail> {
  public:
    // ---- set in the scene ---------------------------------------------------------------------
    ds::Ref<ds::View> content;  // holds the rows
    ds::Ref<ds::Text> titleText;
    ds::Ref<ds::View> wishSkinCellTemplate;  // an inactive KZ_WishSkinCell row

    // Replaces the rows with one per doll of `listData`, in order.
    void UpdateListData(const std::vector<KZ_PremiumCharacterScriptable>& listData);
    void UpdateTextTitle(const std::string& text);
    // Destroys every row under the view (the template excepted).
    void DestroyCells();

    void OnDisable() override { DestroyCells(); }
};
