// Builds the cross-promotion card in the game's look: a white rounded card whose ribbon carries
// the shown game's name, a rounded trailer window (hidden until the trailer starts) and a round
// white play badge. Tapping the card opens the shown game's store page. Returns the controller; the
// card shows the next game each time it becomes active. The caller places the card (its size
// is 900 × 760 canvas units, centred in `parent` by default).
#pragma once
#include "core/KZ_GameConfigScriptableObject.h"
#include "platform/core/View.h"

class KZ_CrossController;

// `config` must outlive the card (the hub's configuration asset).
KZ_CrossController* BuildCrossPromotionPanel(ds::View* parent,
                                             const KZ_GameConfigScriptableObject* config);
