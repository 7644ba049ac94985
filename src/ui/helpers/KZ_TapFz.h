// The sparkle under the finger: each touch that goes down restarts the effect view at the touch
// point (switched off, moved, switched on), where it pops and fades by itself. Screens that
// capture pictures hide it for the capture with SetHiddenForCapture.
#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class KZ_TapFz : public ds::ComponentT<KZ_TapFz> {
  public:
    // The live effect, or null (the capture helpers reach it here).
    static KZ_TapFz* instance;
    // Seconds the sparkle takes to pop and fade.
    static constexpr float kLifetime = 0.45f;

    // The effect view, set in the scene (a "ui/sparkle" image).
    ds::Ref<ds::View> tapFz;

    // An effect as a full-screen child of `parent`, which should be on a canvas drawn above the
    // screens.
    static KZ_TapFz* Build(ds::View* parent);

    // Hides the sparkle (and ignores touches) while a capture runs; false brings touches back.
    void SetHiddenForCapture(bool hidden);
    bool hiddenForCapture() const { return hidden_; }
    // Restarts the effect at a screen point (pixels, y up).
    void PlayAt(ds::Vec2 screen);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    bool hidden_ = false;
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr pop, fade;
    };
    Live live_;
};
