// The chest model of the chest preview: its glow comes on from the chest animation.
#pragma once
#include "platform/core/Component.h"

class Chest : public ds::ComponentT<Chest> {
  public:
    ds::Ref<ds::View> glow;
    void EnableGlow();
};
