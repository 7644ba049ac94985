/*
 * Converts between UTF-8 bytes and code points and repairs malformed text. Sanitize copies valid
 * input as it is; otherwise it runs the bytes through Decode, which puts in the replacements, and
 * builds a new string with Append.
 */
#include "platform/render/Utf8.h"

#include "platform/input/Utf8.h"

namespace ds {
void Utf8::Decode(std::string_view s, std::vector<uint32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        uint32_t cp;
        size_t n = utf8::DecodeAt(s, i, &cp);
        // A length of 0 means no valid sequence starts here; stepping a single byte keeps the loop
        // moving and lets decoding resume at the next good lead byte.
        if (n == 0) {
            out.push_back(kReplacement);
            ++i;
        } else {
            out.push_back(cp);
            i += n;
        }
    }
}

void Utf8::Append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC, for example, becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool Utf8::IsValid(std::string_view s) { return utf8::IsValid(s); }

std::string Utf8::Sanitize(std::string_view s) {
    if (IsValid(s)) return std::string(s);
    std::vector<uint32_t> cps;
    Decode(s, cps);
    std::string out;
    // Only a starting size: a replaced byte grows from one byte to three.
    out.reserve(s.size() + 8);
    for (uint32_t cp : cps) Append(out, cp);
    return out;
}

}  // namespace ds
