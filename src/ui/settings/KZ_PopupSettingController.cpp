/*
 * Shows the player's settings and passes each tap on to the code that owns the matter. Sound,
 * music and text size live in KZ_GameData, and the popup keeps no copy: a tap changes the stored
 * value, then UpdateViewButtonSettings redraws the views from it. Purchases go through the shared
 * Hooks, whose answers may come after the popup is gone, so their callbacks test a reference
 * first. Rating and languages open through the live main popup controller. RegisterPrefab builds
 * the views and fills the references that the other methods read.
 */
#include "ui/settings/KZ_PopupSettingController.h"

#include <algorithm>

#include "core/KZ_GameData.h"
#include "platform/core/View.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "ui/localization/KZ_Localization.h"
#include "ui/popup/KZ_MainPopupController.h"
#include "ui/popup/KZ_PopupCache.h"
#include "ui/popup/PopupKit.h"

namespace {
// The rate button's place right of the middle, beside the language button.
constexpr float kRateBesideLanguageX = 200;
}  // namespace

// One set of hooks serves the whole program, made on the first call and handed out by reference so
// that others can fill it. Until then its functions are empty, and calling an empty std::function
// throws, which is why callers test a hook first.
KZ_PopupSettingController::Hooks& KZ_PopupSettingController::hooks() {
    static Hooks h;
    return h;
}

// The order matters beyond this list: the template adds one mark per entry, and
// UpdateViewButtonSettings pairs marks and sizes by index.
const std::vector<int>& KZ_PopupSettingController::TextSizes() {
    static const std::vector<int> sizes{100, 125, 150};
    return sizes;
}

void KZ_PopupSettingController::ApplyStoredTextSize() {
    int percent = KZ_GameData::textSizePercent();
    const auto& sizes = TextSizes();
    // A stored value outside the list, such as 110, is drawn at 100 %, but the stored number
    // itself is left as it is.
    if (std::find(sizes.begin(), sizes.end(), percent) == sizes.end()) {
        ds::Log::Warn("[settings] stored text size {} is not offered: 100 %", percent);
        percent = 100;
    }
    // The float divisor keeps the fraction: 125 gives a scale of 1.25, where whole numbers would
    // give 1.
    ds::Text::SetTextScale(percent / 100.0f);
}

void KZ_PopupSettingController::Start() {
    // Languages only where the remote switch allows them.
    bool languages = KZ_Localization::remoteSwitch() && KZ_Localization::remoteSwitch()();
    if (ds::View* b = objBtnLanguage.get()) b->SetActive(languages);
    if (ds::View* r = objBtnRate.get()) {
        // Only x changes; the height comes from the template, so the rate button stays in its row
        // whether it sits at 200 or in the middle.
        ds::Vec2 at = r->anchoredPosition();
        r->SetAnchoredPosition({languages ? kRateBesideLanguageX : 0.0f, at.y});
    }
}

void KZ_PopupSettingController::OnEnable() {
    // The template builds both switches with their "on" sprites and the size marks off, so the
    // stored values have to be drawn before the popup can be read.
    UpdateViewButtonSettings();
    KZ_AnalyticsEventManager{}.LogEvent("popup_setting_show");
}

// Reads everything anew on each call, so it can follow any change without being told what changed.
// References that are empty are passed over one by one, and the rest still update.
void KZ_PopupSettingController::UpdateViewButtonSettings() {
    bool sound = KZ_GameData::soundOn(), music = KZ_GameData::musicOn();
    if (ds::Image* i = imgButtonSound.get()) i->SetSprite(sound ? sprtSoundOn : sprtSoundOff);
    if (ds::Image* i = imgButtonMusic.get()) i->SetSprite(music ? sprtMusicOn : sprtMusicOff);
    if (ds::Image* i = imgSoundBG.get()) i->SetSprite(sound ? sprtButtonOn : sprtButtonOff);
    if (ds::Image* i = imgMusicBG.get()) i->SetSprite(music ? sprtButtonOn : sprtButtonOff);
    int percent = KZ_GameData::textSizePercent();
    const auto& sizes = TextSizes();
    // Stops at the shorter of the two lists, so a missing mark or an extra size cannot index past
    // the end.
    for (size_t i = 0; i < textSizeMarks.size() && i < sizes.size(); ++i)
        if (ds::Image* m = textSizeMarks[i].get())
            m->SetSprite(sizes[i] == percent ? "ui/radio_on" : "ui/radio_off");
    if (ds::View* b = objBtnNoAds.get()) {
        // With no hook set, the pack counts as not owned and its button stays open to taps.
        bool owned = hooks().noAdsOwned && hooks().noAdsOwned();
        if (auto* button = b->GetComponent<ds::Button>()) button->SetInteractable(!owned);
    }
}

void KZ_PopupSettingController::OnSoundTapped() {
    // The stored value is flipped before the redraw, because the redraw reads it back from
    // KZ_GameData.
    KZ_GameData::SetSoundOn(!KZ_GameData::soundOn());
    UpdateViewButtonSettings();
}

void KZ_PopupSettingController::OnMusicTapped() {
    KZ_GameData::SetMusicOn(!KZ_GameData::musicOn());
    UpdateViewButtonSettings();
}

void KZ_PopupSettingController::OnRateTapped() {
    if (KZ_MainPopupController* c = KZ_MainPopupController::Live()) c->ShowRate();
}

void KZ_PopupSettingController::OnRestorePurchaseTapped() {
    if (auto& restore = hooks().restorePurchases) {
        // A restored no-ads shows as owned while the popup is still open.
        ds::Ref<KZ_PopupSettingController> self = this;
        // The popup may be closed before the store answers, so the callback holds a reference it
        // can test instead of a bare this pointer.
        restore([self] {
            if (self) self->UpdateViewButtonSettings();
        });
    } else {
        ds::Log::Info("[settings] no purchase controller: nothing to restore");
    }
}

void KZ_PopupSettingController::OnNoAdsTapped() {
    auto& buy = hooks().buyNoAds;
    if (!buy) {
        ds::Log::Info("[settings] no purchase controller: the no-ads pack cannot be bought");
        return;
    }
    ds::Ref<KZ_PopupSettingController> self = this;
    // The purchase's own grant logs "iap_purchase" (also when it arrives after a restart).
    buy([self](bool success) {
        if (!success) return;
        // The ads go before the popup is tested: a purchase that succeeds after the popup is gone
        // still removes them, and only the redraw is skipped. The hook is looked up when the
        // answer arrives, not when the button is tapped.
        if (auto& remove = hooks().removeAds) remove();
        if (self) self->UpdateViewButtonSettings();
    });
}

void KZ_PopupSettingController::OnLanguageTapped() {
    if (KZ_MainPopupController* c = KZ_MainPopupController::Live()) c->ShowLanguages();
}

void KZ_PopupSettingController::OnTextSizeTapped(int percent) {
    const auto& sizes = TextSizes();
    // A percentage that is not offered is dropped before it can be stored.
    if (std::find(sizes.begin(), sizes.end(), percent) == sizes.end()) return;
    // Must come before ApplyStoredTextSize, which takes no argument and reads the size back from
    // the store.
    KZ_GameData::SetTextSizePercent(percent);
    ApplyStoredTextSize();
    UpdateViewButtonSettings();
}

namespace {

using Self = ds::Ref<KZ_PopupSettingController>;

// One switch row: icon on a soft circle, the label, and the switch at the right.
void SwitchRow(ds::View* body, const char* name, const char* label, float y, Self self,
               void (KZ_PopupSettingController::*tap)(), ds::Image** icon, ds::Image** bg) {
    // Both rows start with the sound icon and the "on" switch. The images go back to the caller
    // through icon and bg, and UpdateViewButtonSettings later gives them the sprites that fit the
    // row and its state.
    ds::View* row = body->CreateChild(name);
    row->Place({0.5f, 1}, {0, y}, {800, 150});
    ds::Image* circle =
        PopupKit::BuildImage(row, "IconBack", "ui/circle", ds::Color::Hex(0xFFD3E6));
    circle->view()->Place({0, 0.5f}, {40, 0}, {128, 128});
    *icon = PopupKit::BuildImage(circle->view(), "Icon", "ui/icon_sound");
    (*icon)->view()->Place({0.5f, 0.5f}, {0, 0}, {88, 88});
    ds::Text* text = PopupKit::BuildText(row, "Label", label, 48, ds::FontStyle::Bold);
    text->SetAlignment(ds::TextAnchor::MiddleLeft);
    text->SetBestFit(true, 28);
    text->view()->Place({0, 0.5f}, {200, 0}, {360, 100});
    *bg = PopupKit::BuildImage(row, "Switch", "ui/switch_on");
    (*bg)->view()->Place({1, 0.5f}, {-30, 0}, {200, 108});
    auto* button = (*bg)->view()->AddComponent<ds::Button>();
    button->onClick.AddListener([self, tap] {
        // The tap method arrives as a member pointer, so one listener body serves both the sound
        // and the music row.
        if (self) (self.get()->*tap)();
    });
}

// A pill button with an icon at its left.
ds::Button* IconPill(ds::View* body, const char* name, const char* label, const char* sprite,
                     const char* icon, ds::Vec2 at, ds::Vec2 pos) {
    ds::Button* b = PopupKit::BuildButton(body, name, label, sprite, {380, 128});
    b->view()->Place(at, pos, {380, 128});
    ds::Image* back = PopupKit::BuildImage(b->view(), "IconBack", "ui/circle");
    back->view()->Place({0, 0.5f}, {18, 3}, {92, 92});
    ds::Image* glyph = PopupKit::BuildImage(back->view(), "Icon", icon);
    glyph->view()->Place({0.5f, 0.5f}, {0, 0}, {64, 64});
    if (ds::Text* t = PopupKit::ButtonLabel(b)) {
        // The icon's circle ends at 18 + 92 = 110 from the left, so an inset of 118 starts the
        // label just past it.
        t->view()->StretchToParent(118, 8, 18, 0);
        t->SetBestFit(true, 24);
    }
    return b;
}

}  // namespace

void KZ_PopupSettingController::RegisterPrefab() {
    std::string path = std::string(KZ_PopupCache::kFolder) + KZ_MainPopupController::kSetting;
    ds::Resources::RegisterPrefab(path, [] {
        auto root = std::make_unique<ds::View>(KZ_MainPopupController::kSetting);
        PopupKit::PopupViews p =
            PopupKit::BuildPopup(root.get(), {.title = "SETTINGS", .panelSize = {920, 1260}});
        auto* c = root->AddComponent<KZ_PopupSettingController>();
        Self self = c;

        ds::Image *icon = nullptr, *bg = nullptr;
        SwitchRow(p.body, "SoundRow", "Sound", -20, self, &KZ_PopupSettingController::OnSoundTapped,
                  &icon, &bg);
        // The same two pointers are filled again for the music row, so the sound images have to be
        // saved before that call.
        c->imgButtonSound = icon;
        c->imgSoundBG = bg;
        SwitchRow(p.body, "MusicRow", "Music", -190, self,
                  &KZ_PopupSettingController::OnMusicTapped, &icon, &bg);
        c->imgButtonMusic = icon;
        c->imgMusicBG = bg;

        // Text size: three choices with a mark each; the sample letters grow with the choice.
        ds::View* sizeRow = p.body->CreateChild("TextSizeRow");
        sizeRow->Place({0.5f, 1}, {0, -370}, {800, 170});
        ds::Text* sizeLabel =
            PopupKit::BuildText(sizeRow, "Label", "Text size", 40, ds::FontStyle::Bold);
        sizeLabel->view()->Place({0.5f, 1}, {0, 0}, {760, 56});
        const auto& sizes = TextSizes();
        for (size_t i = 0; i < sizes.size(); ++i) {
            int percent = sizes[i];
            // Subtracting 1 centres a list of three: the pills land at -260, 0 and 260, with 24
            // units between pills 236 wide. A list of another length would need another offset.
            float x = (static_cast<float>(i) - 1.0f) * 260.0f;
            ds::Image* pill = PopupKit::BuildImage(sizeRow, "Size" + std::to_string(percent),
                                                   "ui/tab_pill", ds::Color::Hex(0xE5D6FF));
            pill->view()->Place({0.5f, 0}, {x, 0}, {236, 100});
            ds::Image* mark = PopupKit::BuildImage(pill->view(), "Mark", "ui/radio_off");
            mark->view()->Place({0, 0.5f}, {18, 0}, {60, 60});
            // The sample's font size is 30 times the percentage, cut to a whole number: 30 for 100
            // %, 37 for 125 % (from 37.5) and 45 for 150 %.
            ds::Text* sample =
                PopupKit::BuildText(pill->view(), "Sample", std::to_string(percent) + "%",
                                    static_cast<int>(30 * percent / 100.0f), ds::FontStyle::Bold);
            sample->view()->Place({0, 0.5f}, {86, 0}, {136, 90});
            auto* button = pill->view()->AddComponent<ds::Button>();
            button->onClick.AddListener([self, percent] {
                if (self) self->OnTextSizeTapped(percent);
            });
            c->textSizeMarks.push_back(mark);
        }

        // Two pills 380 wide at -200 and 200 leave 20 units between them. Start hides this one and
        // moves the rate button to the middle where languages are off.
        ds::Button* language = IconPill(p.body, "LanguageButton", "Language", "ui/button_sky",
                                        "ui/icon_language", {0.5f, 0}, {-200, 330});
        language->onClick.AddListener([self] {
            if (self) self->OnLanguageTapped();
        });
        c->objBtnLanguage = language->view();
        ds::Button* rate = IconPill(p.body, "RateButton", "Rate us", "ui/button_gold",
                                    "ui/icon_star_rate", {0.5f, 0}, {kRateBesideLanguageX, 330});
        c->objBtnRate = rate->view();
        rate->onClick.AddListener([self] {
            if (self) self->OnRateTapped();
        });
        ds::Button* restore = IconPill(p.body, "RestoreButton", "Restore", "ui/button_lavender",
                                       "ui/icon_restore", {0.5f, 0}, {-200, 170});
        restore->onClick.AddListener([self] {
            if (self) self->OnRestorePurchaseTapped();
        });
        ds::Button* noAds = IconPill(p.body, "NoAdsButton", "No ads", "ui/button_pink",
                                     "ui/icon_noads", {0.5f, 0}, {200, 170});
        noAds->onClick.AddListener([self] {
            if (self) self->OnNoAdsTapped();
        });
        c->objBtnNoAds = noAds->view();

        ds::Text* version =
            PopupKit::BuildText(p.body, "Version", "v" + ds::Application::version(), 28);
        version->view()->Place({0.5f, 0}, {0, 40}, {700, 48});
        version->SetColor(ds::Color::Hex(PopupKit::kPlum, 0.6f));
        return root;
    });
}
