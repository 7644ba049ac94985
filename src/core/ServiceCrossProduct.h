// Another game of the studio shown on the cross-promotion panel.
#pragma once
#include <string>

struct ServiceCrossProduct {
    std::string productName;  // shown on the panel
    std::string productID;    // store package id; empty means no store link
    std::string iconSprite;   // sprite name of its icon
    std::string videoClip;    // name of the looping trailer animation played on the panel
};
