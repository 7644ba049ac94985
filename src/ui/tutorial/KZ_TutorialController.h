// The first-time tutorial of the home scene: six steps, each a tip (a pointing hand with a short
// text, the prefab "TipDialog/TipDialog<n>") placed over the control to use next; the first three
// also dim the screen around it ("TutorialBG/TutorialBG", a dim with a hole over the control).
// Completing a step removes the tip and, after a pause, shows the next. The step is stored
// ("keyTutorialStep"), so the tutorial resumes where it stopped and never returns once finished.
//
// Steps 1 and 2 are completed by the home tab (opening the doll maker) and the tab bar (any tab);
// steps 3 to 6 by the quest counters their actions raise: a saved picture, a saved doll, a spin
// and the day's sign-in (see QuestCounted).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class KZ_TutorialController : public ds::ComponentT<KZ_TutorialController> {
  public:
    static constexpr int maxStepIndex = 6;
    static constexpr int minStepIndex = 1;
    static constexpr float timeToShowTip = 15.0f;     // pause before the tips of steps 4-6
    static constexpr float tutorialStepDelay = 0.5f;  // pause before the tips of steps 1-3
    static constexpr float kButtonPositionDelay = 0.5f;
    static constexpr float kRetryDelay = 1.0f;  // a missing target is looked for again
    static constexpr const char* kTipPath = "TipDialog/TipDialog";
    static constexpr const char* kBackgroundPath = "TutorialBG/TutorialBG";

    // The live controller of the home scene, or null.
    static KZ_TutorialController* instance;

    // ---- set in the scene ---------------------------------------------------------------------
    int tutorialStep = -1;
    // The control of step n at n - 1; a missing one skips its tip.
    std::array<ds::Ref<ds::View>, maxStepIndex> listTargets;
    // Where to find a target that is not set (controls of popups made on first use): paths from
    // `searchRoot`, alternatives separated by "|", the first active one wins.
    std::array<std::string, maxStepIndex> targetPaths;
    ds::Ref<ds::View> searchRoot;
    std::string homeTabPopupPath;
    ds::Ref<ds::View> tutorialHolder;
    // The home tab's popup: the tips of steps 4-6 show only while it is shown.
    ds::Ref<ds::View> homeTabPopup;
    // World positions of the targets of steps 4, 5, 6, taken 0.5 s after the first run.
    std::array<ds::Vec2, 3> initButtonPositions{};
    // Called after a tip comes up or goes (the home page hides its first-doll hint, which says
    // what the first tip says, while a tip stands over it).
    std::function<void()> onTipChanged;
    bool IsTipShown() const { return tipShown_; }

    // Completes step `popupIndex` if it is the current one.
    void NextStep(int popupIndex);
    void RefreshData();
    void SetButtonPosition();
    void SpawnTutorial();
    ds::View* GetTarget();
    ds::View* GetTutorialObject() const;  // the spawned tip, if any
    ds::View* GetTutorialBG() const;      // the spawned dimming view, if any
    std::string GetTemplatePath() const;  // empty when the step is outside 1..6
    void DestroyAllTutorial();
    // The step a quest counter completes: photo 3, add doll 4, spin 5, login 6 (0 for others).
    static int StepForQuestCounter(const std::string& key);

    // Registers the tip and dimming prefabs.
    static void RegisterPrefabs();

    void Awake() override;
    void Start() override;
    // The tip of steps 1-3 follows its control: hidden while the control is not shown (another
    // tab is up), back when it is. One flag check per frame.
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    bool tipShown_ = false;
};
