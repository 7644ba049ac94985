// Shows its ad button only for a player with more than one saved doll, decided once when it first
// runs. The count comes from `savedDollCount` (the scene points it at the user record's doll
// list); without it the player counts as having none.
#pragma once
#include <cstddef>
#include <functional>

#include "platform/core/Component.h"

class KZ_EnabledWhenFullCharacter : public ds::ComponentT<KZ_EnabledWhenFullCharacter> {
  public:
    ds::Ref<ds::View> adButton;
    std::function<size_t()> savedDollCount;

    void Start() override;
};
