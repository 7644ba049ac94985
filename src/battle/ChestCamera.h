// The camera of the chest preview: the chest, its glow and sparkles are drawn into a texture of
// their own (the engine camera on the same view, with a target texture) and the popup shows that
// picture. The chest animation then never leaks past its frame, the popup's show and hide scale a
// single quad, and a chest that holds still is not drawn again while the coin label counts up.
// When the preview goes away the camera's target texture and the picture are cleared, so no
// stale chest stays on screen.
#pragma once
#include "platform/core/Component.h"

namespace ds {
class Camera;
class Image;
}  // namespace ds

class ChestCamera : public ds::ComponentT<ChestCamera> {
  public:
    ds::Ref<ds::Image> target;  // where the picture is shown (may be absent)

    // Gives the camera on this view a target texture as large as `image` is on screen and shows
    // it in `image`. Without an engine camera on the view, nothing happens (one console line).
    void ShowIn(ds::Image* image);
    void OnDestroy() override;
};
