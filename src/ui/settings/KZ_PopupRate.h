// The rating popup: one to five stars; four or five open the game's store page, one to three
// the feedback mail. Submit stays disabled until a star is tapped.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class KZ_PopupRate : public ds::ComponentT<KZ_PopupRate> {
  public:
    static constexpr int MIN_RATE_OPEN_STORE = 4;

    ds::Ref<ds::Button> btnOk;
    std::vector<ds::Ref<ds::Button>> listButtons;  // the star buttons, star n at n - 1
    std::string sprtEnable = "ui/star", sprtDisable = "ui/star_off";
    int ratedStar = 0;

    void OnStarTapped(int index);
    void OnOkTapped();
    void OnCloseTapped();
    void ShowRatedStar(int index);
    // Opens "market://details?id=<package>".
    static void OnOpenStore();
    static std::string StoreUrl();

    // Registers the template "Popups/PopupRate".
    static void RegisterPrefab();

    void OnEnable() override;
};
