// A category-and-item pair that configuration assets point at; itemId -1 is "none".
#pragma once

struct ItemPositionIndex {
    int decoreId = 1;
    int itemId = -1;
};
