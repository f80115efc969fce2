#pragma once
// Ageing the millisecond counts of a held game view, so that its timers count down between views.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

// A millisecond count less `age`, never below 0; other values unchanged.
json shortened(const json& value, int64_t age);
// A millisecond count plus `age`; absent counts as 0.
json lengthened(const json* value, int64_t age);
// `record[key]` shortened by `age`, when the record has the key.
void shorten(json& record, const char* key, int64_t age);
// The "version" of a view (0 when it has none).
double view_version(const json& view);

}  // namespace jz
