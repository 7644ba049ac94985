// What the paint screens reach outside their folder: scene changes through the loading popup,
// the selected doll, the analytics logger. Each falls back quietly when the splash scene's
// managers are not there (tests that build one screen alone).
#pragma once
#include <string>

class KZ_AnalyticsEventManager;
struct KZ_CharacterDecoreData;

struct PaintServices {
    // Loads scene `sceneId` through the loading popup (directly without the user data manager).
    static void LoadScene(int sceneId);
    // The analytics logger or null.
    static KZ_AnalyticsEventManager* Analytics();
    // Makes `doll` the selected doll.
    static void SelectDoll(const KZ_CharacterDecoreData& doll);
    // Asks the photo studio to reopen the painted-dress gallery when it starts.
    static void ReopenGalleryInStudio();
    // Takes a falling random gift off the screen at once (the paint scene shows none).
    static void HideRandomGift();
};
