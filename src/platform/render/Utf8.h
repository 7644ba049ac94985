// UTF-8 checks for text that comes from records, translations or the keyboard: every malformed
// byte sequence (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF,
// truncated sequences) becomes U+FFFD so nothing below ever sees invalid text. The decoding itself
// is the one of platform/input/Utf8.h, which drops malformed bytes instead (for typed text).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ds {

class Utf8 {
  public:
    static constexpr uint32_t kReplacement = 0xFFFD;
    // Decodes `s` into code points, appending to `out`; each malformed byte gives one U+FFFD.
    static void Decode(std::string_view s, std::vector<uint32_t>& out);
    // Appends the UTF-8 encoding of `cp` (values that are not scalar values become U+FFFD).
    static void Append(std::string& out, uint32_t cp);
    // `s` with every malformed sequence replaced by U+FFFD; returns `s` unchanged when valid.
    static std::string Sanitize(std::string_view s);
    // True when `s` is well-formed UTF-8.
    static bool IsValid(std::string_view s);
};

}  // namespace ds
