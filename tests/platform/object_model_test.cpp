/*
 * Checks the life cycle of views and components: when hooks run, how activation, copying,
 * destruction and scene loads affect them, and when references become null. Probe components
 * append "tag:hook" lines to a log shared through a global pointer, and the tests compare the log
 * with the exact order expected. A test sets the build function, loads scene 0, which calls it on
 * a new root, and then runs frames by hand. Take empties the log, so each comparison covers just
 * what happened since the previous one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneManager.h"

using namespace ds;

namespace {
std::vector<std::string>* g_log = nullptr;

struct Probe : ComponentT<Probe> {
    std::string tag;
    Ref<View> other;
    Ref<Probe> peer;
    // The null check matters at the end of a test: the engine outlives the log and may still tear
    // down components.
    void Say(const char* what) {
        if (g_log) g_log->push_back(tag + ":" + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class ObjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        g_log = &log;
        // The build function is looked up at each load, not at registration, so a test can set it
        // later or replace it between loads. The root pointer is refreshed by each load as well.
        engine.scenes().Register(0, "test", [this](Scene& s) {
            root = s.CreateRoot("Root");
            if (build) build(root);
        });
    }
    // Members are destroyed in reverse order, so the log goes before the engine. Clearing the
    // pointer here keeps late hooks from writing to a dead vector.
    void TearDown() override { g_log = nullptr; }
    Scene* Load() { return engine.scenes().LoadSceneNow(0); }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    Engine engine;
    std::vector<std::string> log;
    View* root = nullptr;
    std::function<void(View*)> build;
};
using Lines = std::vector<std::string>;
}  // namespace

// The tags are assigned after AddComponent returns, yet they show up in the Awake lines, which
// proves that the hooks wait until the whole scene is built.
TEST_F(ObjectModel, HooksRunAfterSceneBuildInTreeOrderAndStartBeforeFirstUpdate) {
    build = [](View* r) {
        r->AddComponent<Probe>()->tag = "a";
        r->CreateChild("B")->AddComponent<Probe>()->tag = "b";
    };
    Load();
    EXPECT_EQ(Take(), (Lines{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    engine.Frame(0.016);
    EXPECT_EQ(Take(), (Lines{"a:Start", "b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(ObjectModel, InactiveTemplateNeverRunsUntilActivated) {
    View* tpl = nullptr;
    build = [&](View* r) {
        tpl = r->CreateChild("Template");
        tpl->SetActive(false);
        tpl->AddComponent<Probe>()->tag = "t";
    };
    Load();
    engine.Frame(0.016);
    EXPECT_TRUE(Take().empty());
    // The copy inherits the inactive state, so copying alone runs no hooks.
    View* copy = Instantiate(tpl, root);
    EXPECT_FALSE(copy->activeInHierarchy());
    EXPECT_TRUE(Take().empty());
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"t:Awake", "t:OnEnable"}));
    // Awake belongs to the first activation; turning the view off and on again gives just the
    // disable and enable pair.
    copy->SetActive(false);
    copy->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"t:OnDisable", "t:OnEnable"}));
}

TEST_F(ObjectModel, DestroyTakesEffectAtEndOfFrameAndNullsRefs) {
    View* child = nullptr;
    build = [&](View* r) {
        child = r->CreateChild("C");
        child->AddComponent<Probe>()->tag = "c";
    };
    Load();
    engine.Frame(0.016);
    // Discards the lines of the load and the first frame, so the check below starts at Destroy.
    Take();
    Ref<View> ref = child;
    Ref<Probe> pref = child->GetComponent<Probe>();
    Destroy(child);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    engine.Frame(0.016);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref);
    EXPECT_EQ(root->childCount(), 0u);
    auto lines = Take();
    // Updated once more in the frame of Destroy? No: Destroy came between frames, so the next
    // frame still updates it, then it is torn down at the end of that frame.
    EXPECT_EQ(lines, (Lines{"c:Update", "c:LateUpdate", "c:OnDisable", "c:OnDestroy"}));
}

// A reference to something inside the copied tree must point at the matching copy, while one that
// leads out of the tree keeps its target. The template's Probe refers to a child view and to that
// child's Probe, and the child's Probe refers to a sibling of the template.
TEST_F(ObjectModel, InstantiateRemapsInnerRefsAndKeepsOuterOnes) {
    View* outside = nullptr;
    View* tpl = nullptr;
    build = [&](View* r) {
        outside = r->CreateChild("Outside");
        tpl = r->CreateChild("Tpl");
        View* inner = tpl->CreateChild("Inner");
        auto* p = tpl->AddComponent<Probe>();
        p->other = inner;
        auto* q = inner->AddComponent<Probe>();
        p->peer = q;
        q->other = outside;
    };
    Load();
    View* copy = Instantiate(tpl, root);
    auto* p = copy->GetComponent<Probe>();
    View* inner = copy->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(p->other.get(), inner);
    EXPECT_EQ(p->peer.get(), inner->GetComponent<Probe>());
    EXPECT_EQ(inner->GetComponent<Probe>()->other.get(), outside);
    EXPECT_NE(p->instanceId(), tpl->GetComponent<Probe>()->instanceId());
}

TEST_F(ObjectModel, DontDestroyOnLoadSurvivesSceneLoadWithoutReenabling) {
    build = [](View* r) { r->AddComponent<Probe>()->tag = "r"; };
    Load();
    View* keeper = engine.scenes().GetActiveScene()->CreateRoot("Keeper");
    keeper->AddComponent<Probe>()->tag = "k";
    DontDestroyOnLoad(keeper);
    Take();
    auto op = engine.scenes().LoadSceneAsync("test");
    EXPECT_FALSE(op->isDone);  // never within the call: the next frame builds it
    engine.Frame(0.016);
    EXPECT_TRUE(op->isDone);
    Lines lines = Take();
    // Stops the test here if there are too few lines, since the next checks index the first three.
    ASSERT_GE(lines.size(), 3u);
    // The old scene is torn down completely before the new one wakes.
    EXPECT_EQ(lines[0], "r:OnDisable");
    EXPECT_EQ(lines[1], "r:OnDestroy");
    EXPECT_EQ(lines[2], "r:Awake");
    for (auto& l : lines) EXPECT_NE(l, "k:OnDisable");
    EXPECT_TRUE(keeper->activeInHierarchy());
    // One is the kept Probe, the other belongs to the rebuilt root.
    EXPECT_EQ(engine.FindAll<Probe>().size(), 2u);
}

TEST(RectTransform, AnchoredPositionAgainstStretchedParent) {
    Engine engine;
    View parent("P");
    parent.SetRootSize({1080, 1920});
    parent.StretchToParent();
    View* c = parent.CreateChild("C");
    // The root is centred on the origin, so its right and top edges are at 540 and 960. The
    // child's own top-right corner is what lands 50 inside them, giving 490 and 910.
    c->Place({1, 1}, {-50, -50}, {100, 100});  // top-right corner
    Rect wr = c->WorldRect();
    EXPECT_FLOAT_EQ(wr.xMax(), 540 - 50);
    EXPECT_FLOAT_EQ(wr.yMax(), 960 - 50);
    // The first and third insets are horizontal, the second and fourth vertical: 10 + 30 come off
    // the width and 20 + 40 off the height.
    c->StretchToParent(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(c->size().x, 1080 - 40);
    EXPECT_FLOAT_EQ(c->size().y, 1920 - 60);
    EXPECT_FLOAT_EQ(c->WorldRect().x, -540 + 10);
}

namespace {
// Leaves the loading scene from inside its own Awake, which changes the list of roots while they
// are being woken.
struct MovesItselfAway : ComponentT<MovesItselfAway> {
    void Awake() override { DontDestroyOnLoad(view()); }
};
}  // namespace

// Walking the roots by a plain index would pass over "Next" once "Keeper" has left and the list
// has closed up.
TEST_F(ObjectModel, RootMovingAwayDuringAwakeDoesNotSkipTheNextRoot) {
    engine.scenes().Register(1, "two", [](Scene& s) {
        s.CreateRoot("Keeper")->AddComponent<MovesItselfAway>();
        s.CreateRoot("Next")->AddComponent<Probe>()->tag = "n";
    });
    engine.scenes().LoadSceneNow(1);
    EXPECT_EQ(Take(), (Lines{"n:Awake", "n:OnEnable"}));
    EXPECT_NE(engine.scenes().dontDestroyScene().Find("Keeper"), nullptr);
}

TEST_F(ObjectModel, ComponentDestroyedBeforeItsStartIsNeverStarted) {
    View* c = nullptr;
    build = [&](View* r) {
        c = r->CreateChild("C");
        c->AddComponent<Probe>()->tag = "c";
    };
    Load();
    // Toggled before any frame ran, so it waits for its Start twice over; then the scene goes.
    c->SetActive(false);
    // Activating again must not lead to a Start after the component is gone.
    c->SetActive(true);
    build = {};  // the reloaded scene has no C of its own
    // Frees the old C, so the local pointer to it must not be used from here on.
    engine.scenes().LoadSceneNow(0);
    Take();
    engine.Frame(0.016);  // must not touch the freed component
    for (auto& l : Take()) EXPECT_NE(l, "c:Start");
}
