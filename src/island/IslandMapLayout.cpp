/*
 * Reads a map's route and plots from JSON, refuses anything malformed, and builds the starting
 * board from the result. `packaged` finds and reads the file and hands it to `parse`, which stores
 * the two lists only after every entry has passed. `board` reads them without further checks, so a
 * field it comes to depend on should be checked in `parse` as well.
 */
#include "island/IslandMapLayout.h"

#include <cmath>
#include <map>
#include <vector>

#include "common/FileIO.h"
#include "common/JsonRead.h"
#include "common/PackagedFiles.h"
#include "island/IslandOptions.h"

namespace jz {

namespace {

bool finite_number(const json& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// True when `key` holds a list of exactly `count` finite numbers; a missing key or another type
// gives false.
bool numbers(const json& record, std::string_view key, size_t count) {
    const json* value = field(record, key);
    if (!value || !value->is_array() || value->size() != count) return false;
    for (const json& n : *value)
        if (!finite_number(n)) return false;
    return true;
}

bool placed(const json& entry) {
    const json* rotation = field(entry, "rotation_y");
    return numbers(entry, "position", 3) && rotation && finite_number(*rotation);
}

// Always returns false. The caller may pass null when it does not want the reason.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

// Stops at the first problem and names the entry in the error, as in "plot 4: unknown family". On
// success `error` is left as it was.
std::optional<IslandMapLayout> IslandMapLayout::parse(const json& layout, std::string* error) {
    auto refuse = [&](std::string text) {
        fail(error, std::move(text));
        return std::optional<IslandMapLayout>();
    };
    if (!layout.is_object()) return refuse("the layout is not an object");
    const json* route = field(layout, "route");
    const json* plots = field(layout, "plots");
    if (!route || !route->is_array() || route->empty()) return refuse("\"route\" is not a list of cells");
    if (!plots || !plots->is_array()) return refuse("\"plots\" is not a list");
    for (size_t k = 0; k < route->size(); ++k) {
        const json& cell = (*route)[k];
        const std::string at = "route " + std::to_string(k);
        const json* index = field(cell, "index");
        // The allowed range is the single number k, so the list must be in order without gaps, and
        // a position in it can serve as the cell's index.
        if (!index || !integer(*index, int64_t(k), int64_t(k))) return refuse(at + ": \"index\" differs from its position");
        if (!placed(cell) || !numbers(cell, "card_size", 2)) return refuse(at + ": bad position, rotation or card size");
    }
    std::vector<bool> taken(route->size(), false);
    for (size_t j = 0; j < plots->size(); ++j) {
        const json& plot = (*plots)[j];
        const std::string at = "plot " + std::to_string(j);
        const json* index = field(plot, "index");
        if (!index || !integer(*index, int64_t(j), int64_t(j))) return refuse(at + ": \"index\" differs from its position");
        // `board` uses the family's number as an array index, so an unknown family, which gives
        // -1, must not get through.
        if (!has_string(plot, "group") || family_index(read_string(plot, "group")) < 0) return refuse(at + ": unknown family");
        const json* cell = field(plot, "route_index");
        // For a route of 40 cells the allowed values are 0 to 39.
        auto route_index = cell ? whole_number(*cell, 0, int64_t(route->size()) - 1) : std::nullopt;
        if (!route_index) return refuse(at + ": \"route_index\" is off the route");
        // Two plots on one cell would overwrite each other in the map that `board` builds by route
        // index.
        if (taken[size_t(*route_index)]) return refuse(at + ": a second plot on one cell");
        taken[size_t(*route_index)] = true;
        if (!placed(plot)) return refuse(at + ": bad position or rotation");
    }
    IslandMapLayout out;
    out._route = *route;
    out._plots = *plots;
    return out;
}

std::optional<IslandMapLayout> IslandMapLayout::packaged(std::string_view map_id, std::string* error) {
    const std::string relative = read_string(IslandOptions::map_definition(map_id), "layoutPath");
    // A map without a layout path skips the file lookup and fails just below.
    const std::string path = relative.empty() ? "" : packaged_path(relative);
    if (path.empty()) {
        fail(error, "no layout file for the map");
        return std::nullopt;
    }
    const auto text = read_file(path);
    const auto layout = text ? parse_json(*text) : std::nullopt;
    if (!layout) {
        fail(error, "the layout file cannot be read");
        return std::nullopt;
    }
    return parse(*layout, error);
}

// Returns one record per route cell, all unowned, at level 0 and unmortgaged. The family number
// sets both price and base rent.
json IslandMapLayout::board(std::string_view ruleset) const {
    const bool services = ruleset == "p2" || ruleset == "all";
    std::map<int64_t, const json*> plot_at;
    // The pointers refer to entries of `_plots`, which this const method does not change.
    for (const json& plot : _plots) plot_at[plot["route_index"].get<int64_t>()] = &plot;
    std::array<int, FAMILIES.size()> numbered{};
    json cells = json::array();
    for (size_t i = 0; i < _route.size(); ++i) {
        std::string kind = read_string(_route[i], "kind");
        // Under these two rulesets the fixed bank and ferry cells replace the kind from the
        // layout. A plot on such a cell still wins, because the property branch below sets the
        // kind again.
        if (services && int(i) == BANK_CELL) kind = "bank";
        if (services && (int(i) == FERRY_CELLS[0] || int(i) == FERRY_CELLS[1])) kind = "ferry";
        json cell{{"index", i},     {"kind", kind},      {"name", ""},   {"owner", -1}, {"level", 0},
                  {"plotIndex", -1}, {"price", 0},       {"baseRent", 0}, {"group", ""}, {"mortgage", 0}};
        if (auto it = plot_at.find(int64_t(i)); it != plot_at.end()) {
            const json& plot = *it->second;
            const int k = family_index(read_string(plot, "group"));
            cell["kind"] = "property";
            cell["plotIndex"] = plot["index"].get<int64_t>();
            cell["group"] = std::string(FAMILIES[size_t(k)].id);
            // Each family has its own counter, raised in route order, so its plots are named 1, 2,
            // 3 along the route whatever their order in "plots".
            cell["name"] = std::string(FAMILIES[size_t(k)].name) + " " + std::to_string(++numbered[size_t(k)]);
            // The family with number 2 costs 160 + 70 = 230 and has a base rent of 30 + 12 = 42.
            cell["price"] = 160 + 35 * k;
            cell["baseRent"] = 30 + 6 * k;
        } else {
            cell["name"] = std::string(special_name(kind));
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The number is the position in `FAMILIES`, so reordering that list changes prices and rents on
// the board.
int IslandMapLayout::family_index(std::string_view id) {
    for (size_t k = 0; k < FAMILIES.size(); ++k)
        if (FAMILIES[k].id == id) return int(k);
    return -1;
}

std::string_view IslandMapLayout::special_name(std::string_view kind) {
    static const std::map<std::string_view, std::string_view> NAMES{
        {"bank", "海岛银行"},      {"ferry", "环岛码头"}, {"start", "酷噜海岛"}, {"coin", "潮汐金币"},
        {"item_shop", "海风道具商店"}, {"gift", "海岛礼物"}, {"chance", "漂流瓶"},   {"dice", "幸运浪花"}};
    auto it = NAMES.find(kind);
    // A kind without an entry, including an empty one, gets the general path name, so no special
    // cell is left nameless.
    return it == NAMES.end() ? std::string_view("海风步道") : it->second;
}

}  // namespace jz
