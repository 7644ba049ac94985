// The cross-promotion panel: shows the studio's other games one at a time, each with its name and
// a looping trailer, in rotation across showings (the position is kept in
// KZ_ServiceData.crossProductIndex, so it survives restarts), and opens the shown game's store
// page when tapped. Showing and hiding follow the panel view's activation. The views are set by
// the scene (see CrossPromotionPanel.h for the builder).
#pragma once
#include <optional>
#include <vector>

#include "core/KZ_GameConfigScriptableObject.h"
#include "core/ServiceCrossProduct.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"
#include "services/KZ_AnalyticsEventManager.h"
#include "services/KZ_CrossTrailerPlayer.h"

class KZ_CrossController : public ds::ComponentT<KZ_CrossController> {
  public:
    static constexpr const char* ANDROID_STORE_URL = "market://details?id=";
    static constexpr const char* IOS_STORE_URL = "itms-apps://itunes.apple.com/app/id";  // unused

    // The first controller created, or null.
    static KZ_CrossController* instance;

    const KZ_GameConfigScriptableObject* gameConfig = nullptr;  // source of the product list
    ds::Ref<KZ_CrossTrailerPlayer> videoPlayer;                 // plays the trailer
    ds::Ref<ds::View> objPreview;  // the trailer surface; shown once playback has started
    ds::Ref<ds::Text> txtProductName;
    std::vector<ServiceCrossProduct> crossProducts;
    std::optional<ServiceCrossProduct> showedProduct;

    void Awake() override;
    void Start() override;
    void OnEnable() override { OnShow(); }
    void OnDisable() override { OnHide(); }
    void OnDestroy() override;

    // crossProducts ← the configured list.
    void SetupListProduct();
    // Hides the preview; shows the product at the stored position (if there is one), starts its
    // trailer, moves the position on (wrapping to 0) and logs "cross_promotion_show".
    void OnShow();
    // Stops the trailer and hides the preview.
    void OnHide();
    // Opens the shown game's store page and logs "cross_promotion_click"; nothing for a game
    // without a store id.
    void OnStoreTapped();

  private:
    KZ_AnalyticsEventManager analytics_;  // stateless: the same service as the hub's logger
};
