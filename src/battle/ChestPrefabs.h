// Builds the chest popup, the chest room and the chest preview as templates:
//   "Popups/PopupChest"      — PopupChest on the root (open it through a KZ_PopupCache holder)
//   "Popups/PopupChestRoom"  — PopupChestRoom on the root
//   "Previews/ChestHolder"   — the chest rig with its glow (Chest), sounds and camera
// ChestHooks carry what the popups need from the battle; WireBattle points them at the running
// BattleController. OpenChestPopup opens a fresh popup with isWin set before it first runs.
#pragma once

class KZ_PopupCache;
class PopupChest;

struct ChestPrefabs {
    static constexpr const char* kPopupChest = "PopupChest";
    static constexpr const char* kPopupChestRoom = "PopupChestRoom";
    // Registers the templates and wires the battle (WireBattle).
    static void RegisterPrefabs();
    // The battle's chest hook sets isWin on the opened popup; ChestHooks reach
    // BattleController::instance (home button, goPopupChestRoom, GetRandomLockedIcon) and the
    // main canvas.
    static void WireBattle();
    // A fresh chest popup in `holder` (an earlier one is replaced) for a won or lost battle.
    static PopupChest* OpenChestPopup(KZ_PopupCache* holder, bool isWin);
};
