/*
 * Defines the hub's two static members, both empty until other code assigns them.
 */
#include "core/KZ_ServiceHub.h"

#include "core/PurchaseConfigData.h"

KZ_ServiceHub* KZ_ServiceHub::instance = nullptr;

std::function<std::shared_ptr<KZ_BillingController>(const PurchaseConfigData&)>
    KZ_ServiceHub::purchaseControllerFactory;
