// Builds the consent dialog in the game's look: a dimmed screen, a white rounded panel with a
// ribbon title, the statement in plum beside a check box, and a hot-pink OK button that stays
// faded (not usable) until the box is ticked. Returns the KZ_ServiceGDPR that runs it; the
// dialog starts hidden and shows itself on its first frame if consent is still missing.
#pragma once
#include "platform/core/View.h"

class KZ_ServiceGDPR;

// Makes the dialog host (its own canvas, drawn above the game) under `parent`.
KZ_ServiceGDPR* BuildConsentDialog(ds::View* parent);
