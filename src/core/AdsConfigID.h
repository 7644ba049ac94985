// One ad unit's ids per platform; the game only uses the Android one.
#pragma once
#include <string>

struct AdsConfigID {
    std::string androidID;
    std::string iosID;

    // The id in use (androidID).
    const std::string& GetID() const { return androidID; }
    // Sets the id in use (androidID).
    void SetID(const std::string& id) { androidID = id; }
};
