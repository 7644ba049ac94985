#include "ui/tutorial/KZ_TutorialController.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "core/KZ_Keyname.h"
#include "platform/core/View.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/home/KZ_TabBarController.h"
#include "ui/popup/PopupKit.h"
#include "ui/tutorial/TutorialStepConst.h"

KZ_TutorialController* KZ_TutorialController::instance = nullptr;

namespace {

constexpr uint32_t kDim = 0x1E0F22;
constexpr float kDimAlpha = 0.7f;
constexpr float kHoleSize = 300;   // the least size of the clear circle over the target
constexpr float kDimReach = 4000;  // how far the dim reaches around the hole

// English tip of each step (the labels find their translations by these words).
const char* kTips[KZ_TutorialController::maxStepIndex] = {
    "Tap here to dress up a doll!", "Tap a tab to look around!", "Make your first picture!",
    "Make a new doll and save it!", "Spin the lucky wheel!",     "Collect your daily gift!"};

// The tip: a pointing hand that bobs over the spot and a bubble with the text beside it. The
// root sits on the spot; the bubble goes above it (flipped below near the top of the screen).
std::unique_ptr<ds::View> BuildTip(int step) {
    auto root = std::make_unique<ds::View>("TipDialog" + std::to_string(step));
    root->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    ds::View* hand = root->CreateChild("Hand");
    hand->Place({0.5f, 0.5f}, {30, -70}, {150, 150});
    auto* handImage = hand->AddComponent<ds::Image>();
    handImage->SetSprite("ui/tutorial_hand");
    handImage->SetRaycastTarget(false);
    ds::View* bubble = root->CreateChild("Bubble");
    bubble->Place({0.5f, 0.5f}, {0, 190}, {640, 150});
    ds::Image* back = PopupKit::BuildImage(bubble, "Back", "ui/panel_cream");
    back->view()->StretchToParent();
    back->SetRaycastTarget(false);
    ds::Text* text = PopupKit::BuildText(bubble, "Text", kTips[step - 1], 40, ds::FontStyle::Bold);
    text->view()->StretchToParent(32, 16, 32, 16);
    text->SetBestFit(true, 24);
    return root;
}

// The dim around the spot: a hole sprite with four flat bands around it. It only guides the
// eye: touches go through everywhere, so a player who wants to do something else can.
std::unique_ptr<ds::View> BuildBackground() {
    auto root = std::make_unique<ds::View>("TutorialBG");
    root->Place({0.5f, 0.5f}, {0, 0}, {kHoleSize, kHoleSize});
    auto* hole = root->AddComponent<ds::Image>();
    hole->SetSprite("ui/tutorial_hole");
    hole->SetColor(ds::Color::White().WithAlpha(kDimAlpha));
    hole->SetRaycastTarget(false);
    // Each band stretches along the hole's side it touches, so a resized hole stays closed in.
    struct Band {
        const char* name;
        ds::Vec2 anchorMin, anchorMax, pivot, size;
    } bands[] = {
        {"Top", {0, 1}, {1, 1}, {0.5f, 0}, {2 * kDimReach, kDimReach}},
        {"Bottom", {0, 0}, {1, 0}, {0.5f, 1}, {2 * kDimReach, kDimReach}},
        {"Left", {0, 0}, {0, 1}, {1, 0.5f}, {kDimReach, 0}},
        {"Right", {1, 0}, {1, 1}, {0, 0.5f}, {kDimReach, 0}},
    };
    for (const Band& b : bands) {
        ds::View* v = root->CreateChild(b.name);
        v->SetAnchors(b.anchorMin, b.anchorMax);
        v->SetPivot(b.pivot);
        v->SetAnchoredPosition({0, 0});
        v->SetSizeDelta(b.size);
        auto* band = v->AddComponent<ds::Image>();
        band->SetColor(ds::Color::Hex(kDim, kDimAlpha));
        band->SetRaycastTarget(false);
    }
    return root;
}

// The world centre of a view's rect (its pivot may sit at an edge).
ds::Vec2 CentreOf(const ds::View* v) {
    return v->localToWorld().Apply(v->rect().center());
}

ds::View* FindFirst(ds::View* root, const std::string& paths) {
    if (!root) return nullptr;
    size_t start = 0;
    while (start <= paths.size()) {
        size_t bar = paths.find('|', start);
        std::string one =
            paths.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        ds::View* v = one.empty() ? nullptr : root->Find(one);
        const ds::Button* b = v ? v->GetComponent<ds::Button>() : nullptr;
        if (v && v->activeInHierarchy() && (!b || b->IsInteractable())) return v;
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return nullptr;
}

}  // namespace

void KZ_TutorialController::RegisterPrefabs() {
    for (int step = minStepIndex; step <= maxStepIndex; ++step)
        ds::Resources::RegisterPrefab(kTipPath + std::to_string(step),
                                      [step] { return BuildTip(step); });
    ds::Resources::RegisterPrefab(kBackgroundPath, [] { return BuildBackground(); });
}

int KZ_TutorialController::StepForQuestCounter(const std::string& key) {
    if (key == KZ_Keyname::keyQuestCountPhoto) return TutorialStepConst::createPhoto;
    if (key == KZ_Keyname::keyQuestCountAddDoll) return TutorialStepConst::addDoll;
    if (key == KZ_Keyname::keyQuestCountSpin) return TutorialStepConst::spin;
    if (key == KZ_Keyname::keyQuestCountLogin) return TutorialStepConst::dailySign;
    return 0;
}

void KZ_TutorialController::Awake() {
    instance = this;
    // Steps 3-6 advance with the counters their actions raise (only a raise, never the reset).
    ds::Ref<KZ_TutorialController> self = this;
    KZ_GameData::hooks().questCounterWritten = [self](const std::string& key, int value) {
        int step = StepForQuestCounter(key);
        if (self && step > 0 && value > 0) self->NextStep(step);
    };
    auto& tabs = KZ_TabBarController::hooks();
    tabs.nextStep = [self](int step) {
        if (self) self->NextStep(step);
    };
    tabs.currentStep = [self] { return self ? self->tutorialStep : -1; };
    tabs.setTipActive = [self](bool on) {
        if (self) self->view()->SetActive(on);
    };
}

void KZ_TutorialController::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        KZ_GameData::hooks().questCounterWritten = nullptr;
        KZ_TabBarController::hooks() = {};
    }
}

void KZ_TutorialController::Start() {
    tutorialStep = KZ_GameData::tutorialStep();
    if (tutorialStep > maxStepIndex) return;
    float pause = tutorialStepDelay;
    if (tutorialStep > TutorialStepConst::createPhoto) {
        CancelInvoke();
        pause = timeToShowTip;
    }
    Invoke("RefreshData", pause, [this] { RefreshData(); });
    Invoke("SetButtonPosition", kButtonPositionDelay, [this] { SetButtonPosition(); });
}

void KZ_TutorialController::LateUpdate() {
    if (tutorialStep < minStepIndex || tutorialStep > TutorialStepConst::createPhoto) return;
    ds::View* holder = tutorialHolder.get();
    ds::View* target = listTargets[tutorialStep - 1].get();
    if (!holder || !target) return;
    bool shown = target->activeInHierarchy();
    if (holder->activeSelf() != shown) holder->SetActive(shown);
}

void KZ_TutorialController::SetButtonPosition() {
    for (int i = 0; i < 3; ++i) {
        ds::Ref<ds::View>& t = listTargets[3 + i];
        if (!t) t = FindFirst(searchRoot.get(), targetPaths[3 + i]);
        if (t) initButtonPositions[i] = CentreOf(t.get());
    }
}

void KZ_TutorialController::RefreshData() {
    SpawnTutorial();
    // A target inside a tab that is not shown yet: look again in a moment (one delayed call, only
    // while the step waits for its tip).
    if (!GetTutorialObject() && tutorialStep >= minStepIndex && tutorialStep <= maxStepIndex)
        Invoke("RefreshData", kRetryDelay, [this] { RefreshData(); });
}

ds::View* KZ_TutorialController::GetTarget() {
    if (tutorialStep < minStepIndex || tutorialStep > maxStepIndex) return nullptr;
    ds::Ref<ds::View>& target = listTargets[tutorialStep - 1];
    if (!target) target = FindFirst(searchRoot.get(), targetPaths[tutorialStep - 1]);
    return target.get();
}

std::string KZ_TutorialController::GetTemplatePath() const {
    if (tutorialStep < minStepIndex || tutorialStep > maxStepIndex) return {};
    return kTipPath + std::to_string(tutorialStep);
}

ds::View* KZ_TutorialController::GetTutorialObject() const {
    ds::View* holder = tutorialHolder.get();
    if (!holder) return nullptr;
    for (const auto& c : holder->children())
        if (c->name().rfind("TipDialog", 0) == 0) return c.get();
    return nullptr;
}

ds::View* KZ_TutorialController::GetTutorialBG() const {
    ds::View* holder = tutorialHolder.get();
    if (!holder) return nullptr;
    for (const auto& c : holder->children())
        if (c->name() == "TutorialBG") return c.get();
    return nullptr;
}

void KZ_TutorialController::SpawnTutorial() {
    if (tutorialStep < minStepIndex || tutorialStep > maxStepIndex) return;
    ds::View* target = GetTarget();
    ds::View* holder = tutorialHolder.get();
    if (!target || !holder) return;
    const ds::View* tmpl = ds::Resources::LoadPrefab(GetTemplatePath());
    if (!tmpl) return;
    DestroyAllTutorial();
    ds::View* tip = ds::Instantiate(tmpl, holder);
    bool late = tutorialStep > TutorialStepConst::createPhoto;
    ds::Vec2 p = late ? initButtonPositions[tutorialStep - 4] : CentreOf(target);
    tip->SetPosition(p);
    tip->SetActive(true);
    // Near the top of the screen the bubble hangs below the spot instead.
    if (ds::View* bubble = tip->Find("Bubble")) {
        ds::View* canvasRoot = holder;
        while (canvasRoot->parent()) canvasRoot = canvasRoot->parent();
        float top = canvasRoot->position().y + canvasRoot->rect().h / 2;
        if (p.y + 360 > top) bubble->SetAnchoredPosition({0, -260});
        // Keep the bubble inside the screen sideways.
        float half = canvasRoot->rect().w / 2;
        float dx = p.x - canvasRoot->position().x;
        float limit = half - 340;
        if (dx > limit) bubble->SetAnchoredPosition({limit - dx, bubble->anchoredPosition().y});
        if (dx < -limit) bubble->SetAnchoredPosition({-limit - dx, bubble->anchoredPosition().y});
    }
    if (ds::View* hand = tip->Find("Hand")) {
        // Two taps in the air, then a rest: the screen is still most of the time, and the taps
        // are drawn at the loop's low ambient frame rate.
        ds::Vec2 rest = hand->localPosition(), up = rest + ds::Vec2{0, 24};
        auto taps = ds::Tweens::NewSequence();
        for (int i = 0; i < 2; ++i) {
            taps->Append(ds::Tweens::LocalMove(hand, up, 0.28f)->SetEase(ds::Ease::OutSine));
            taps->Append(ds::Tweens::LocalMove(hand, rest, 0.28f)->SetEase(ds::Ease::InSine));
        }
        taps->AppendInterval(1.6f);
        taps->SetLoops(-1)->SetAmbient()->SetLink(hand);  // ends with the tip
    }
    if (!late) {
        if (const ds::View* bgTmpl = ds::Resources::LoadPrefab(kBackgroundPath)) {
            ds::View* bg = ds::Instantiate(bgTmpl, holder);
            // The hole takes the target's size with a little room around it.
            ds::Vec2 size = target->size();
            float d = std::max(kHoleSize, std::max(size.x, size.y) + 80);
            bg->SetSizeDelta({d, d});
            bg->SetPosition(p);
            bg->SetAsFirstSibling();
            bg->SetActive(true);
        }
    } else {
        if (!homeTabPopup && searchRoot) homeTabPopup = searchRoot->Find(homeTabPopupPath);
        ds::View* home = homeTabPopup.get();
        view()->SetActive(home && home->activeInHierarchy());
    }
    tipShown_ = true;
    if (onTipChanged) onTipChanged();
}

void KZ_TutorialController::DestroyAllTutorial() {
    ds::View* holder = tutorialHolder.get();
    if (holder)
        for (const auto& c : holder->children()) ds::Destroy(c.get());
    if (!tipShown_) return;
    tipShown_ = false;
    if (onTipChanged) onTipChanged();
}

void KZ_TutorialController::NextStep(int popupIndex) {
    if (popupIndex != tutorialStep) return;
    tutorialStep = popupIndex + 1;
    KZ_GameData::SetTutorialStep(tutorialStep);
    DestroyAllTutorial();
    if (tutorialStep < minStepIndex || tutorialStep > maxStepIndex) return;
    float pause = tutorialStepDelay;
    if (tutorialStep > TutorialStepConst::createPhoto) {
        CancelInvoke();
        pause = timeToShowTip;
    }
    Invoke("RefreshData", pause, [this] { RefreshData(); });
}
