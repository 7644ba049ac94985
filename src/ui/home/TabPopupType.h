// The five tabs of the home scene's bar; each value is also the index of the tab's button and
// popup.
#pragma once

struct TabPopupType {
    static constexpr int store = 0;
    static constexpr int wardrobe = 1;
    static constexpr int home = 2;
    static constexpr int decore = 3;  // the gallery of saved pictures
    static constexpr int quest = 4;
    static constexpr int count = 5;
};
