// Makes the canvas on its view draw through the main camera at its own sorting order, and gives
// the click sound to every button under it.
#pragma once
#include "platform/core/Component.h"

namespace ds {
class Canvas;
}

class KZ_CanvasSwitchCamera : public ds::ComponentT<KZ_CanvasSwitchCamera> {
  public:
    int sortOrderLayer = 20;
    // The canvas on the same view, taken when the component first runs.
    ds::Ref<ds::Canvas> m_canvas;

    void Start() override;
};
