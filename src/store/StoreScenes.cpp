/*
 * Connects the store to start-up by registering its grants and popup templates and installing the
 * factory that builds the billing controller when the service hub asks for it.
 */
#include "store/StoreScenes.h"

#include <memory>

#include "core/KZ_ServiceHub.h"
#include "store/KZ_BillingController.h"
#include "store/KZ_PopupMoreCoin.h"
#include "store/KZ_PopupStore.h"
#include "store/KZ_StoreGrants.h"

void RegisterStoreScenes(ds::SceneManager&) {
    KZ_StoreGrants::Register();
    KZ_PopupMoreCoin::RegisterPrefab();
    KZ_PopupStore::RegisterPrefab();
    KZ_ServiceHub::purchaseControllerFactory = [](const PurchaseConfigData& config) {
        return std::make_shared<KZ_BillingController>(config);
    };
}
