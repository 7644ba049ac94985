/*
 * Works out which views need layout by comparing a hash of each registered component's inputs with
 * the one stored after the previous pass. Registered entries, queued marks and the hook id sit in
 * one function-local State. RebuildDirty turns changed entries and marks into outermost roots,
 * drops duplicates and nested ones, and runs Apply over the rest, once per axis. The hashes are
 * recorded only after layout, because layout itself changes the sizes and positions that go into
 * them.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"

namespace ds {
namespace {

struct Entry {
    Ref<Component> component;
    uint64_t signature = 0;
    bool fresh = true;  // never laid out since it registered
};

struct State {
    std::vector<Entry> entries;
    std::vector<Ref<View>> marked;
    Engine* engine = nullptr;
    int hookId = 0;
    // View::dirtyStamp() as it stood when hashes were last recorded; while it is equal and nothing
    // is marked, RebuildDirty returns without hashing.
    uint64_t seenStamp = 0;
    uint64_t rebuilds = 0;
    // Guards against re-entry: a RebuildDirty call made while layout is running returns at once.
    bool running = false;
};

State& S() {
    static State s;
    return s;
}

// The result depends on the order of the calls, because each step folds in shifted copies of the
// previous hash.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
}

// Hashes the exact bits, so even the smallest change of a float counts as a change.
void MixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, bits);
}

// What a view's own content contributes to its measured size.
void MixContent(uint64_t& h, const View* v) {
    if (auto* t = v->GetComponent<Text>()) {
        Mix(h, std::hash<std::string>{}(t->text()));
        Mix(h, static_cast<uint64_t>(t->fontSize()) * 31 + static_cast<uint64_t>(t->fontStyle()));
        Mix(h, t->enabled());
    }
    if (auto* img = v->GetComponent<Image>()) {
        Mix(h, reinterpret_cast<uintptr_t>(img->sprite()));
        Mix(h, static_cast<uint64_t>(img->type()));
    }
    if (auto* le = v->GetComponent<LayoutElement>()) {
        // Packs both flags into one value from 0 to 3, so each combination hashes differently.
        Mix(h, le->enabled() * 2 + le->ignoreLayout);
        for (int a = 0; a < 2; ++a) {
            MixFloat(h, le->min(a));
            MixFloat(h, le->preferred(a));
            MixFloat(h, le->flexible(a));
        }
    }
}

// Looks one level deep: the view and its direct children. A change further down is caught by the
// entry of the nested group there, and LayoutRoot then climbs from it.
uint64_t Signature(const View* v) {
    uint64_t h = 1469598103934665603ull;
    Vec2 s = v->size();
    MixFloat(h, s.x);
    MixFloat(h, s.y);
    MixContent(h, v);
    Mix(h, v->childCount());
    for (auto& c : v->children()) {
        Mix(h, c->instanceId());  // in sibling order, so a reorder counts
        Mix(h, c->transformVersion());
        Mix(h, c->activeSelf());
        MixContent(h, c.get());
    }
    return h;
}

bool IsLayoutGroupView(const View* v) {
    auto* g = v ? v->GetComponent<LayoutGroup>() : nullptr;
    return g && g->enabled();
}

// The outermost view whose layout still depends on `v`: climb while the parent places us.
View* LayoutRoot(View* v) {
    while (v->parent() && IsLayoutGroupView(v->parent())) v = v->parent();
    // The climb ends at the first parent without an enabled group. For a row in a list in a plain
    // panel, it returns the list.
    return v;
}

// Goes from parent to children, since a group may set the sizes its children then work with.
// Fitters run before groups so that children are placed inside the fitted size. An inactive view
// ends the descent.
void Apply(View* v, int axis) {
    if (!v->activeSelf()) return;
    for (auto* f : v->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout(axis);
    for (auto* g : v->GetComponents<LayoutGroup>())
        if (g->enabled()) {
            g->CalculateLayoutInput(axis);
            g->SetLayout(axis);
        }
    for (size_t i = 0; i < v->childCount(); ++i) Apply(v->child(i), axis);
}

// The width pass covers the whole tree before any height is measured, because the height of
// wrapped text depends on its final width.
void Rebuild(View* root) {
    ++S().rebuilds;
    Apply(root, 0);
    Apply(root, 1);
}

// Must run after layout. Hashes taken earlier would differ from the laid-out state and make the
// next pass see changes that layout itself made.
void RecordSignatures() {
    for (auto& e : S().entries)
        if (Component* c = e.component.get()) {
            e.signature = Signature(c->view());
            e.fresh = false;
        }
    S().seenStamp = View::dirtyStamp();
}

void EnsureHook() {
    State& s = S();
    if (!Engine::Exists()) return;
    Engine* e = &Engine::Get();
    // A hook id counts only for the engine that issued it, so a different engine gets a hook of
    // its own.
    if (s.hookId && s.engine == e) return;
    s.engine = e;
    s.hookId = e->AddStageHook(FrameStage::PreRender, [] { LayoutRebuilder::RebuildDirty(); });
}

}  // namespace

// A second registration of the same component is ignored. The zero signature is a placeholder; the
// fresh flag is what forces the first layout.
void LayoutRebuilder::Register(Component* c) {
    State& s = S();
    for (auto& e : s.entries)
        if (e.component.get() == c) return;
    s.entries.push_back({c, 0, true});
    EnsureHook();
}

void LayoutRebuilder::Unregister(Component* c) {
    State& s = S();
    // Also sweeps out entries whose component no longer exists.
    s.entries.erase(
        std::remove_if(s.entries.begin(), s.entries.end(),
                       [c](const Entry& e) { return !e.component || e.component.get() == c; }),
        s.entries.end());
    if (c && c->view()) MarkForRebuild(c->view());
    if (s.entries.empty() && s.hookId) {
        if (Engine::Exists() && &Engine::Get() == s.engine) Engine::Get().RemoveStageHook(s.hookId);
        s.hookId = 0;
        s.engine = nullptr;
        s.marked.clear();
    }
}

// Only queues the view. Duplicates do no harm, as RebuildDirty reduces marks to distinct roots.
void LayoutRebuilder::MarkForRebuild(View* v) {
    if (v) S().marked.emplace_back(v);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(View* v) {
    if (!v) return;
    Rebuild(LayoutRoot(v));
    RecordSignatures();
}

void LayoutRebuilder::RebuildDirty() {
    State& s = S();
    if (s.running) return;
    if (s.marked.empty() && s.seenStamp == View::dirtyStamp()) return;
    s.running = true;
    std::vector<View*> roots;
    // Several changed views often share one root, so each root is kept once. Views inactive in the
    // hierarchy are passed over, and their marks are not kept for later.
    auto addRoot = [&](View* v) {
        if (!v || !v->activeInHierarchy()) return;
        View* r = LayoutRoot(v);
        if (std::find(roots.begin(), roots.end(), r) == roots.end()) roots.push_back(r);
    };
    for (auto& m : s.marked) addRoot(m.get());
    s.marked.clear();
    for (auto& e : s.entries) {
        Component* c = e.component.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (e.fresh || Signature(c->view()) != e.signature) addRoot(c->view());
    }
    // A root inside another root's tree is laid out with it.
    for (View* r : roots) {
        // Roots can nest when a plain view separates two groups: the inner group is its own root,
        // yet Apply on the outer one reaches it too.
        bool nested = std::any_of(roots.begin(), roots.end(),
                                  [r](View* o) { return o != r && r->IsChildOf(o); });
        if (!nested) Rebuild(r);
    }
    RecordSignatures();
    s.running = false;
}

uint64_t LayoutRebuilder::rebuildCount() {
    return S().rebuilds;
}

}  // namespace ds
