// What the chest popup and the chest room need from the battle scene, filled by the battle when
// it builds its holders (empty hooks do nothing; no locked icon means none was seen).
#pragma once
#include <functional>

namespace ds {
struct Sprite;
}

struct ChestHooks {
    // The battle's home button, shown once the chest popup or the chest room is done.
    std::function<void()> showHomeButton;
    // Opens the chest room (the battle's room holder); asked when a popup closes with three keys.
    std::function<void()> showChestRoom;
    // A picture of a locked item seen in the battle's item pages, or null when there is none.
    std::function<const ds::Sprite*()> getRandomLockedIcon;
    // Switches the main canvas back to camera render mode.
    std::function<void()> changeToCameraRenderMode;

    static ChestHooks& hooks();
    static void Reset() { hooks() = {}; }
};
