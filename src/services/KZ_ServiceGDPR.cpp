/*
 * Runs the consent gate in front of the game. CheckGDPR either goes straight to LoadGame or mutes
 * the audio and shows the dialog, whose taps come in order: accept stores the consent and makes OK
 * usable, then OK starts LoadGame. Both routes end in that coroutine, which lifts the mute and
 * calls the hooks. Once it has begun, loading_ keeps out text refreshes and further OK taps.
 */
#include "services/KZ_ServiceGDPR.h"

#include "core/KZ_ServiceData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/services/GameServices.h"
#include "services/KZ_RemoteConfigController.h"
#include "ui/localization/KZ_Localization.h"

std::function<void()> KZ_ServiceGDPR::onConsentAnswered;

std::string KZ_ServiceGDPR::Format(std::string_view format, const std::string& value) {
    std::string out(format);
    // The search resumes behind the inserted value, so a name that itself contains "{0}" cannot
    // loop forever. "{0} GDPR" with "Mia" matches at 0, becomes "Mia GDPR" and is searched again
    // from 3.
    for (size_t at = out.find("{0}"); at != std::string::npos;
         at = out.find("{0}", at + value.size())) {
        out.replace(at, 3, value);
    }
    return out;
}

void KZ_ServiceGDPR::CheckGDPR() {
    if (KZ_ServiceData::acceptedGDPR()) {
        StartCoroutine(LoadGame());
        return;
    }
    UpdateText();
    ds::Audio::Get().SetMuted(true);
    if (objGDPR) objGDPR->SetActive(true);
    // The remote switch decides whether a first start speaks the device language; it may
    // arrive while the dialog is up.
    KZ_RemoteConfigController::targets().setEnableLocalize = [](bool) { RefreshShownTexts(); };
}

void KZ_ServiceGDPR::RefreshShownTexts() {
    if (!ds::Engine::Exists()) return;
    for (KZ_ServiceGDPR* gdpr : ds::Engine::Get().FindAll<KZ_ServiceGDPR>())
        if (gdpr->objGDPR && gdpr->objGDPR->activeSelf() && !gdpr->loading_) gdpr->UpdateText();
}

void KZ_ServiceGDPR::UpdateText() {
    // The player's language may not be loaded yet: the dialog reads its texts straight from the
    // files, in the language the game speaks or will speak. Only English takes the possessive.
    const int language = KZ_Localization::StartLanguageIndex();
    const std::string product = ds::Application::productName();
    const std::string company = ds::Application::companyName();
    if (ds::Text* t = txtTitle.get()) {
        std::optional<std::string> title =
            KZ_Localization::TextInLanguage(language, STRING_FORMAT_TITLE, t);
        t->SetText(Format(title ? *title : STRING_FORMAT_TITLE, product));
    }
    if (ds::Text* t = txtMessage.get()) {
        // A text found for the language gets the bare company name; the built-in sentence, used
        // when none is found, gets the possessive.
        std::optional<std::string> message =
            KZ_Localization::TextInLanguage(language, STRING_FORMAT_MESSAGE, t);
        t->SetText(message ? Format(*message, company)
                           : Format(STRING_FORMAT_MESSAGE, Possessive(company)));
    }
    if (ds::Text* t = txtOK.get()) {
        std::optional<std::string> ok = KZ_Localization::TextInLanguage(language, "OK", t);
        t->SetText(ok ? *ok : "OK");
    }
}

std::string KZ_ServiceGDPR::Possessive(const std::string& name) {
    // back() on an empty string is undefined, so an empty name returns before it.
    if (name.empty()) return name;
    const char last = name.back();
    return name + (last == 's' || last == 'S' ? "'" : "'s");
}

void KZ_ServiceGDPR::OnAcceptTapped() {
    KZ_ServiceData::SetAcceptedGDPR(true);
    // The consent service may be absent; the stored flag above does not depend on it.
    if (auto consent = ds::GameServices::Get().consent) consent->SetUserConsent(true);
    if (imgCheck) imgCheck->SetSprite(imageChecked);
    if (btnAccept) btnAccept->SetInteractable(false);
    if (btnOK) btnOK->SetInteractable(true);
}

void KZ_ServiceGDPR::OnOkTapped() {
    if (!loading_) StartCoroutine(LoadGame());
}

ds::Routine KZ_ServiceGDPR::LoadGame() {
    loading_ = true;
    ds::Audio::Get().SetMuted(false);
    if (objGDPR) ds::Destroy(objGDPR.get());
    co_await ds::NextFrame{};
    // The static hook runs before onLoadGame, so its listener has heard the answer by the time the
    // game goes on.
    if (onConsentAnswered) onConsentAnswered();
    if (onLoadGame) onLoadGame();
}
