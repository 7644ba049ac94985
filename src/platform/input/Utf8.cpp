/*
 * Decodes UTF-8 and moves through it by code point. DecodeAt does the strict checking, and
 * Sanitize and IsValid walk a string by the lengths it returns. Length, OffsetOf, PrevStart and
 * NextStart only look for continuation bytes (10xxxxxx), so their results match real code points
 * only in text that is already valid.
 */
#include "platform/input/Utf8.h"

namespace ds::utf8 {

size_t DecodeAt(std::string_view s, size_t i, uint32_t* out) {
    if (i >= s.size()) return 0;
    auto b = [&](size_t k) { return static_cast<uint8_t>(s[i + k]); };
    uint8_t c = b(0);
    size_t len;
    uint32_t cp, min;
    if (c < 0x80) {
        if (out) *out = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused here, before b(k) could read past it.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // min catches overlong forms: C0 AF decodes to 0x2F, below 0x80, and is refused. Surrogates
    // and values past U+10FFFF fit the bit patterns too, so they need their own test.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (out) *out = cp;
    return len;
}

std::string Sanitize(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = DecodeAt(s, i);
        if (n == 0) {
            ++i;  // skip one byte and try to resynchronise on the next
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

bool IsValid(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t n = DecodeAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

size_t Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

size_t OffsetOf(std::string_view s, size_t n) {
    size_t i = 0;
    // Stops at the end of the text, so with a large n Prefix returns all of it.
    while (n > 0 && i < s.size()) {
        i = NextStart(s, i);
        --n;
    }
    return i;
}

size_t PrevStart(std::string_view s, size_t i) {
    if (i > s.size()) i = s.size();
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

size_t NextStart(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::string_view Prefix(std::string_view s, size_t n) {
    return s.substr(0, OffsetOf(s, n));
}

}  // namespace ds::utf8
