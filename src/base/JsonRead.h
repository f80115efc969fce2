#pragma once
// Typed reading of untrusted records: nothing here throws, whatever the value holds.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

// The value under `key`, or nullptr when `record` is not an object or lacks the key.
const json* field(const json& record, std::string_view key);

bool has_string(const json& record, std::string_view key);
// Every key of `record` is one of `allowed` (true for a record that is no object).
bool only_keys(const json& record, std::initializer_list<std::string_view> allowed);
std::string read_string(const json& record, std::string_view key, std::string_view fallback = "");
// The same without a copy (empty when missing), valid while the record keeps the value.
std::string_view read_text(const json& record, std::string_view key);
bool read_bool(const json& record, std::string_view key, bool fallback = false);
// The object under `key`, else an empty object.
json read_record(const json& record, std::string_view key);
// The array under `key`, else an empty array.
json read_list(const json& record, std::string_view key);
// A number under `key` (integer or real), else `fallback`.
double read_number(const json& record, std::string_view key, double fallback = 0.0);

// True when `value` is a whole number (an integer, or a finite real without fraction)
// from `low` to `high` inclusive.
bool integer(const json& value, int64_t low, int64_t high);
// The whole number that `integer` accepts, else nothing.
std::optional<int64_t> whole_number(const json& value, int64_t low, int64_t high);
std::optional<int64_t> read_whole(const json& record, std::string_view key, int64_t low, int64_t high);

// JSON text for the wire or a file; invalid UTF-8 in strings is replaced, never thrown on.
std::string dump(const json& value, int indent = -1);
// The same text as `dump`, appended to `out`: quicker for records of plain names and whole numbers.
void dump_append(std::string& out, const json& value);
// Pieces of text that `dump` would write, for writers that serialise without building a record:
// a string (escaped and repaired as `dump` does), a whole number, a truth value, and `"key":`
// after a comma unless `out` ends an opening brace (`key` is written as it is: a plain name).
void append_json_string(std::string& out, std::string_view text);
void append_integer(std::string& out, int64_t value);
void append_bool(std::string& out, bool value);
void append_key(std::string& out, std::string_view key);
// `items` as a list, each written by `write(item)`.
template <class Items, class Write>
void append_list(std::string& out, const Items& items, Write&& write) {
    out += '[';
    bool first = true;
    for (const auto& item : items) {
        if (!first) out += ',';
        first = false;
        write(item);
    }
    out += ']';
}
// A member that `dump_append_edited` writes in place of the record's own: `key` a plain name,
// `text` its value as serialised text, or empty to leave the key out.
struct MemberText {
    std::string_view key;
    std::string_view text;
};
// `record` (an object) as `dump_append` writes it after putting in or erasing `members`, which
// are sorted by key, without copying the record.
void dump_append_edited(std::string& out, const json& record, std::span<const MemberText> members);
// The same for records whose key order is part of a file format.
std::string dump_ordered(const nlohmann::ordered_json& value, int indent = -1);

// Parses JSON without exceptions; nothing for invalid text or nesting deeper than `max_depth`.
std::optional<json> parse_json(std::string_view text, int max_depth = 64);

}  // namespace jz
