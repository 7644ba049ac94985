/*
 * Runs the star rating popup and builds its template. A tap on a star goes through OnStarTapped,
 * which repaints the row and keeps the count in ratedStar; OnOkTapped later reads that count to
 * pick the store page or the feedback, marks the rating as sent in KZ_RatePrompt and starts the
 * hide animation. OnEnable sets the count back to zero, so a popup shown again does not start from
 * the previous choice.
 */
#include "ui/settings/KZ_PopupRate.h"

#include "core/KZ_Utilities.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupAnimation.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"
#include "ui/settings/KZ_RatePrompt.h"

void KZ_PopupRate::OnEnable() {
    OnStarTapped(0);
    if (ds::Button* ok = btnOk.get()) ok->SetInteractable(false);
    KZ_AnalyticsEventManager{}.LogEvent("rate_show");
}

void KZ_PopupRate::OnStarTapped(int index) {
    ShowRatedStar(index);
    ratedStar = index;
    if (ds::Button* ok = btnOk.get()) ok->SetInteractable(index > 0);
}

void KZ_PopupRate::ShowRatedStar(int index) {
    // The index counts from 1 and i from 0, so a tap on star 3 lights places 0, 1 and 2 and turns
    // off 3 and 4. An index of 0 clears the whole row.
    for (size_t i = 0; i < listButtons.size(); ++i) {
        ds::Button* b = listButtons[i].get();
        if (!b) continue;
        if (auto* img = b->view()->GetComponent<ds::Image>())
            img->SetSprite(static_cast<int>(i) < index ? sprtEnable : sprtDisable);
    }
}

std::string KZ_PopupRate::StoreUrl() {
    return "market://details?id=" + ds::Application::identifier();
}

void KZ_PopupRate::OnOpenStore() {
    auto url = ds::Services::Get().url;
    if (!url || !url->Open(StoreUrl())) ds::Log::Warn("[rate] the store page could not open");
}

void KZ_PopupRate::OnOkTapped() {
    if (ratedStar >= MIN_RATE_OPEN_STORE) {
        OnOpenStore();
    } else if (ratedStar >= 1) {
        KZ_Utilities::OpenFeedback();
    }
    // Both routes count as rated, even when the store page did not open, because OnOpenStore
    // reports a failure only to the log.
    if (ratedStar >= 1) KZ_RatePrompt::OnRated();
    KZ_AnalyticsEventManager{}.LogEvent("rate_submit", "rate_star", ratedStar);
    if (auto* anim = view()->GetComponent<KZ_PopupAnimation>()) anim->OnHide();
}

// Stores nothing, so the next asking stays where KZ_RatePrompt::AskIfDue booked it.
void KZ_PopupRate::OnCloseTapped() {
    KZ_AnalyticsEventManager{}.LogEvent("rate_notNow");
}

void KZ_PopupRate::RegisterPrefab() {
    std::string path = std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kRate;
    ds::Resources::RegisterPrefab(path, [] {
        auto root = std::make_unique<ds::View>(KZ_MainPopupController::kRate);
        PopupKit::PopupViews p =
            PopupKit::BuildPopup(root.get(), {.title = "RATE US", .panelSize = {900, 900}});
        auto* c = root->AddComponent<KZ_PopupRate>();
        // The listeners test this reference before each call, so a tap handled after the component
        // is gone does nothing.
        ds::Ref<KZ_PopupRate> self = c;

        ds::Image* heart = PopupKit::BuildImage(p.body, "Heart", "ui/heart");
        heart->view()->Place({0.5f, 1}, {0, -20}, {150, 150});
        ds::Text* ask = PopupKit::BuildText(p.body, "Question", "Do you love Doll Studio?", 44,
                                            ds::FontStyle::Bold);
        ask->view()->Place({0.5f, 1}, {0, -200}, {780, 80});
        ds::Text* hint = PopupKit::BuildText(p.body, "Hint", "Tap a star to rate the game", 36);
        hint->view()->Place({0.5f, 1}, {0, -270}, {780, 60});

        ds::View* stars = p.body->CreateChild("Stars");
        stars->Place({0.5f, 1}, {0, -400}, {800, 150});
        for (int n = 1; n <= 5; ++n) {
            ds::Image* star =
                PopupKit::BuildImage(stars, "Star" + std::to_string(n), "ui/star_off");
            // Centres the row on star 3: star 1 lands at -300, star 3 at 0 and star 5 at 300, with
            // 18 units between stars 132 wide.
            star->view()->Place({0.5f, 0.5f}, {(n - 3) * 150.0f, 0}, {132, 132});
            auto* b = star->view()->AddComponent<ds::Button>();
            b->onClick.AddListener([self, n] {
                if (self) self->OnStarTapped(n);
            });
            c->listButtons.push_back(b);
        }

        ds::Button* ok = PopupKit::BuildButton(p.body, "SubmitButton", "Submit");
        ok->view()->Place({0.5f, 0}, {0, 40}, {440, 128});
        ok->onClick.AddListener([self] {
            if (self) self->OnOkTapped();
        });
        c->btnOk = ok;
        if (ds::Button* close = p.closeButton) {
            close->onClick.AddListener([self] {
                if (self) self->OnCloseTapped();
            });
        }
        return root;
    });
}
