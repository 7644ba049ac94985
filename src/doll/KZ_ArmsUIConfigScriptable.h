// Arm pictures, hand items and skin colours of the doll image
// (assets/data/doll/KZ_ArmsUIConfigScriptable.json). An arm or hand item belongs to the outcoat or
// dress whose picture has the same name; arms below the clothes are in listArmsBottom (entry 0 is
// the default arm), arms drawn over them in listArmsTop. An arm picture is a small stack of parts:
// parts named "NotArm" (sleeves, cuffs) keep their colours, every other part takes the skin colour.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

struct KZ_ArmsUIConfigScriptable {
    static constexpr const char* kAsset = "KZ_ArmsUIConfigScriptable";

    struct ArmPart {
        std::string imageName;  // "Arm" (tinted with the skin) or "NotArm" (kept as drawn)
        std::string sprite;
    };
    struct ArmPicture {
        std::string name;  // the outcoat or dress picture it belongs to ("arm_default" for 0)
        std::vector<ArmPart> parts;  // bottom first
    };
    struct HandItem {
        std::string name;  // the outcoat picture it goes with
        std::string sprite;
    };

    std::vector<ArmPicture> listArmsBottom;
    std::vector<ArmPicture> listArmsTop;
    std::vector<HandItem> listHandItems;
    std::vector<ds::Color> listSkinColors;  // arm tint per skin item index

    // The skin colour of skin item `skinIndex`; white (no tint) outside the list.
    ds::Color SkinColor(int skinIndex) const;
    // The last entry of `list` named `name`, or null.
    static const ArmPicture* FindLast(const std::vector<ArmPicture>& list, std::string_view name);

    // Reads {"listArmsBottom": [{"name", "parts": [{"imageName", "sprite"}...]}...],
    // "listArmsTop": [...], "listHandItems": [{"name", "sprite"}...], "listSkinColors":
    // [{"r","g","b","a"}...]}; false with one line in `error` on the first structural fault.
    static bool FromJson(std::string_view text, KZ_ArmsUIConfigScriptable& out, std::string* error);
};
