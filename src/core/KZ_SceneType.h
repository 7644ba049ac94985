// Build indices of the game's scenes. Everything but the boot hand-over loads scenes by these.
#pragma once

struct KZ_SceneType {
    static constexpr int splash = 1;     // service hub, user data manager, loading popup
    static constexpr int character = 2;  // doll maker
    static constexpr int home = 3;       // home with the tab bar; one scene with the photo studio
    static constexpr int decore = 3;     // the photo studio: the same scene as `home`
    static constexpr int paint = 4;      // dress painting
    static constexpr int battle = 5;     // fashion battle
    static constexpr int main = 6;       // mode choice with the player's avatar
};
