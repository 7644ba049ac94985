/*
 * Animates a popup root and its content between a hidden and a shown pose. Activating the view
 * runs OnEnable, which leads to OnShow at once or after a delay; OnHide runs the reverse. Both
 * hand their tween to StartTween, whose end calls Complete to switch the view off or destroy it
 * and to fire the callbacks. The shared state is isAnimationCompleted, which blocks a hide during
 * a tween, and live_, which holds the tweens and timers so that a new step can cancel the old
 * ones.
 */
#include "ui/popup/KZ_PopupAnimation.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

// Static, so one function serves the popups that have showInterOnHide set.
std::function<void(const std::string&)> KZ_PopupAnimation::requestInterstitial;

namespace {

void SetLocalX(ds::View* v, float x) {
    ds::Vec2 p = v->localPosition();
    v->SetLocalPosition({x, p.y});
}

void SetLocalY(ds::View* v, float y) {
    ds::Vec2 p = v->localPosition();
    v->SetLocalPosition({p.x, y});
}

// The anchored y that puts the view's local y at `localY` (the two differ by the anchor offset).
float AnchoredYFor(const ds::View* v, float localY) {
    // For example, with local y 100 and anchored y 40 the offset is 60, so a target local y of
    // -500 becomes anchored y -560. Needed because the poses are stored in local space while
    // AnchorPosY tweens the anchored value.
    return localY - (v->localPosition().y - v->anchoredPosition().y);
}

}  // namespace

void KZ_PopupAnimation::Awake() {
    initialPositionX = view()->localPosition().x;
    initialPositionY = content ? content->localPosition().y : 0.0f;
    // With a root x of 0 and a screen 1080 wide this gives -2160. FixHideSign later flips it for
    // slides from the right.
    hidePositionX = initialPositionX - 2.0f * static_cast<float>(ds::Screen::width());
    hidePositionY = initialPositionY - static_cast<float>(ds::Screen::height());
    if (!content)
        ds::Log::Warn("[popup] '{}' has no content view: it shows and hides at once", name());
}

void KZ_PopupAnimation::OnEnable() {
    // Timers left from an earlier activation would otherwise hide or settle the popup in the
    // middle of this one.
    CancelPending();
    // The auto-hide counts from activation, not from the end of the show. With showDuration 3 and
    // showDelay 1, the tween ends at 1.15 s and the popup stays fully shown for about 1.85 s.
    if (showDuration > 0) Schedule("OnHide", showDuration, &KZ_PopupAnimation::OnHide);
    if (showDelay <= 0) {
        OnShow();
        return;
    }
    HideContent();
    Schedule("OnShow", showDelay, &KZ_PopupAnimation::OnShow);
    // The timer already has its delay, so clearing the field affects only later activations, which
    // then show at once.
    if (delayInitOnly) showDelay = 0;
}

void KZ_PopupAnimation::HideContent() {
    if (ds::View* c = content.get()) {
        if (animationType == PopupAnimationType::moveDown) {
            SetLocalY(c, hidePositionY);
        } else if (animationType == PopupAnimationType::scale) {
            c->SetLocalScale(0.0f);
        } else {
            FixHideSign();
            SetLocalX(c, hidePositionX);
        }
    }
    // Without this the dimming would already be visible while the content waits for its delay.
    if (ds::Image* bg = background.get()) bg->SetAlpha(0);
}

void KZ_PopupAnimation::OnShow() {
    Fire(onAnimationStart, true);
    // Comes before the pose is reset, so a running hide cannot keep moving the content or switch
    // the view off later.
    KillTweens();
    ds::View* c = content.get();
    if (!c || animationType == PopupAnimationType::none) {
        if (c) c->SetActive(true);
        Fire(onCompleted, true);
        Fire(onAnimationCompleted, true);
        return;
    }
    ds::TweenPtr move;
    switch (animationType) {
        case PopupAnimationType::scale:
            // The start pose is set explicitly, so a show that interrupts a hide restarts from
            // zero instead of from a half-shrunk size. The slides do the same with their hidden
            // position.
            c->SetLocalScale(0.0f);
            move = ds::Tweens::Scale(c, shownScale, ANIMATION_DURATION)->SetEase(ds::Ease::OutBack);
            break;
        case PopupAnimationType::moveDown:
            SetLocalY(c, hidePositionY);
            move = ds::Tweens::AnchorPosY(c, AnchoredYFor(c, initialPositionY), ANIMATION_DURATION);
            move->SetEase(ds::Ease::Linear);
            break;
        default:  // moveLeft, moveRight
            FixHideSign();
            SetLocalX(c, hidePositionX);
            // The slide ends on the root's x as an anchored x, as the templates are laid out for.
            move = ds::Tweens::AnchorPosX(c, initialPositionX, ANIMATION_DURATION);
            move->SetEase(ds::Ease::Linear);
            break;
    }
    StartTween(move, true);
}

void KZ_PopupAnimation::OnHide() {
    // Also drops a second hide, such as a double tap on a close button, so the callbacks and the
    // interstitial request run once per hide.
    if (!isAnimationCompleted) return;
    Fire(onAnimationStart, false);
    if (showInterOnHide && requestInterstitial) {
        auto ask = requestInterstitial;  // the hub may replace its hook while it runs
        ask("popup_hide");
    }
    // Drops the pending auto-hide and the settle call. A popup hidden within 0.5 s of its show
    // ending therefore never reports onAnimationCompleted(true) for that show.
    CancelPending();
    KillTweens();
    ds::View* c = content.get();
    if (!c || animationType == PopupAnimationType::none) {
        view()->SetActive(false);
        isAnimationCompleted = true;
        Fire(onCompleted, false);
        Fire(onAnimationCompleted, false);
        // Complete is also where destroyOnHide takes effect for a popup without a tween.
        Complete(false);
        return;
    }
    ds::TweenPtr move;
    switch (animationType) {
        case PopupAnimationType::scale:
            c->SetLocalScale(shownScale);
            move = ds::Tweens::Scale(c, 0.0f, ANIMATION_DURATION)->SetEase(ds::Ease::InBack);
            break;
        case PopupAnimationType::moveDown:
            SetLocalY(c, initialPositionY);
            move = ds::Tweens::AnchorPosY(c, AnchoredYFor(c, hidePositionY), ANIMATION_DURATION);
            move->SetEase(ds::Ease::Linear);
            break;
        default:  // moveLeft, moveRight
            FixHideSign();
            SetLocalX(c, initialPositionX);
            move = ds::Tweens::AnchorPosX(c, hidePositionX, ANIMATION_DURATION);
            move->SetEase(ds::Ease::Linear);
            break;
    }
    StartTween(move, false);
}

void KZ_PopupAnimation::CallCallbackAnimationComplete() {
    Fire(onAnimationCompleted, true);
}

bool KZ_PopupAnimation::IsInvokingUnscaled(const std::string& name) const {
    // The active test is needed because finished timers stay in the list until the next Schedule
    // or CancelPending.
    return std::any_of(live_.calls.begin(), live_.calls.end(), [&](const Live::Call& c) {
        return c.name == name && c.timer && c.timer->IsActive();
    });
}

void KZ_PopupAnimation::StartTween(ds::TweenPtr move, bool isShow) {
    // Cleared here and set again in Complete, which spans exactly the time the movement runs.
    isAnimationCompleted = false;
    // Linked to the animator too: a destroyed popup ends its tweens without calling back.
    move->SetUpdate(true)->SetLink(this)->OnComplete([this, isShow] { Complete(isShow); });
    // Kept so that KillTweens can stop it. Only the movement has a completion handler; the fade
    // runs beside it for the same duration.
    live_.move = move;
    FadeBackground(isShow);
}

void KZ_PopupAnimation::FadeBackground(bool isShow) {
    ds::Image* bg = background.get();
    if (!bg) return;
    bg->SetAlpha(isShow ? 0.0f : backgroundEndAlpha);
    live_.fade = ds::Tweens::Fade(bg, isShow ? backgroundEndAlpha : 0.0f, ANIMATION_DURATION)
                     ->SetEase(ds::Ease::Linear)
                     ->SetUpdate(true)
                     ->SetLink(this);
}

void KZ_PopupAnimation::Complete(bool isShow) {
    if (!isShow) {
        if (destroyOnHide) {
            // Fired before the destroy, while the animator still exists. The early return leaves
            // isAnimationCompleted false, so a further OnHide on the dying popup does nothing.
            Fire(onCompleted, false);
            ds::Destroy(view());
            return;
        }
        // The view goes off before the callbacks, so a listener that reopens the popup is not
        // undone afterwards.
        view()->SetActive(false);
    }
    // Set before the callbacks, so a listener may call OnHide straight from onCompleted(true).
    isAnimationCompleted = true;
    Fire(onCompleted, isShow);
    if (isShow) {
        Schedule("CallCallbackAnimationComplete", SETTLE_DELAY,
                 &KZ_PopupAnimation::CallCallbackAnimationComplete);
    } else {
        Fire(onAnimationCompleted, false);
    }
}

void KZ_PopupAnimation::Schedule(const char* name, float delay, Step step) {
    // Ended timers are removed here, which keeps the list from growing over repeated openings.
    std::erase_if(live_.calls,
                  [](const Live::Call& c) { return !c.timer || !c.timer->IsActive(); });
    auto timer = ds::Tweens::DelayedCall(delay, [this, step] { (this->*step)(); });
    timer->SetUpdate(true)->SetLink(this);
    live_.calls.push_back({name, std::move(timer)});
}

void KZ_PopupAnimation::CancelPending() {
    // The list is detached first, so the loop is unaffected if killing a timer leads to a change
    // in live_.calls.
    auto calls = std::move(live_.calls);
    live_.calls.clear();
    for (auto& c : calls)
        if (c.timer) c.timer->Kill();
}

void KZ_PopupAnimation::KillTweens() {
    // A show started over a running hide (or the reverse) must not be finished by the old tween.
    if (live_.move) live_.move->Kill();
    if (live_.fade) live_.fade->Kill();
    live_.move.reset();
    live_.fade.reset();
}

void KZ_PopupAnimation::FixHideSign() {
    // Taking the absolute value first makes repeated calls harmless: a magnitude of 2160 gives
    // -2160 for moveLeft and 2160 for moveRight, whatever sign was stored before.
    float magnitude = std::fabs(hidePositionX);
    hidePositionX = animationType == PopupAnimationType::moveLeft ? -magnitude : magnitude;
}

void KZ_PopupAnimation::Fire(const std::function<void(bool)>& callback, bool isShow) {
    // A callback may replace itself (one-shot openers), so run a copy.
    if (auto fn = callback) fn(isShow);
}
