/*
 * Reads values out of JSON records without trusting their shape, and writes JSON text by appending
 * to a string. The readers go through field() and fall back when a key is missing or holds another
 * type; whole_number() holds the range rules shared by the integer readers. On the writing side
 * dump_append() walks a value recursively and hands anything it has no quick path for to dump(),
 * the library's serialiser. parse_json() measures nesting before it parses, which also bounds that
 * recursion for parsed values.
 */
#include "JsonRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "Utf8Text.h"

namespace jz {

// The pointer leads into the record itself, so it holds only while the record keeps that member.
const json* field(const json& record, std::string_view key) {
    if (!record.is_object()) return nullptr;
    auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

bool has_string(const json& record, std::string_view key) {
    const json* v = field(record, key);
    return v && v->is_string();
}

// An allowed key may be absent, and an empty object passes; a caller that needs a key must look
// for it separately.
bool only_keys(const json& record, std::initializer_list<std::string_view> allowed) {
    if (!record.is_object()) return true;
    for (const auto& [key, _] : record.items()) {
        if (std::find(allowed.begin(), allowed.end(), std::string_view(key)) == allowed.end()) return false;
    }
    return true;
}

std::string read_string(const json& record, std::string_view key, std::string_view fallback) {
    const json* v = field(record, key);
    return v && v->is_string() ? v->get_ref<const std::string&>() : std::string(fallback);
}

std::string_view read_text(const json& record, std::string_view key) {
    const json* v = field(record, key);
    return v && v->is_string() ? std::string_view(v->get_ref<const std::string&>()) : std::string_view();
}

bool read_bool(const json& record, std::string_view key, bool fallback) {
    const json* v = field(record, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

json read_record(const json& record, std::string_view key) {
    const json* v = field(record, key);
    return v && v->is_object() ? *v : json::object();
}

json read_list(const json& record, std::string_view key) {
    const json* v = field(record, key);
    return v && v->is_array() ? *v : json::array();
}

double read_number(const json& record, std::string_view key, double fallback) {
    const json* v = field(record, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

std::optional<int64_t> whole_number(const json& value, int64_t low, int64_t high) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            uint64_t u = value.get<uint64_t>();
            // A negative high has to be caught before the cast: -1 would become 2^64 - 1 and let
            // every unsigned value through.
            if (high < 0 || u > static_cast<uint64_t>(high)) return std::nullopt;
            int64_t i = static_cast<int64_t>(u);
            return i >= low ? std::optional<int64_t>(i) : std::nullopt;
        }
        int64_t i = value.get<int64_t>();
        return i >= low && i <= high ? std::optional<int64_t>(i) : std::nullopt;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Infinity and NaN are refused first; then 3.0 passes as 3, while 3.5 differs from its
        // floor and is refused.
        if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
        // 2^63 is the first double past int64_t (INT64_MAX itself rounds up to it): refuse it
        // and anything beyond before converting.
        constexpr double two_63 = 9223372036854775808.0;
        // The lower test is strict because -2^63 is exactly representable both as a double and as
        // int64_t.
        if (d >= two_63 || d < -two_63) return std::nullopt;
        const int64_t i = static_cast<int64_t>(d);
        return i >= low && i <= high ? std::optional<int64_t>(i) : std::nullopt;
    }
    return std::nullopt;
}

bool integer(const json& value, int64_t low, int64_t high) {
    return whole_number(value, low, high).has_value();
}

std::optional<int64_t> read_whole(const json& record, std::string_view key, int64_t low, int64_t high) {
    const json* v = field(record, key);
    return v ? whole_number(*v, low, high) : std::nullopt;
}

std::string dump(const json& value, int indent) {
    return value.dump(indent, ' ', false, json::error_handler_t::replace);
}

namespace {

// Whether `text` holds a control character, a quote or a backslash (`special`) or a byte of a
// multi-byte sequence (`wide`), eight bytes at a time: a byte's top bit is set in `x - ones * n`
// masked by `~x` only where some byte is below n (exact as a yes or no for n up to 0x80).
struct TextScan {
    bool special = false, wide = false;
};

TextScan scan_text(std::string_view text) {
    constexpr uint64_t ONES = 0x0101010101010101ULL, TOPS = 0x8080808080808080ULL;
    // For n = 0x20, the byte 0x1f borrows and becomes 0xff, so its top bit is set; 0x20 becomes 0
    // and stays clear. Masking with ~x leaves out bytes that had the top bit to begin with.
    auto below = [](uint64_t x, uint64_t n) { return (x - ONES * n) & ~x & TOPS; };
    TextScan scan;
    size_t at = 0;
    uint64_t special = 0, wide = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word;
        // Copying into a word avoids an unaligned read, since the text may start at any address.
        std::memcpy(&word, text.data() + at, 8);
        // The XOR turns a matching quote or backslash into zero, the only byte value below 1.
        special |= below(word, 0x20) | below(word ^ (ONES * '"'), 1) | below(word ^ (ONES * '\\'), 1);
        wide |= word & TOPS;
    }
    scan.special = special != 0;
    scan.wide = wide != 0;
    // The bytes left over after the last full word: a 13-byte text is one word and five single
    // bytes.
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        scan.special = scan.special || byte < 0x20 || byte == '"' || byte == '\\';
        scan.wide = scan.wide || byte >= 0x80;
    }
    return scan;
}

}  // namespace

// Well-formed UTF-8 without control characters, quotes or backslashes is written as it is; other
// text as the serialiser escapes (and, for invalid UTF-8, repairs) it.
void append_json_string(std::string& out, std::string_view text) {
    const TextScan scan = scan_text(text);
    // Only text with a multi-byte sequence needs the UTF-8 check, so plain ASCII is settled by the
    // scan alone.
    if (scan.special || (scan.wide && !valid_utf8(text))) {
        out += dump(json(text));
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

void append_integer(std::string& out, int64_t value) {
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room.
    char digits[24];
    // Pointer and length: the iterator-pair overload goes through a general replace.
    out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

void append_bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void append_key(std::string& out, std::string_view key) {
    // No serialised value ends in an opening brace, so the last character tells whether this is
    // the object's first member.
    if (!out.empty() && out.back() != '{') out += ',';
    out += '"';
    out += key;
    out += "\":";
}

// Merges two sorted sequences in one pass. With the record {"a":1,"c":3} and the members b = 2 and
// c = empty, a is copied, b is put in, and c is skipped on both sides, giving {"a":1,"b":2}.
// Members out of order or repeated could write a key twice.
void dump_append_edited(std::string& out, const json& record, std::span<const MemberText> members) {
    const auto& own = record.get_ref<const json::object_t&>();
    auto mine = own.begin();
    auto put = members.begin();
    out += '{';
    // Both lists are in the serialiser's key order: merged, a put member wins over the record's.
    while (mine != own.end() || put != members.end()) {
        const bool take_put = put != members.end() && (mine == own.end() || put->key <= std::string_view(mine->first));
        if (take_put) {
            // On equal keys the record's own member is passed over, whether the put member
            // replaces it or erases it.
            if (mine != own.end() && put->key == std::string_view(mine->first)) ++mine;
            if (!put->text.empty()) {
                append_key(out, put->key);
                out += put->text;
            }
            ++put;
        } else {
            // The comma is written here because append_key() does not escape, and a record's own
            // key may need it.
            if (out.back() != '{') out += ',';
            append_json_string(out, mine->first);
            out += ':';
            dump_append(out, mine->second);
            ++mine;
        }
    }
    out += '}';
}

// Objects are walked in their stored, sorted order, so the text has the same key order as dump().
void dump_append(std::string& out, const json& value) {
    char digits[24];
    switch (value.type()) {
        case json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.get_ref<const json::object_t&>()) {
                if (!first) out += ',';
                first = false;
                append_json_string(out, key);
                out += ':';
                dump_append(out, member);
            }
            out += '}';
            return;
        }
        case json::value_t::array: {
            out += '[';
            bool first = true;
            for (const json& item : value.get_ref<const json::array_t&>()) {
                if (!first) out += ',';
                first = false;
                dump_append(out, item);
            }
            out += ']';
            return;
        }
        case json::value_t::string:
            append_json_string(out, value.get_ref<const std::string&>());
            return;
        case json::value_t::number_integer:
            append_integer(out, value.get<int64_t>());
            return;
        case json::value_t::number_unsigned:
            out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, value.get<uint64_t>()).ptr - digits));
            return;
        case json::value_t::boolean:
            append_bool(out, value.get<bool>());
            return;
        case json::value_t::null:
            out += "null";
            return;
        default:
            break;
    }
    // Reals reach this point, so their digits are formatted by the library just as in dump().
    out += dump(value);
}

std::string dump_ordered(const nlohmann::ordered_json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

namespace {

// Deepest bracket nesting outside strings; stops counting once past `limit`.
int nesting_depth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool in_string = false, escaped = false;
    for (char c : text) {
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') in_string = true;
        else if (c == '[' || c == '{') {
            // Returns on the first bracket past the limit: "[[[" with a limit of 2 gives 3, which
            // the caller's comparison refuses.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

}  // namespace

std::optional<json> parse_json(std::string_view text, int max_depth) {
    if (nesting_depth(text, max_depth) > max_depth) return std::nullopt;
    // The last argument turns exceptions off; a syntax error then yields a discarded value, tested
    // below.
    json value = json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace jz
