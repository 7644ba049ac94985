// The photo studio's doors for other screens: open a saved picture for editing, start a new
// one, save the picture being edited. The studio lives in the home scene (3); opening it from
// another scene asks for it and loads scene 3, which then opens on the studio.
#pragma once
#include <functional>

class StudioEntry {
  public:
    // Edits saved picture `imageId` (selected photo := id), through the loading popup.
    static void OpenPicture(int imageId);
    // Starts a new picture (selected photo := -1), through the loading popup.
    static void OpenNewPicture();
    // Opens the studio on the selected picture: in place when the home scene is up, otherwise
    // through the loading popup.
    static void OpenStudio();
    // Saves the picture being edited (the studio's SaveData); false when the studio is not open.
    static bool SaveCurrentPicture();
    // Whether the studio is open now.
    static bool IsOpen();

    // The next build of the home scene opens the studio (set by the doors above, and by the
    // studio's ways into the doll maker: the doll maker leaves only for the home scene, so every
    // way out of it, saved or not, lands back in the studio).
    static void RequestOnNextLoad();
    // Reads and clears that request (the home scene, when it is built).
    static bool TakeRequest();

    // What the studio asks of screens that land later; an empty entry leaves its button inert.
    struct Hooks {
        // Opens the painted-dress gallery of the studio's scene (the paint screen fills it).
        std::function<void()> showPaintGallery;
    };
    static Hooks& hooks();
};
