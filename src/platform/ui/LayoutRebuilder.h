// Keeps layout groups and content size fitters up to date. Once per frame, in
// FrameStage::PreRender, it re-lays-out the layout trees whose inputs changed: a child added,
// removed, shown, hidden or moved, the group's own size, a child's text, sprite or
// LayoutElement. Each tree is laid out widths first, then heights, parents before children.
//
// Cost: nothing when no view changed since the last pass (one comparison); otherwise a small
// signature per registered group, and layout work only for the trees that changed. Groups and
// fitters register themselves while enabled; the stage hook lives while any is registered.
#pragma once
#include <cstdint>

namespace ds {

class Component;
class View;

class LayoutRebuilder {
  public:
    // Lays out the layout tree `v` belongs to right now (from its outermost group down).
    static void ForceRebuildLayoutImmediate(View* v);
    // Asks for `v`'s tree to be laid out in the next pass even if nothing visible changed.
    static void MarkForRebuild(View* v);
    // Runs the pass now (the stage hook calls it; scroll views call it before judging edges).
    static void RebuildDirty();
    // Layout trees laid out so far (a diagnostics counter).
    static uint64_t rebuildCount();

    // ---- used by LayoutGroup and ContentSizeFitter -------------------------------------------
    static void Register(Component* c);
    static void Unregister(Component* c);
};

}  // namespace ds
