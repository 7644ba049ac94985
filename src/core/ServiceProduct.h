// One store product: its id suffix (the store id is the package id followed by it, no separator
// added) and its kind.
#pragma once
#include <string>

#include "core/ProductTypeIAP.h"

struct ServiceProduct {
    std::string productID;
    ProductTypeIAP productType = ProductTypeIAP::Consumable;
};
