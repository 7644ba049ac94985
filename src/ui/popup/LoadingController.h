// A full-screen waiting panel with a spinning icon, shown while a purchase is in progress. It
// hides itself `timeout` seconds (unscaled) after being shown if nobody hides it earlier.
//
// Layout: the component's view holds the panel as its first child, and the panel's first child
// holds the icon as its first child (Build makes exactly that).
#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

class LoadingController : public ds::ComponentT<LoadingController> {
  public:
    // The first LoadingController found in the loaded scenes (cached until it is destroyed);
    // null when there is none. Cost of a miss: a walk over every loaded view.
    static LoadingController* instance();

    ds::Ref<ds::View> objLoadingPanel;  // first child of this view
    ds::Ref<ds::View> objLoadingIcon;   // first child of the panel's first child
    float rotateSpeed = 2.0f;           // degrees per frame, clockwise
    float timeout = 20.0f;              // seconds

    // A controller on a new full-screen view under `parent`: a dim panel (inactive) with a
    // ring of pink dots as the icon.
    static LoadingController* Build(ds::View* parent);

    // Shows the panel and (re)starts the safety timeout.
    void OnShow();
    // Hides the panel.
    void OnHide();
    // Whether the safety timeout is pending.
    bool IsTimeoutPending() const;

    void Awake() override;
    // Turns the icon by rotateSpeed every frame while the panel is shown (per frame, not per
    // second).
    void Update() override;

  private:
    void TakeParts();
    // The pending timeout; a copy made by Instantiate starts without one.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }
        ds::TweenPtr timeout;
    };
    Live live_;
};
