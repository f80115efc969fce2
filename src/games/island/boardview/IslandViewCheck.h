#pragma once
// The shape check every island screen relies on before it reads a view: each key the screens
// read has its type, and every number they index with lies in range for the map's layout.
// What the screens handle themselves (levels, unknown groups or items, characters they clamp)
// passes on to them.
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class IslandBoardLayout;

class IslandViewCheck {
public:
    static constexpr size_t MIN_PLAYERS = 2, MAX_PLAYERS = 6;
    static constexpr size_t MAX_EVENTS = 64, MAX_LOGS = 16, MAX_ITEMS = 4, MAX_PATH = 64;

    // True when the view may be shown; `why` (when given) names the first fault.
    static bool accepts(const json& view, const IslandBoardLayout& layout, std::string* why = nullptr);
};

}  // namespace jz
