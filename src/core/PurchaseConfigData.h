// Purchase configuration of the game asset: the products, whose list position is the index every
// buyer passes.
#pragma once
#include <vector>

#include "core/ServiceProduct.h"

struct PurchaseConfigData {
    std::vector<ServiceProduct> serviceProducts;
};
