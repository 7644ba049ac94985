// Where a painted dress sits on the doll, per design outline: the dress holder's local position
// and scale and the arm template the doll shows with it (assets/data/paint/PaintDesigns.json,
// "dressUpData").
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"

struct DressUpData {
    std::string uniqueId;      // the outline name it applies to
    ds::Vec2 position;         // local position of the dress holder
    ds::Vec2 scale{1, 1};      // local scale of the dress holder
    std::string handFilename;  // the arm template shown with this design
};

struct PaintDressUpDataScriptable {
    std::vector<DressUpData> dressUpData;
    // The first entry whose uniqueId equals `name` exactly, or null.
    const DressUpData* GetTransformData(const std::string& name) const;
};
