#pragma once
// Small UTF-8 helpers for text that comes from outside (typed text, stored names).
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// The code point starting at `pos`, advancing `pos` past it. A malformed sequence (bad lead or
// continuation byte, overlong form, surrogate, beyond U+10FFFF) reads as U+FFFD and advances by
// one byte.
char32_t next(std::string_view text, std::size_t& pos);
bool valid(std::string_view text);
std::size_t length(std::string_view text);  // code points (malformed bytes count one each)
void append(std::string& out, char32_t codePoint);
// Only the well-formed code points of `text`, in order.
std::string sanitize(std::string_view text);
// Byte offset of the start of the last code point; 0 for empty text.
std::size_t lastCodePointStart(std::string_view text);
// Chinese, Japanese and Korean characters and full-width punctuation: lines may break around them.
bool isWide(char32_t codePoint);

}  // namespace engine::utf8
