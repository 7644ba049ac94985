/*
 * Reads the size and sprite metadata from an SVG's root start tag with a small scanner written for
 * just that tag. It finds the root, collects the tag's attributes as raw strings, then turns the
 * ones it knows into numbers and checks them. The size has to be settled before data-border is
 * handled, because the border is measured against it. The output is reset first and filled step by
 * step, so after a failure it may hold some values but not the rest.
 */
#include "SvgHeader.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <map>
#include <vector>

namespace ds::atlas {
namespace {

// Splits "1 2, 3" into numbers; false when any token is not a number.
bool ParseNumbers(std::string_view s, std::vector<float>* out) {
    // Cleared first because ReadSvgHeader reuses one vector for the viewBox, the pivot and the
    // border.
    out->clear();
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
        if (i >= s.size()) break;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])) && s[j] != ',') ++j;
        float v = 0;
        auto token = s.substr(i, j - i);
        auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
        // The whole token has to be consumed: for "12px" from_chars stops at the 'p' and the list
        // is refused.
        if (ec != std::errc() || ptr != token.data() + token.size()) return false;
        out->push_back(v);
        i = j;
    }
    // Empty text also ends here with no numbers, so callers have to check the count as well.
    return true;
}

// A length in user units: a plain number or one ending in "px". Anything else (%, mm, em) is
// treated as absent so the viewBox decides.
bool ParseLength(std::string_view s, float* out) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    // A bare "px" keeps its letters and fails as a number below; "24px" becomes "24".
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    float v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // A zero or negative length counts as absent, and *out is left as it was.
    if (ec != std::errc() || ptr != s.data() + s.size() || v <= 0) return false;
    *out = v;
    return true;
}

// Finds the first element start tag named "svg" (optionally prefixed, e.g. "svg:svg"), skipping
// the XML declaration, comments, processing instructions and a DOCTYPE.
size_t FindRoot(std::string_view text) {
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        // Comments are matched before the general "<!" case because they may contain '>', which
        // would end that skip too early.
        if (text.compare(i, 4, "<!--") == 0) {
            size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 3;
            continue;
        }
        if (i + 1 < text.size() && (text[i + 1] == '?' || text[i + 1] == '!')) {
            size_t end = text.find('>', i);
            if (end == std::string_view::npos) return std::string_view::npos;
            i = end + 1;
            continue;
        }
        // The first other '<' is returned whatever element it opens; ReadSvgHeader checks the name
        // and reports a wrong root.
        return i;
    }
    return std::string_view::npos;
}

}  // namespace

bool ReadSvgHeader(std::string_view text, SvgHeader* out, std::string* error) {
    *out = SvgHeader{};
    size_t start = FindRoot(text);
    if (start == std::string_view::npos) {
        *error = "no root element";
        return false;
    }
    size_t i = start + 1;
    size_t nameEnd = i;
    while (nameEnd < text.size() && !std::isspace(static_cast<unsigned char>(text[nameEnd])) &&
           text[nameEnd] != '>' && text[nameEnd] != '/')
        ++nameEnd;
    std::string_view name = text.substr(i, nameEnd - i);
    // The length test comes first because size() - 4 would wrap around on a shorter name.
    if (name != "svg" && (name.size() < 4 || name.substr(name.size() - 4) != ":svg")) {
        *error = "root element is <" + std::string(name) + ">, not <svg>";
        return false;
    }

    std::map<std::string, std::string, std::less<>> attrs;
    i = nameEnd;
    while (true) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) {
            *error = "unterminated <svg> tag";
            return false;
        }
        if (text[i] == '>' || text[i] == '/') break;
        size_t keyStart = i;
        while (i < text.size() && text[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>')
            ++i;
        std::string key(text.substr(keyStart, i - keyStart));
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || text[i] != '=') {
            *error = "attribute '" + key + "' has no value";
            return false;
        }
        ++i;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) {
            *error = "attribute '" + key + "' is not quoted";
            return false;
        }
        char quote = text[i++];
        // The value runs to the same quote character that opened it, so the other kind may appear
        // inside.
        size_t valueEnd = text.find(quote, i);
        if (valueEnd == std::string_view::npos) {
            *error = "attribute '" + key + "' is not closed";
            return false;
        }
        // A repeated attribute keeps its last value.
        attrs[key] = std::string(text.substr(i, valueEnd - i));
        i = valueEnd + 1;
    }

    std::vector<float> nums;
    float w = 0, h = 0;
    // count() is asked first so that operator[] doesn't add an empty entry for a missing
    // attribute.
    bool hasW = attrs.count("width") && ParseLength(attrs["width"], &w);
    bool hasH = attrs.count("height") && ParseLength(attrs["height"], &h);
    if (auto it = attrs.find("viewBox"); it != attrs.end()) {
        if (!ParseNumbers(it->second, &nums) || nums.size() != 4 || nums[2] <= 0 || nums[3] <= 0) {
            *error = "viewBox \"" + it->second + "\" is not four numbers with a positive size";
            return false;
        }
        // A root with only one of width/height keeps the viewBox's aspect, as renderers do.
        if (!hasW && !hasH) {
            w = nums[2];
            h = nums[3];
        } else if (!hasW) {
            // For example, height 50 with viewBox "0 0 200 100" gives a width of 50 * 200 / 100 =
            // 100.
            w = h * nums[2] / nums[3];
        } else if (!hasH) {
            h = w * nums[3] / nums[2];
        }
        hasW = hasH = true;
    }
    // One length without a viewBox isn't enough: both fields stay 0 and HasSize() is false.
    if (hasW && hasH) {
        out->width = w;
        out->height = h;
    }

    if (auto it = attrs.find("data-pivot"); it != attrs.end()) {
        if (!ParseNumbers(it->second, &nums) || nums.size() != 2) {
            *error = "data-pivot \"" + it->second + "\" is not two numbers \"x y\"";
            return false;
        }
        out->pivotX = nums[0];
        out->pivotY = nums[1];
    }
    if (auto it = attrs.find("data-border"); it != attrs.end()) {
        if (!ParseNumbers(it->second, &nums) || (nums.size() != 1 && nums.size() != 4)) {
            *error = "data-border \"" + it->second + "\" is not \"all\" or \"l b r t\"";
            return false;
        }
        for (int k = 0; k < 4; ++k) {
            // A single number sets all four sides.
            out->border[k] = nums.size() == 1 ? nums[0] : nums[k];
            if (out->border[k] < 0) {
                *error = "data-border \"" + it->second + "\" has a negative side";
                return false;
            }
        }
        // Opposite sides may meet but not overlap: at width 100, left 60 and right 40 pass, while
        // 60 and 41 fail. Without a known size the test is skipped.
        if (out->HasSize() && (out->border[0] + out->border[2] > out->width ||
                               out->border[1] + out->border[3] > out->height)) {
            *error = "data-border \"" + it->second + "\" is larger than the picture";
            return false;
        }
    }
    return true;
}

}  // namespace ds::atlas
