// The animator on the root of every popup: activating the popup's view shows it (the dimming
// background fades in while the content scales up or slides in), OnHide() plays the reverse and
// deactivates (or destroys) the view at the end. Every tween lasts ANIMATION_DURATION.
//
// Timing runs on unscaled time, the tweens and the delayed calls alike (show delay, auto-hide,
// the settle call), so a popup opened while the game's time scale is 0 still opens, settles and
// closes. A hide asked for while a show or hide tween runs is dropped; a show is never blocked
// (one started over a running hide, as the tab bar does by re-enabling the animator, replaces it).
//
// Callbacks, in order:
//   show: onAnimationStart(true) → [tween] → onCompleted(true) → 0.5 s → onAnimationCompleted(true)
//   hide: onAnimationStart(false) → [tween] → view off → onCompleted(false) →
//   onAnimationCompleted(false) hide with destroyOnHide: onAnimationStart(false) → [tween] →
//   onCompleted(false) → view destroyed
// The `none` type has no tween: its show fires onCompleted(true) and onAnimationCompleted(true) at
// once; its hide deactivates the view, fires both (false) callbacks, then runs the shared hide
// completion, which fires them once more.
//
// Buttons under a popup get their click sound from ds::Button::onAnyClick (once per tap, for
// every button, however often the popup opens), so the animator attaches no sound of its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "ui/popup/PopupAnimationType.h"

namespace ds {
class Image;
}

class KZ_PopupAnimation : public ds::ComponentT<KZ_PopupAnimation> {
  public:
    static constexpr float ANIMATION_DURATION = 0.15f;
    // Delay between the end of a show tween and onAnimationCompleted(true).
    static constexpr float SETTLE_DELAY = 0.5f;

    // Asks for an interstitial at a place name when a popup with showInterOnHide starts hiding.
    // The service hub fills it with its ShowAdInter; empty (nothing asked) until then.
    static std::function<void(const std::string&)> requestInterstitial;

    // ---- set in the template -----------------------------------------------------------------
    // The dimming background (optional); only its alpha is animated.
    ds::Ref<ds::Image> background;
    // The part that scales or slides. Without it the popup shows and hides like `none`.
    ds::Ref<ds::View> content;
    // The content's scale when shown: 1, or less for a panel shrunk to fit a short screen.
    float shownScale = 1;
    PopupAnimationType animationType = PopupAnimationType::moveLeft;
    float backgroundEndAlpha = 0.9f;
    // > 0: the popup hides itself this many seconds after each activation.
    float showDuration = 0;
    // > 0: the show starts this many seconds after activation; the content stays hidden meanwhile.
    float showDelay = 0;
    // The show delay applies to the first activation only.
    bool delayInitOnly = false;
    // The view is destroyed instead of deactivated when the hide ends.
    bool destroyOnHide = false;
    // Starting to hide asks requestInterstitial for "popup_hide".
    bool showInterOnHide = false;

    // ---- geometry, computed once in Awake -------------------------------------------------------
    float initialPositionX = 0;  // local x of the popup's root view
    float initialPositionY = 0;  // local y of the content
    float hidePositionX = 0;     // initialPositionX − 2 × screen width (sign set per slide)
    float hidePositionY = 0;     // initialPositionY − screen height

    // False while a show or hide tween runs; OnHide does nothing then.
    bool isAnimationCompleted = true;

    // Fired when a show or hide tween ends (the popup holder closes itself on a finished hide).
    std::function<void(bool isShow)> onCompleted;
    // Fired SETTLE_DELAY after a show ends and right after a hide ends: openers switch heavy
    // content (cell lists) on and off here.
    std::function<void(bool isShow)> onAnimationCompleted;
    // Fired when a show or hide step begins.
    std::function<void(bool isShow)> onAnimationStart;

    // Runs the show step now (the activation of the view calls it, after any show delay).
    void OnShow();
    // Runs the hide step, unless a tween is running.
    void OnHide();
    // Puts the content in its hidden pose and the background at alpha 0.
    void HideContent();
    // Fires onAnimationCompleted(true); the delayed call after a show ends runs it.
    void CallCallbackAnimationComplete();
    // Whether a delayed call of this animator is pending: "OnShow", "OnHide" or
    // "CallCallbackAnimationComplete".
    bool IsInvokingUnscaled(const std::string& name) const;

    void Awake() override;
    // The show sequence: cancels pending calls, schedules the auto-hide and shows (maybe later).
    void OnEnable() override;

  private:
    using Step = void (KZ_PopupAnimation::*)();
    void Schedule(const char* name, float delay, Step step);
    void CancelPending();
    void KillTweens();
    void FixHideSign();
    void StartTween(ds::TweenPtr move, bool isShow);
    void FadeBackground(bool isShow);
    void Complete(bool isShow);
    void Fire(const std::function<void(bool)>& callback, bool isShow);

    // Running tweens and delayed calls; a copy made by Instantiate starts with none of them.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        struct Call {
            std::string name;
            ds::TweenPtr timer;
        };
        std::vector<Call> calls;
        ds::TweenPtr move, fade;
    };
    Live live_;
};
