/*
 * Turns the JSON text of an atlas index into a checked AtlasIndex that answers lookups by sprite
 * name and page number. Parse works in a fixed order, scale, pages, page sizes, then sprites,
 * because each sprite is checked against the values read before it. Every number passes through
 * Number, which records a fault in a shared Faults object, and the first fault ends the parse with
 * nullopt. Sprites are kept in file order in a vector, with a map from name to position beside it,
 * and Find goes through that map.
 */
#include "platform/render/AtlasIndex.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace ds {
namespace {

using Json = nlohmann::json;

// Collects the first fault of a parse as "<file>: <where>: <what>".
class Faults {
  public:
    explicit Faults(const std::string& file) : file_(file) {}
    // Returns false so that a bool caller can record a fault and leave in one statement. Later
    // calls change nothing, so the message names the fault that was met first.
    bool Fail(const std::string& where, const std::string& what) {
        if (message_.empty()) message_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }
    const std::string& Message() const { return message_; }

  private:
    std::string file_;
    std::string message_;
};

// Reads obj[group][key] (or obj[key] when group is empty) as a finite number.
bool Number(const Json& obj, const char* group, const char* key, float* out, bool required,
            const std::string& where, Faults* faults) {
    const Json* holder = &obj;
    std::string path = key;
    if (group[0] != '\0') {
        auto g = obj.find(group);
        if (g == obj.end()) {
            // An absent optional value leaves *out untouched, so the caller's default stands. A
            // value that is present with the wrong type is a fault even when it is optional.
            if (!required) return true;
            return faults->Fail(where, std::string("missing \"") + group + "\"");
        }
        if (!g->is_object())
            return faults->Fail(where, std::string("\"") + group + "\" is not an object");
        holder = &*g;
        // The dotted form, e.g. "rect.x", appears only in messages; the lookup below uses the bare
        // key inside the group.
        path = std::string(group) + "." + key;
    }
    auto it = holder->find(key);
    if (it == holder->end()) {
        if (!required) return true;
        return faults->Fail(where, "missing \"" + path + "\"");
    }
    if (!it->is_number()) return faults->Fail(where, "\"" + path + "\" is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v)) return faults->Fail(where, "\"" + path + "\" is not finite");
    *out = static_cast<float>(v);
    return true;
}

// Formats page sizes for messages: %g gives "2048" where std::to_string would give "2048.000000".
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::optional<AtlasIndex> AtlasIndex::Parse(const std::string& jsonText,
                                            const std::string& fileNameForErrors,
                                            std::string* error) {
    Faults faults(fileNameForErrors);
    // Ends the parse from any depth. After a failed Number call it is used as fail("", ""): the
    // real fault is already recorded, so the empty one is ignored and the recorded message goes
    // out. On success `error` is never written.
    auto fail = [&](const std::string& where,
                    const std::string& what) -> std::optional<AtlasIndex> {
        faults.Fail(where, what);
        if (error) *error = faults.Message();
        return std::nullopt;
    };

    // With exceptions off, bad JSON comes back as a discarded value. The get calls further down
    // would still throw on a wrong type, so each one needs the type check that stands before it.
    Json root = Json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) return fail("", "not valid JSON");
    if (!root.is_object()) return fail("", "top level is not an object");

    AtlasIndex index;
    if (!Number(root, "", "scale", &index.scale_, true, "", &faults)) return fail("", "");
    // Zero must be refused here because the trimmedSize fallback divides by the scale.
    if (index.scale_ <= 0) return fail("", "\"scale\" must be positive");

    auto pages = root.find("pages");
    if (pages == root.end() || !pages->is_array()) return fail("", "missing \"pages\" array");
    for (size_t i = 0; i < pages->size(); ++i) {
        const Json& p = (*pages)[i];
        if (!p.is_string() || p.get_ref<const std::string&>().empty())
            return fail("page " + std::to_string(i), "not a file name");
        index.pages_.push_back(p.get<std::string>());
    }
    // Page sizes may be left out, but if given there must be one per page. The sprite loop relies
    // on this when it indexes pageSizes_ by a page number checked only against pages_.
    if (auto sizes = root.find("pageSizes"); sizes != root.end()) {
        if (!sizes->is_array() || sizes->size() != index.pages_.size())
            return fail("", "\"pageSizes\" does not match \"pages\"");
        for (size_t i = 0; i < sizes->size(); ++i) {
            const std::string where = "page " + std::to_string(i) + " (" + index.pages_[i] + ")";
            const Json& s = (*sizes)[i];
            Vec2 v;
            if (!s.is_object()) return fail(where, "size is not an object");
            if (!Number(s, "", "w", &v.x, true, where, &faults) ||
                !Number(s, "", "h", &v.y, true, where, &faults))
                return fail("", "");
            if (v.x <= 0 || v.y <= 0) return fail(where, "size must be positive");
            index.pageSizes_.push_back(v);
        }
    }

    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_array()) return fail("", "missing \"sprites\" array");
    index.sprites_.reserve(sprites->size());
    for (size_t i = 0; i < sprites->size(); ++i) {
        const Json& e = (*sprites)[i];
        std::string where = "sprite " + std::to_string(i);
        if (!e.is_object()) return fail(where, "not an object");
        auto name = e.find("name");
        if (name == e.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return fail(where, "missing \"name\"");
        SpriteInfo s;
        s.name = name->get<std::string>();
        where += " \"" + s.name + "\"";

        auto page = e.find("page");
        if (page == e.end()) return fail(where, "missing \"page\"");
        if (!page->is_number_integer()) return fail(where, "\"page\" is not an integer");
        // The range check is done in 64 bits before narrowing, so 4294967296 is refused and cannot
        // turn into page 0.
        const int64_t pageNo = page->get<int64_t>();
        if (pageNo < 0 || pageNo >= static_cast<int64_t>(index.pages_.size()))
            return fail(where, "page " + std::to_string(pageNo) + " out of range (" +
                                   std::to_string(index.pages_.size()) + " pages)");
        s.page = static_cast<int>(pageNo);

        // The && chain stops at the first fault. Rect and size are required; the rest keep
        // SpriteInfo's defaults, side by side: a pivot with only x still has y = 0.5.
        bool ok = Number(e, "rect", "x", &s.rectPx.x, true, where, &faults) &&
                  Number(e, "rect", "y", &s.rectPx.y, true, where, &faults) &&
                  Number(e, "rect", "w", &s.rectPx.w, true, where, &faults) &&
                  Number(e, "rect", "h", &s.rectPx.h, true, where, &faults) &&
                  Number(e, "size", "w", &s.size.x, true, where, &faults) &&
                  Number(e, "size", "h", &s.size.y, true, where, &faults) &&
                  Number(e, "pivot", "x", &s.pivot.x, false, where, &faults) &&
                  Number(e, "pivot", "y", &s.pivot.y, false, where, &faults) &&
                  Number(e, "offset", "x", &s.offset.x, false, where, &faults) &&
                  Number(e, "offset", "y", &s.offset.y, false, where, &faults) &&
                  Number(e, "border", "l", &s.border.l, false, where, &faults) &&
                  Number(e, "border", "b", &s.border.b, false, where, &faults) &&
                  Number(e, "border", "r", &s.border.r, false, where, &faults) &&
                  Number(e, "border", "t", &s.border.t, false, where, &faults);
        if (!ok) return fail("", "");
        // An index without trimmedSize maps the page pixels back to canvas units by the scale.
        s.trimmedSize = {s.rectPx.w / index.scale_, s.rectPx.h / index.scale_};
        // Runs after the fallback is in place, so it overwrites only the sides the index gives. At
        // scale 2, a rect 200 pixels wide falls back to a width of 100 canvas units.
        if (!Number(e, "trimmedSize", "w", &s.trimmedSize.x, false, where, &faults) ||
            !Number(e, "trimmedSize", "h", &s.trimmedSize.y, false, where, &faults))
            return fail("", "");

        if (s.rectPx.x < 0 || s.rectPx.y < 0 || s.rectPx.w <= 0 || s.rectPx.h <= 0)
            return fail(where, "rect must have x, y >= 0 and a positive size");
        if (s.size.x <= 0 || s.size.y <= 0) return fail(where, "size must be positive");
        if (s.trimmedSize.x < 0 || s.trimmedSize.y < 0)
            return fail(where, "trimmedSize must not be negative");
        // Without page sizes there is nothing to compare with, so the check is skipped. A rect
        // that ends exactly on the page edge passes.
        if (!index.pageSizes_.empty()) {
            Vec2 ps = index.pageSizes_[s.page];
            if (s.rectPx.xMax() > ps.x || s.rectPx.yMax() > ps.y)
                return fail(where, "rect reaches outside page " + std::to_string(s.page) + " (" +
                                       Fmt(ps.x) + "x" + Fmt(ps.y) + ")");
        }
        const SliceBorder& b = s.border;
        if (b.l < 0 || b.b < 0 || b.r < 0 || b.t < 0)
            return fail(where, "border must not be negative");
        // Both sides are in canvas units, so the full size is compared, not rectPx. Equality is
        // allowed: borders of 30 and 30 fit a sprite 60 wide, leaving no middle.
        if (b.l + b.r > s.size.x || b.b + b.t > s.size.y)
            return fail(where, "border is larger than the sprite");

        // The stored number is the position the sprite takes in the push_back below, so this has
        // to come first, while s.name has not yet been moved from. emplace refuses a name already
        // present, which is how duplicates are found.
        if (!index.byName_.emplace(s.name, index.sprites_.size()).second)
            return fail(where, "duplicate name");
        index.sprites_.push_back(std::move(s));
    }
    return index;
}

// NameHash and std::equal_to<> are transparent, so the lookup builds no temporary string. The
// result points into sprites_ and must not be used after that vector is gone.
const SpriteInfo* AtlasIndex::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &sprites_[it->second];
}

Vec2 AtlasIndex::PageSize(int page) const {
    // Covers both a page number out of range and an index without page sizes, where the vector is
    // empty.
    if (page < 0 || page >= static_cast<int>(pageSizes_.size())) return {};
    return pageSizes_[page];
}

uint64_t AtlasIndex::PageBytes() const {
    uint64_t total = 0;
    // Each side is widened before multiplying, so the product is formed in 64 bits. A 2048 x 2048
    // page adds 16777216 bytes.
    for (Vec2 s : pageSizes_) total += static_cast<uint64_t>(s.x) * static_cast<uint64_t>(s.y) * 4;
    return total;
}

}  // namespace ds
