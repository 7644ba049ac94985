// How a popup's content enters and leaves the screen (KZ_PopupAnimation). The values are stored
// in popup templates, so they never change.
#pragma once

enum class PopupAnimationType {
    scale = 0,      // grows from 0 to 1 with out-back, shrinks back with in-back
    moveLeft = 1,   // slides in from the left of the screen and out to the left (linear)
    moveRight = 2,  // slides in from the right and out to the right (linear)
    moveDown = 3,   // rises from one screen height below and drops back down (linear)
    none = 4,       // shown and hidden at once, no tween and no background fade
};
