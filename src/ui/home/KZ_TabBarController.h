// The home scene's bottom tab bar: one full-screen popup per tab, created on first selection
// under popupHolder and kept for the scene's life; switching tabs slides the new popup in and the
// old one out like carousel pages (towards the left when moving to a higher index). The selected
// tab lifts its icon and shows its selected mark.
//
// A tab popup comes from listPopupObj (a template view set in the scene) or, when that is empty,
// from the prefab registered under listPopupPath; on a tablet the quest tab uses the prefab
// kTabletQuestPath instead. A tab with neither is drawn disabled (see RefreshAvailability).
#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "ui/home/TabPopupType.h"

class KZ_PopupAnimation;

class KZ_TabBarController : public ds::ComponentT<KZ_TabBarController> {
  public:
    static constexpr int tabButtonCount = TabPopupType::count;
    static constexpr const char* kTabletQuestPath = "Popups/tablet_PopupDailyQuest";
    // Seconds after the home tab is selected at which a pending tutorial tip shows again.
    static constexpr float kTipDelay = 0.5f;

    // What the tab bar asks of the tutorial, which arrives later; an empty hook is skipped.
    struct Hooks {
        // Completes tutorial step `step` if it is the current one.
        std::function<void(int step)> nextStep;
        // The current tutorial step.
        std::function<int()> currentStep;
        // Shows (true) or hides (false) the tutorial's tip view.
        std::function<void(bool)> setTipActive;
    };
    static Hooks& hooks();

    // ---- set in the scene ---------------------------------------------------------------------
    // The tab buttons in TabPopupType order: child 0's child 0 is the icon, child 1 the mark.
    std::array<ds::Ref<ds::View>, tabButtonCount> listTabButtons;
    // Template view of each tab popup (inactive views of the scene); empty: use listPopupPath.
    std::array<ds::Ref<ds::View>, tabButtonCount> listPopupObj;
    // Prefab path of each tab popup whose template is not in the scene.
    std::array<std::string, tabButtonCount> listPopupPath;
    ds::Ref<ds::View> popupHolder;
    // Local positions of a tab icon when its tab is not selected / selected.
    ds::Vec2 defaultPosition{0, 0};
    ds::Vec2 selectedPosition{0, 24};

    // ---- state --------------------------------------------------------------------------------
    std::array<ds::Ref<KZ_PopupAnimation>, tabButtonCount> popupCaches;
    int lastSelectedIndex = -1;
    bool isTablet = false;

    // Bound to the tab buttons: selects tab `index` with the slide (same tab: nothing).
    void OnSelectTab(int index);
    // Selects tab `index` with its popup's own show and no slide (the first tab of the scene).
    void OnSelectTabWithoutAnimation(int index);
    // Slides to tab `index`'s popup without touching the buttons or lastSelectedIndex.
    void UpdatePopup(int index);
    // Shows the tutorial's tip (the delayed call after the home tab is selected).
    void ShowTipTutorial();

    void SelectTabButton(int index);
    void SelectTabUpdateView(int index);
    void DeselectTabUpdateView(int index);
    // The carousel step: new popup in, old popup out, directions by index order.
    void SwitchPopup(int targetIndex);
    // Tab `index`'s popup, instantiated on first use; null for a negative index or no template.
    KZ_PopupAnimation* GetPopupAnimation(int index);
    // Sets the settle callbacks of the wardrobe and gallery tabs.
    void AddCallback(int index);
    std::string GetTemplatePathTabletPopupQuest() const { return kTabletQuestPath; }
    // Whether tab `index` has a popup to show (a template or a registered prefab).
    bool HasTemplate(int index) const;
    // Draws the tabs without a popup disabled (45 % and no touches), the others usable.
    void RefreshAvailability();

    void Start() override;

  private:
    const ds::View* TemplateFor(int index) const;
};
