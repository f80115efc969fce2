/*
 * Checks the map layout from both sides: the packaged file must hold what the game needs, and the
 * reader must refuse small layouts with one thing wrong. Layouts are read as JSON, go through
 * IslandMapLayout::parse, and the parsed result builds a board for a given rule set. The route is
 * a ring of cells, while plots are a separate list that points into it through route_index. Where
 * a plot points, the board cell becomes a property.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "common/FileIO.h"
#include "common/JsonRead.h"
#include "common/PackagedFiles.h"
#include "island/IslandMapLayout.h"

namespace {

using jz::IslandMapLayout;
using jz::json;

json packaged_layout() {
    const auto text = jz::read_file(jz::packaged_path("assets/kuloo_island/map_layout.json"));
    // If no text comes back or it cannot be parsed, the result is a null value. The parse in the
    // tests then refuses it, so a missing asset shows up as a failed assertion.
    return text ? jz::parse_json(*text).value_or(json()) : json();
}

TEST(IslandMapLayout, PackagedLayoutHoldsWhatEngineAndBoardNeed) {
    const json layout = packaged_layout();
    std::string error;
    ASSERT_TRUE(IslandMapLayout::parse(layout, &error)) << error;
    const json& route = layout["route"];
    const json& plots = layout["plots"];
    ASSERT_EQ(route.size(), 40u);
    ASSERT_EQ(plots.size(), 22u);
    std::set<std::string> kinds;
    for (size_t k = 0; k < route.size(); ++k) {
        // The stored index must equal the position in the array, because other data refers to
        // cells by number.
        EXPECT_EQ(route[k]["index"], k);
        EXPECT_EQ(route[k]["position"].size(), 3u);
        EXPECT_TRUE(route[k]["rotation_y"].is_number());
        EXPECT_EQ(route[k]["card_size"].size(), 2u);
        kinds.insert(route[k]["kind"].get<std::string>());
    }
    for (const char* kind : {"start", "item_shop", "coin", "gift", "chance", "dice"}) EXPECT_TRUE(kinds.count(kind)) << kind;
    // The board for rule set "all" puts a bank or a ferry on these cells. The file must not name
    // those kinds itself, or they would also reach boards of rule sets without them.
    for (int k : {12, 14, 26}) {
        EXPECT_NE(route[k]["kind"], "bank");
        EXPECT_NE(route[k]["kind"], "ferry");
    }
    EXPECT_EQ(route[1]["kind"], "item_shop");
    EXPECT_EQ(route[1]["position"], (json{-5.80645, 3.97, 30.84754}));
    // Compared without tolerance: the number must come through reading unchanged.
    EXPECT_EQ(route[1]["rotation_y"].get<double>(), 0.8932157117318895);
    EXPECT_EQ(route[1]["card_size"], (json{3.63, 3.8}));
    std::set<int> cells;
    std::map<std::string, int> families;
    for (size_t j = 0; j < plots.size(); ++j) {
        EXPECT_EQ(plots[j]["index"], j);
        const int at = plots[j]["route_index"];
        // insert reports false when the cell is already taken, so two plots on one cell fail here.
        EXPECT_TRUE(cells.insert(at).second) << at;
        // The start, the shop and the cells that can turn into a bank or ferry must stay free of
        // plots.
        EXPECT_FALSE(at == 0 || at == 1 || at == 12 || at == 14 || at == 26) << at;
        EXPECT_EQ(plots[j]["position"].size(), 3u);
        EXPECT_TRUE(plots[j]["rotation_y"].is_number());
        // The map creates a missing count as 0, so the first plot of a family brings it to 1.
        ++families[plots[j]["group"]];
    }
    ASSERT_EQ(families.size(), 8u);
    // Eight families of two or three plots that add up to 22 mean six of three and two of two.
    for (const auto& [family, count] : families) EXPECT_TRUE(count == 2 || count == 3) << family;
}

TEST(IslandMapLayout, BoardPerRuleSet) {
    const auto layout = IslandMapLayout::parse(packaged_layout());
    ASSERT_TRUE(layout);
    const json board = layout->board("p1");
    ASSERT_EQ(board.size(), 40u);
    EXPECT_EQ(board[0]["kind"], "start");
    EXPECT_EQ(board[0]["name"], "酷噜海岛");
    EXPECT_EQ(board[1]["kind"], "item_shop");
    EXPECT_EQ(board[1]["name"], "海风道具商店");
    int properties = 0, bays = 0;
    for (const json& cell : board) {
        // A new board belongs to nobody: an owner of -1 marks a free cell, and level and mortgage
        // start at 0.
        EXPECT_EQ(cell["owner"], -1);
        EXPECT_EQ(cell["level"], 0);
        EXPECT_EQ(cell["mortgage"], 0);
        // Cells that are no property still carry the property fields, with neutral values, so code
        // can read them without asking for the kind first.
        if (cell["kind"] != "property") {
            EXPECT_EQ(cell["price"], 0);
            EXPECT_EQ(cell["baseRent"], 0);
            EXPECT_EQ(cell["group"], "");
            EXPECT_EQ(cell["plotIndex"], -1);
            continue;
        }
        ++properties;
        const int k = IslandMapLayout::family_index(cell["group"].get<std::string>());
        // Price and rent rise with the place of the family in the family order. For k = 2 the
        // price is 160 + 70 = 230 and the base rent 30 + 12 = 42.
        EXPECT_EQ(cell["price"], 160 + 35 * k);
        EXPECT_EQ(cell["baseRent"], 30 + 6 * k);
        EXPECT_GE(cell["plotIndex"], 0);
        // Plots of a family are numbered from 1 in route order. The counter moves on bay cells
        // alone, so it ends at the size of that family.
        if (cell["group"] == "bay_house") EXPECT_EQ(cell["name"], "珊瑚湾 " + std::to_string(++bays));
    }
    EXPECT_EQ(properties, 22);
    EXPECT_EQ(bays, 3);
    const json all = layout->board("all");
    EXPECT_EQ(all[12]["kind"], "bank");
    EXPECT_EQ(all[12]["name"], "海岛银行");
    EXPECT_EQ(all[14]["kind"], "ferry");
    EXPECT_EQ(all[26]["name"], "环岛码头");
    // Compares whole boards: p3 changes nothing on the board that p1 uses.
    EXPECT_EQ(layout->board("p3"), board);
    EXPECT_EQ(IslandMapLayout::special_name("lookout"), "海风步道");
}

// Four coin cells and one plot on cell 2 are enough for the reader to accept, so the counts 40 and
// 22 are not among its conditions.
json small_layout() {
    json route = json::array();
    for (int k = 0; k < 4; ++k)
        route.push_back({{"index", k}, {"kind", "coin"}, {"position", {0, 0, k}}, {"rotation_y", 0}, {"card_size", {1, 1}}});
    json plots = json::array({{{"index", 0}, {"route_index", 2}, {"group", "lake_house"},
                               {"position", {1, 0, 0}}, {"rotation_y", 0.5}}});
    return {{"route", route}, {"plots", plots}};
}

TEST(IslandMapLayout, ReaderRefusesWhatCannotBePlayed) {
    // The unedited layout has to pass first. Otherwise the refusals below could come from a fault
    // all cases share.
    ASSERT_TRUE(IslandMapLayout::parse(small_layout()));
    EXPECT_EQ(IslandMapLayout::parse(small_layout())->board("p1")[2]["name"], "蓝湖小筑 1");
    struct Case {
        const char* what;
        json layout;
    };
    // Replaces one value, named by a JSON pointer such as /route/2/index, in a fresh small layout,
    // so cases do not affect one another.
    auto edit = [](const char* pointer, json value) {
        json layout = small_layout();
        layout[json::json_pointer(pointer)] = std::move(value);
        return layout;
    };
    // The second plot has the correct index 1 and a known family. Sharing cell 2 with the first
    // plot is its one fault.
    json second = small_layout();
    second["plots"].push_back({{"index", 1}, {"route_index", 2}, {"group", "bay_house"}, {"position", {0, 0, 0}},
                               {"rotation_y", 0}});
    const Case cases[] = {
        {"no object", json::array()},
        {"route not an array", edit("/route", json::object())},
        {"plots not an array", edit("/plots", "none")},
        {"route index", edit("/route/2/index", 3)},
        {"plot index", edit("/plots/0/index", 1)},
        {"family", edit("/plots/0/group", "castle")},
        {"family not a text", edit("/plots/0/group", 3)},
        {"two plots on a cell", second},
        {"route index off the route", edit("/plots/0/route_index", 4)},
        {"route index fraction", edit("/plots/0/route_index", 1.5)},
        {"position", edit("/route/1/position", json{0, 0})},
        {"position text", edit("/plots/0/position", json{0, "0", 0})},
        {"rotation", edit("/route/0/rotation_y", "0")},
        {"plot rotation", edit("/plots/0/rotation_y", nullptr)},
        {"card size", edit("/route/3/card_size", json{1})},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(IslandMapLayout::parse(c.layout, &error)) << c.what;
        // A refusal must also give a reason through the error argument.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
