#include "services/KZ_ServiceGDPR.h"

#include "core/KZ_ServiceData.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/services/GameServices.h"

std::function<void()> KZ_ServiceGDPR::onConsentAnswered;

std::string KZ_ServiceGDPR::Format(std::string_view format, const std::string& value) {
    std::string out(format);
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
}

void KZ_ServiceGDPR::UpdateText() {
    if (txtTitle) txtTitle->SetText(Format(STRING_FORMAT_TITLE, ds::Application::productName()));
    if (txtMessage) {
        txtMessage->SetText(
            Format(STRING_FORMAT_MESSAGE, Possessive(ds::Application::companyName())));
    }
}

std::string KZ_ServiceGDPR::Possessive(const std::string& name) {
    if (name.empty()) return name;
    const char last = name.back();
    return name + (last == 's' || last == 'S' ? "'" : "'s");
}

void KZ_ServiceGDPR::OnAcceptTapped() {
    KZ_ServiceData::SetAcceptedGDPR(true);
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
    if (onConsentAnswered) onConsentAnswered();
    if (onLoadGame) onLoadGame();
}
