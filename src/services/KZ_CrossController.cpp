/*
 * Rotates through the configured products, one per showing. Awake copies the list, which OnShow
 * needs in order to find anything; OnShow picks the entry at the stored position, keeps it in
 * showedProduct and saves the next position. OnStoreTapped works from showedProduct, not from the
 * stored position, which has already moved on by then.
 */
#include "services/KZ_CrossController.h"

#include "core/KZ_ServiceData.h"
#include "platform/log/Log.h"
#include "platform/services/Services.h"

KZ_CrossController* KZ_CrossController::instance = nullptr;

void KZ_CrossController::Awake() {
    if (instance == nullptr) instance = this;
    SetupListProduct();
}

// Playback starts some time after Play, so the callback checks both the controller and the preview
// when it runs.
void KZ_CrossController::Start() {
    if (!videoPlayer) return;
    ds::Ref<KZ_CrossController> self = this;
    videoPlayer->started = [self] {
        if (self && self->objPreview) self->objPreview->SetActive(true);
    };
}

void KZ_CrossController::OnDestroy() {
    // Only the remembered controller clears the pointer; destroying a second one leaves the first
    // in place.
    if (instance == this) instance = nullptr;
}

// Copies the list, so later changes to the config show up only after another call. Without a
// config the list is empty and OnShow stops early.
void KZ_CrossController::SetupListProduct() {
    crossProducts = gameConfig ? gameConfig->crossPromotionConfigData.crossProducts
                               : std::vector<ServiceCrossProduct>{};
}

void KZ_CrossController::OnShow() {
    if (objPreview) objPreview->SetActive(false);
    if (crossProducts.empty()) return;
    int i = KZ_ServiceData::crossProductIndex();
    if (i < 0 || i >= static_cast<int>(crossProducts.size())) {
        ds::Log::Warn(
            "cross promotion: stored position {} is outside the {} products; nothing shown", i,
            crossProducts.size());
        return;
    }
    showedProduct = crossProducts[static_cast<size_t>(i)];
    if (txtProductName) txtProductName->SetText(showedProduct->productName);
    if (videoPlayer) videoPlayer->Play(*showedProduct);
    // With three products the stored position goes 0, 1, 2, 0.
    KZ_ServiceData::SetCrossProductIndex(i + 1 < static_cast<int>(crossProducts.size()) ? i + 1
                                                                                        : 0);
    try {
        analytics_.LogCrossPromotionShow(showedProduct->productID);
    } catch (...) {
        // A logging failure never hides the panel.
    }
}

void KZ_CrossController::OnHide() {
    if (videoPlayer) videoPlayer->Stop();
    if (objPreview) objPreview->SetActive(false);
}

void KZ_CrossController::OnStoreTapped() {
    if (!showedProduct || showedProduct->productID.empty()) return;
    // Without a URL service nothing opens, but the tap is still logged.
    if (auto url = ds::Services::Get().url) url->Open(ANDROID_STORE_URL + showedProduct->productID);
    try {
        analytics_.LogCrossPromotionClick(showedProduct->productID);
    } catch (...) {
    }
}
