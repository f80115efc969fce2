#pragma once
// Text lengths count Unicode code points, never bytes or UTF-16 units.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace jz {

// Code points in UTF-8 text (each byte that does not continue a sequence counts one).
size_t cp_length(std::string_view text);
// The first `count` code points; never splits a character.
std::string cp_left(std::string_view text, size_t count);
bool valid_utf8(std::string_view text);
// The text with every invalid byte sequence replaced by U+FFFD.
std::string repair_utf8(std::string_view text);
// Decodes (repairing as above) into code points, and encodes back.
std::u32string to_code_points(std::string_view text);
std::string from_code_points(std::u32string_view points);
void append_utf8(std::string& out, char32_t point);
// `text` with its ASCII letters in upper case (message types from action names).
std::string ascii_upper(std::string text);

}  // namespace jz
