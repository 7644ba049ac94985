// Makes tweens and steps them. Every factory starts the tween at once (it is first stepped in the
// tween stage of the current frame, or of the next one when made from a tween callback) and
// returns its handle; see Tween.h for the chainable settings and Sequence.h for timelines.
//
// The manager steps every tween in the engine's FrameStage::Tweens hook, on Time::deltaTime() or
// (SetUpdate(true)) Time::unscaledDeltaTime(), and reports activity to the engine while any tween
// moves so that the idle loop keeps drawing. The hook is put on the running engine by the first
// tween made on it (or by Install); when that engine goes away its tweens go with it.
//
// Values go through the view / graphic setters, so the picture is marked dirty. A factory given a
// null target logs one line and returns a tween that is already over.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace ds {

class CanvasGroup;
class Engine;
class Graphic;
class Image;
class View;

enum class PathSpace {
    World,     // points are world positions (View::SetPosition)
    Anchored,  // points are anchored positions (View::SetAnchoredPosition)
};

class Tweens {
  public:
    // ---- views --------------------------------------------------------------------------------
    // World position of the pivot.
    static TweenPtr Move(View* v, Vec2 world, float duration);
    // Position of the pivot in the parent's space (View::localPosition).
    static TweenPtr LocalMove(View* v, Vec2 local, float duration);
    // Anchored position, the usual way to move UI; X / Y leave the other axis to others.
    static TweenPtr AnchorPos(View* v, Vec2 to, float duration);
    static TweenPtr AnchorPosX(View* v, float x, float duration);
    static TweenPtr AnchorPosY(View* v, float y, float duration);
    // Local scale, uniform or per axis.
    static TweenPtr Scale(View* v, float to, float duration);
    static TweenPtr Scale(View* v, Vec2 to, float duration);
    // Local rotation about z in degrees, interpolated as numbers (360 spins once).
    static TweenPtr Rotate(View* v, float degrees, float duration);
    // Through `points` on a Catmull-Rom curve that starts at the current position, at an even
    // speed along the curve. Cost at start: 16 samples per segment.
    static TweenPtr Path(View* v, std::vector<Vec2> points, float duration,
                         PathSpace space = PathSpace::Anchored);

    // ---- graphics -----------------------------------------------------------------------------
    // Alpha of an image, text or any graphic's colour.
    static TweenPtr Fade(Graphic* g, float alpha, float duration);
    // Alpha of a canvas group (fades a whole panel).
    static TweenPtr Fade(CanvasGroup* g, float alpha, float duration);
    // The whole colour of a graphic, alpha included.
    static TweenPtr ColorTo(Graphic* g, Color to, float duration);
    // Fill amount of a filled image.
    static TweenPtr FillAmount(Image* img, float to, float duration);

    // ---- values and timers ---------------------------------------------------------------------
    // A float from `from` to `to`, handed to `onValue` every step (link it with SetLink).
    static TweenPtr Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `fn` after `seconds` (scaled, or unscaled with SetUpdate(true)); kill it to cancel.
    static TweenPtr DelayedCall(float seconds, Tween::Callback fn);
    // An empty sequence to fill with Append / Join / Insert.
    static Sequence::Ptr NewSequence();

    // ---- control ------------------------------------------------------------------------------
    // Kills every tween on `target`: a view (tweens of the view and of its components) or a
    // component; a sequence holding such a tween is killed whole. Returns how many top-level
    // tweens were killed. Cost: one pass over the running tweens.
    static int Kill(const Object* target, bool complete = false);
    // Kills every running tween.
    static void KillAll(bool complete = false);
    // Whether a live tween animates `target` (as Kill counts them).
    static bool IsTweening(const Object* target);
    // Number of live top-level tweens (a sequence counts as one).
    static int ActiveCount();
    // Puts the stepping hook on `engine` (done by the first tween made on a new engine).
    static void Install(Engine& engine);

  private:
    static TweenPtr Start(TweenPtr t);
};

}  // namespace ds
