// The steps of the first-time tutorial on the home scene, in order. A stored step above the last
// one means the tutorial is finished.
#pragma once

struct TutorialStepConst {
    static constexpr int dressup = 1;      // open the doll maker
    static constexpr int gallery = 2;      // select a tab of the home tab bar
    static constexpr int createPhoto = 3;  // create a picture
    static constexpr int addDoll = 4;      // add (save) a doll
    static constexpr int spin = 5;         // spin the wheel
    static constexpr int dailySign = 6;    // collect the daily sign-in
};
