// UTF-8 helpers for typed and pasted text. Everything here treats a string as a sequence of code
// points; invalid sequences (stray continuation bytes, overlong forms, surrogates, values past
// U+10FFFF, truncated tails) are never passed on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ds::utf8 {

// Length in bytes of the valid code point starting at `s[i]`, or 0 when the bytes there are not
// one. `cp` (optional) receives the decoded value.
size_t DecodeAt(std::string_view s, size_t i, uint32_t* cp = nullptr);
// `s` with every invalid sequence dropped (a valid string comes back unchanged). O(n).
std::string Sanitize(std::string_view s);
bool IsValid(std::string_view s);
// Code points in a valid string. O(n).
size_t Length(std::string_view s);
// Byte offset of the code point at index `n` (the size when n >= Length). O(n).
size_t OffsetOf(std::string_view s, size_t n);
// Byte offset where the code point ending at byte `i` starts (0 stays 0). Valid strings only.
size_t PrevStart(std::string_view s, size_t i);
// Byte offset just past the code point starting at byte `i` (size stays size).
size_t NextStart(std::string_view s, size_t i);
// The first `n` code points of a valid string.
std::string_view Prefix(std::string_view s, size_t n);

}  // namespace ds::utf8
