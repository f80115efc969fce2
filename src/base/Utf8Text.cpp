/*
 * Checks, counts, cuts and repairs UTF-8 text and converts it to and from code points. One strict
 * decoder serves both the validity check and the conversion to code points; repair runs the check
 * first and makes the round trip through code points only when it fails. Counting and cutting do
 * not decode: they look only for bytes that start a character, so on malformed text their count
 * can differ from the number of code points the decoder yields.
 */
#include "Utf8Text.h"

namespace jz {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at `i`; returns its byte length, or 0 when the sequence is invalid.
size_t decode_one(std::string_view s, size_t i, char32_t& out) {
    // Plain char may be signed, so without the cast a lead byte such as 0xE4 would compare as
    // negative and pass for ASCII.
    auto c = static_cast<unsigned char>(s[i]);
    size_t len;
    char32_t cp;
    if (c < 0x80) { out = c; return 1; }
    // 0xC0 and 0xC1 could only start overlong forms and anything above 0xF4 would pass 0x10FFFF,
    // so neither counts as a lead byte; a stray continuation byte is refused too.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    // Must come before the loop, which reads up to s[i + len - 1]; a sequence cut off by the end
    // of the text is invalid.
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if (!is_continuation(cc)) return 0;
        // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Refuses longer forms of smaller values (E0 80 80 would give 0) and values past the Unicode
    // range (F4 90 80 80 gives 0x110000). Two-byte forms need no test, since their lead starts at
    // 0xC2.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    out = cp;
    return len;
}

}  // namespace

size_t cp_length(std::string_view text) {
    size_t n = 0;
    for (char c : text) n += !is_continuation(static_cast<unsigned char>(c));
    return n;
}

std::string cp_left(std::string_view text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // `seen` rises only on bytes that start a character, and the cut falls just before the one
        // after the last wanted. For a one-byte, a three-byte and a one-byte character with count
        // 2, starts are at 0, 1 and 4, so four bytes are kept.
        if (!is_continuation(static_cast<unsigned char>(text[i])) && seen++ == count)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

bool valid_utf8(std::string_view text) {
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t len = decode_one(text, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::u32string to_code_points(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    char32_t cp;
    for (size_t i = 0; i < text.size();) {
        size_t len = decode_one(text, i, cp);
        // Skipping a single byte lets decoding pick up again at the next good lead byte; a
        // three-byte character missing its last byte gives two replacements.
        if (len == 0) { out.push_back(REPLACEMENT); ++i; }
        else { out.push_back(cp); i += len; }
    }
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) out.push_back(static_cast<char>(cp));
    else if (cp < 0x800) {
        // The lead byte takes the high bits and each later byte six more: U+00E9 becomes C3 A9.
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string from_code_points(std::u32string_view points) {
    std::string out;
    out.reserve(points.size());
    for (char32_t cp : points) append_utf8(out, cp);
    return out;
}

std::string repair_utf8(std::string_view text) {
    return valid_utf8(text) ? std::string(text) : from_code_points(to_code_points(text));
}

std::string ascii_upper(std::string text) {
    for (char& c : text) {
        // Bytes of multi-byte characters lie outside 'a' to 'z' whether char is signed or not, so
        // they pass through untouched.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

}  // namespace jz
