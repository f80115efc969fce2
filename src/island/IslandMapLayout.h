#pragma once
// The packaged map layout ("route" cells and building "plots") as the engine reads it, checked
// for what the engine and the 3D board need, and the board of cells built from it per rule set.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct IslandFamily {
    std::string_view id;
    std::string_view name;
};

class IslandMapLayout {
public:
    // In price order: family k costs 160 + 35k and rents 30 + 6k.
    static constexpr std::array<IslandFamily, 8> FAMILIES{{{"bay_house", "珊瑚湾"},
                                                           {"resort_estate", "假日海岸"},
                                                           {"forest_house", "薄荷森林"},
                                                           {"lake_house", "蓝湖小筑"},
                                                           {"finance_estate", "金贝街"},
                                                           {"hitech_estate", "灯塔科技"},
                                                           {"creative_office", "灵感工坊"},
                                                           {"seaside_commercial", "海风商街"}}};
    // The cells the bank and the ferry piers take over under "p2" and "all".
    static constexpr int BANK_CELL = 12;
    static constexpr int FERRY_CELLS[2] = {14, 26};

    // The layout when it passes every check; `error` (when given) names the first failure.
    static std::optional<IslandMapLayout> parse(const json& layout, std::string* error = nullptr);
    // The packaged layout of a map id from the map table, or nothing when unreadable.
    static std::optional<IslandMapLayout> packaged(std::string_view map_id, std::string* error = nullptr);

    // One cell record per route cell, in route order (see the board cell fields).
    json board(std::string_view ruleset) const;
    size_t size() const { return _route.size(); }

    // The family's order number, -1 for an unknown id.
    static int family_index(std::string_view id);
    // The shown name of a cell without a plot: "海风步道" for any kind not listed.
    static std::string_view special_name(std::string_view kind);

private:
    json _route;
    json _plots;
};

}  // namespace jz
