#pragma once
// `CommandResult`, the answer of every command: {"ok": true} or {"ok": false, "error": code}.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

inline nlohmann::json command_ok() { return {{"ok", true}}; }

inline nlohmann::json command_error(std::string_view code) {
    return {{"ok", false}, {"error", std::string(code)}};
}

}  // namespace jz
