// Sits on the chest preview: the picture the preview was shown through (`target`) is cleared when
// the preview goes away, so no stale chest stays on screen.
#pragma once
#include "platform/core/Component.h"

namespace ds {
class Image;
}

class ChestCamera : public ds::ComponentT<ChestCamera> {
  public:
    ds::Ref<ds::Image> target;  // may be absent
    void OnDestroy() override;
};
