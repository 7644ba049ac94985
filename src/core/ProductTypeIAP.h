// Store product kinds, numbered as the billing service takes them.
#pragma once

enum class ProductTypeIAP {
    Consumable = 0,
    NonConsumable = 1,
    Subscription = 2,
};
