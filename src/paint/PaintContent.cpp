/*
 * Loads and holds the painting content: designs, their placements on the doll, palette colours and
 * texture names. Get reads the asset on its first call and shares the result from then on.
 * FromJson does the checking and stops at the first bad entry. Texture pictures are not read with
 * the rest but one by one, when Texture is first asked for them.
 */
#include "paint/PaintContent.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/paint/PaintKit.h"
#include "platform/scene/Resources.h"

// The first entry wins if an id appears twice. The pointer leads into the vector, so it holds only
// while the list is unchanged.
const DressUpData* PaintDressUpDataScriptable::GetTransformData(const std::string& name) const {
    for (const DressUpData& d : dressUpData)
        if (d.uniqueId == name) return &d;
    return nullptr;
}

namespace {

bool ReadColour(const std::string& hex, ds::Color& out) {
    if (hex.size() != 7 || hex[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = hex[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return false;
        // Each digit shifts the earlier ones up by four bits: "1A" gives 1 and then 1 * 16 + 10 =
        // 26. Six digits fit in 24 bits, so v cannot overflow.
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = ds::Color::Hex(v);
    return true;
}

}  // namespace

bool PaintContent::FromJson(const std::string& text, PaintContent& out, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
    // tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // Checks all four lists up front, so the loops below can index and iterate without testing
    // again.
    for (const char* key : {"designs", "dressUpData", "palette", "textures"})
        if (!j.contains(key) || !j[key].is_array())
            return fail(std::string("\"") + key + "\" is not a list");
    // From here on a failure leaves `out` partly filled, so a caller must discard it when the
    // result is false, as Get does.
    out = PaintContent{};
    for (const auto& d : j["designs"]) {
        // is_object has to come first, since value() throws on anything else. A missing key yields
        // the null default, which fails is_string like a wrong type does.
        if (!d.is_object() || !d.value("UniqueId", nlohmann::json()).is_string() ||
            !d.value("outlinePath", nlohmann::json()).is_string())
            return fail("a design needs the strings UniqueId and outlinePath");
        ds::PageConfig c{d["UniqueId"].get<std::string>(), d["outlinePath"].get<std::string>()};
        if (c.UniqueId.empty() || c.outlinePath.find('/') == std::string::npos)
            return fail("design \"" + c.UniqueId +
                        "\" needs an id and an outline path folder/name");
        out.designs.push_back(std::move(c));
    }
    for (const auto& d : j["dressUpData"]) {
        DressUpData u;
        // at() throws on a missing key and get() on a wrong type, so one catch covers every
        // required field. handFilename may be absent, but one that is not a string fails here too.
        try {
            u.uniqueId = d.at("uniqueId").get<std::string>();
            u.position = {d.at("position").at("x").get<float>(),
                          d.at("position").at("y").get<float>()};
            u.scale = {d.at("scale").at("x").get<float>(), d.at("scale").at("y").get<float>()};
            u.handFilename = d.value("handFilename", std::string());
        } catch (const nlohmann::json::exception&) {
            return fail("a dressUpData entry needs uniqueId, position {x, y} and scale {x, y}");
        }
        out.dressUp.dressUpData.push_back(std::move(u));
    }
    for (const auto& c : j["palette"]) {
        ds::Color col;
        if (!c.is_string() || !ReadColour(c.get<std::string>(), col))
            return fail("a palette colour is not #RRGGBB");
        out.palette.push_back(col);
    }
    for (const auto& t : j["textures"]) {
        if (!t.is_string() || t.get<std::string>().empty())
            return fail("a texture name is not a string");
        out.textureNames.push_back(t.get<std::string>());
    }
    // Only designs must have entries; the other three lists may be empty.
    if (out.designs.empty()) return fail("no designs");
    // One empty slot per texture name. Texture checks its index against textureNames alone, so
    // both vectors must keep the same length.
    out.textures_.resize(out.textureNames.size());
    return true;
}

const PaintContent* PaintContent::Get() {
    static std::unique_ptr<PaintContent> content;
    static bool tried = false;
    // A failed load is remembered too: later calls return null without reading or logging again.
    if (content || tried) return content.get();
    tried = true;
    auto text = ds::Resources::LoadText(kAsset);
    auto c = std::make_unique<PaintContent>();
    // Stays as the message when the asset has no text, because FromJson is then not called.
    std::string error = "not found";
    if (!text || !FromJson(*text, *c, &error)) {
        ds::Log::Error("[paint] {}: {} (no paint designs)", kAsset, error);
        return nullptr;
    }
    content = std::move(c);
    return content.get();
}

std::shared_ptr<const ds::PaintTexture> PaintContent::Texture(size_t i) const {
    if (i >= textureNames.size()) return nullptr;
    // Read on first use and kept. A failure leaves the slot empty, so the next call tries the file
    // again.
    if (!textures_[i]) {
        std::string file =
            ds::Resources::assetsDir() + "/" + kTextureFolder + textureNames[i] + ".png";
        std::string err;
        auto img = ds::PaintKit::ReadPicture(file, &err);
        if (!img) {
            ds::Log::Error("[paint] cannot read the texture {}: {}", file, err);
            return nullptr;
        }
        textures_[i] = ds::PaintTexture::FromImage(*img, textureNames[i]);
    }
    return textures_[i];
}

int PaintContent::IndexOf(const std::string& uniqueId) const {
    for (size_t i = 0; i < designs.size(); ++i)
        if (designs[i].UniqueId == uniqueId) return static_cast<int>(i);
    return -1;
}

// The path comes without an extension: "PaintDressOutline/dress_01" becomes the assets folder
// followed by "/PaintDressOutline/dress_01.png".
std::string PaintContent::OutlineFile(const std::string& outlinePath) {
    return ds::Resources::assetsDir() + "/" + outlinePath + ".png";
}
