/*
 * Shifts registered views by the distance the tab bar's top has moved since the last check, kept
 * in seen.
 */
#include "ui/home/TabBarFollower.h"

#include "ui/home/HomeLook.h"

TabBarFollower* TabBarFollower::On(ds::View* page) {
    if (auto* f = page->GetComponent<TabBarFollower>()) return f;
    auto* f = page->AddComponent<TabBarFollower>();
    // Starts from the present top; from 0 the first check would shift the views by the bar's full
    // height.
    f->seen = HomeLook::TabBarTop();
    return f;
}

void TabBarFollower::Follow(ds::View* v) {
    if (v) views_.emplace_back(v);
}

void TabBarFollower::OnEnable() {
    Apply();
}

void TabBarFollower::LateUpdate() {
    Apply();
}

void TabBarFollower::Apply() {
    float top = HomeLook::TabBarTop();
    if (top == seen) return;
    float d = top - seen;
    seen = top;
    for (const ds::Ref<ds::View>& ref : views_) {
        ds::View* v = ref.get();
        if (!v) continue;
        ds::Vec2 p = v->anchoredPosition();
        if (v->anchorMin().y != v->anchorMax().y) {
            // Stretched: the bottom edge moves by d, the top edge stays.
            ds::Vec2 s = v->sizeDelta();
            // With d = 100 and pivot 0.5 the height drops by 100 and the position rises by 50, so
            // the top edge keeps its place.
            v->SetSizeDelta({s.x, s.y - d});
            v->SetAnchoredPosition({p.x, p.y + d * (1 - v->pivot().y)});
        } else {
            v->SetAnchoredPosition({p.x, p.y + d});
        }
    }
}
