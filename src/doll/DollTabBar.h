// The item-category tab bar of the doll maker and of the battle's dressing: 18 tabs in a
// sideways scroll, each a pastel pill with its icon and the selection mark, wired to a page
// controller.
#pragma once

namespace ds {
class View;
}
class KZ_CharacterDecoreController;

struct DollTabBar {
    // Builds "Tabs/Viewport/Content/Tab_<n>" across the top of `panel`, `barHeight` tall, and
    // fills the controller's tab buttons and page cache.
    static void Build(ds::View* panel, KZ_CharacterDecoreController* tabs, float barHeight,
                      float tabSize);
    // Closes the row up after tabs were hidden (the battle's theme): the shown tabs side by side
    // in category order and the scroll as long as they are.
    static void Arrange(const KZ_CharacterDecoreController& tabs);
};
