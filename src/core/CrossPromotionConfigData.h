// Cross-promotion configuration of the game asset: the games shown in rotation.
#pragma once
#include <vector>

#include "core/ServiceCrossProduct.h"

struct CrossPromotionConfigData {
    std::vector<ServiceCrossProduct> crossProducts;
};
