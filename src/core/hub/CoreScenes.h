// The scenes of the start of the game: the start-up scene (0), the splash scene (1, "splash")
// with the service hub, the user data manager and its canvas, and the main screen (6).
//
// Views the script driver and the flow tests reach by path:
//   splash:  "Canvas/Card/Title", "GameService", "UserDataManager/PopupLoading/Bar/Fill",
//            "UserDataManager/PopupCoinReward", "UserDataManager/PopupReceiveItem",
//            "ConsentDialog/GDPR" (first run only)
//   main:    "Canvas/Profile/Name", "Canvas/Buttons/DollMakerButton",
//            "Canvas/Buttons/BattleButton" (each only while its target scene exists)
#pragma once

namespace ds {
class SceneManager;
}

// Registers scenes 0, 1 ("splash") and 6 in `scenes`, replacing what was there.
void RegisterCoreScenes(ds::SceneManager& scenes);
