// The fixed test screen that fixtures and tests set up instead of the desktop window.
#pragma once
#include <string>

#include "platform/device/Device.h"

namespace ds::test {

// A `w` × `h` screen at `dpi` that keeps its size; `topInset` and `bottomInset` pixels of it lie
// outside the safe area (a notch, a home indicator).
inline DeviceProfile FixedScreen(int w, int h, float dpi = 400, const std::string& name = "test",
                                 float topInset = 0, float bottomInset = 0) {
    DeviceProfile p;
    p.name = name;
    p.width = w;
    p.height = h;
    p.dpi = dpi;
    p.safeArea = {0, bottomInset, static_cast<float>(w), h - topInset - bottomInset};
    p.fixedSize = true;
    return p;
}

}  // namespace ds::test
