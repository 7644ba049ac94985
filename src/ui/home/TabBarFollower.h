// Keeps a tab page on the tab bar: the views of a page laid out from the bar's top when the page
// was built move with the bar when a banner arrives, changes height or goes for good (no ads),
// so an open page never keeps a band for a banner that is gone. Checked after each frame's
// updates and when the page shows again; nothing moves while the bar stays.
#pragma once
#include <vector>

#include "platform/core/Component.h"

class TabBarFollower : public ds::ComponentT<TabBarFollower> {
  public:
    // The page's follower (added on first use), measuring from where the bar's top is now.
    static TabBarFollower* On(ds::View* page);
    // `v` is placed from the bar's top: a view stretched over its parent moves its bottom edge,
    // one anchored at the bottom moves as a whole.
    void Follow(ds::View* v);
    // The bar's top the views are laid out for.
    float seen = 0;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Apply();
    std::vector<ds::Ref<ds::View>> views_;
};
