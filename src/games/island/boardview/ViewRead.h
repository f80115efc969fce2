#pragma once
// Borrowed reads of a view's lists and records: the board reads them every frame, so it looks
// at the view's own values rather than copying them as the general readers do.
#include <string_view>

#include <nlohmann/json.hpp>

#include "JsonRead.h"

namespace jz {

// The array under `key`, else an empty array.
inline const json& view_list(const json& record, std::string_view key) {
    static const json none = json::array();
    const json* v = field(record, key);
    return v && v->is_array() ? *v : none;
}

// The object under `key`, else an empty object.
inline const json& view_record(const json& record, std::string_view key) {
    static const json none = json::object();
    const json* v = field(record, key);
    return v && v->is_object() ? *v : none;
}

}  // namespace jz
