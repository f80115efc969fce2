#pragma once
// The island map's four facilities (the item shop on cell 1, the bank on 12, the ferry piers on
// 14 and 26), placed by the packaged placements file: their models, tap boxes on collision layer
// 2, two-line captions, and the raised route cards of the shop always and of the bank and piers
// under the rule sets with services. Everything lives in nodes under the map model, in the layer
// "IslandFacilities", and goes with the model.
#include <QString>
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "SceneNode.h"

namespace jz {

struct IslandFacilityEntry {
    std::string_view id;
    std::string_view asset;
    int route_index;
    std::string_view name;
};

class IslandFacilities {
public:
    static constexpr std::array<IslandFacilityEntry, 4> ENTRIES{{{"item_shop", "item_shop", 1, "海风商店"},
                                                                 {"bank", "bank", 12, "金贝银行"},
                                                                 {"ferry_west", "ferry", 14, "西码头"},
                                                                 {"ferry_east", "ferry", 26, "东码头"}}};
    static constexpr std::uint32_t HIT_LAYER = 2;
    static constexpr std::size_t MAX_FILE_CHARS = 8192;
    static constexpr const char* PLACEMENTS = "assets/island_facilities/placements.json";
    static constexpr const char* LAYOUT = "assets/kuloo_island/map_layout.json";

    // The packaged placements when every rule holds, else [].
    static nlohmann::json definitions();
    // The placements of a file's text when every rule holds, in the file's order, else [].
    static nlohmann::json parse(std::string_view text);

    // The layer, made once per map model; null for another map or refused placements.
    static SceneNode* attach(SceneNode& map_root, std::string_view map_id);
    static SceneNode* attach(SceneNode& map_root, std::string_view map_id, const nlohmann::json& placements);
    // Switches the bank and the piers between planned and active (`p2`: rule set "p2" or "all").
    static void apply_ruleset(SceneNode& map_root, bool p2);
    static void apply_ruleset(SceneNode& map_root, bool p2, const nlohmann::json& layout);
    // Renders every caption again in the current language; the board calls it on a language change.
    static void refresh_language(SceneNode& map_root);

    // A caption's two lines, translated.
    static QString caption_text(std::string_view facility_id, bool p2);
};

}  // namespace jz
