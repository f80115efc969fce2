/*
 * Puts IslandViewCheck::accepts through views it must take and views it must refuse. Handmade
 * views come from ViewBuilder, and each refusal case spoils one part of a copy of the same good
 * view, so a failure points at one rule. The last test feeds in views built from a simulated
 * match, which keeps the check from growing stricter than the game's own output. All of them are
 * judged against one shared board layout.
 */
#include "IslandViewCheck.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "IslandSimulation.h"
#include "ViewBuilder.h"
#include "IslandView.h"
#include "IslandMapScenery.h"
#include "IslandBoardLayout.h"

namespace jz {
namespace {

using island_test::ViewBuilder;

// Reads the default map on the first call and keeps the result in a function static, so later
// calls get the same object. The map must be readable, as both lookups are dereferenced directly.
const IslandBoardLayout& layout() {
    static const IslandBoardLayout board = [] {
        IslandMapScenery map;
        return *IslandBoardLayout::read(*map.layout(map.definition(std::string(IslandOptions::DEFAULT_MAP))));
    }();
    return board;
}

// Taking json lets callers pass a ViewBuilder, an array or a bare string, each converted on the
// way in.
bool accepts(const json& view, std::string* why = nullptr) { return IslandViewCheck::accepts(view, layout(), why); }

TEST(IslandViewCheck, AcceptsSmallViewsAndWhatTheScreensHandleThemselves) {
    std::string why;
    EXPECT_TRUE(accepts(ViewBuilder(2), &why)) << why;
    EXPECT_TRUE(accepts(ViewBuilder(6).move(1, 2, {0, 1, 2}, 2100, 1800, 900), &why)) << why;
    // Being accepted means types and indices are usable, not that the values make sense: level 7,
    // an unknown group and a move by seat 9 among three players all pass.
    json odd = ViewBuilder(3).player(1, "character", 99);
    odd["board"][3]["level"] = 7;
    odd["board"][3]["group"] = "moon_base";
    odd["board"][5]["owner"] = 5;  // a seat number beyond the players: the board drops its dressing
    odd["move"] = {{"id", 1}, {"seat", 9}, {"path", {4}}, {"durationMs", 10}, {"remainingMs", 0}};
    EXPECT_TRUE(accepts(odd, &why)) << why;
}

TEST(IslandViewCheck, RefusesWrongTypesHugeListsAndIndicesOutOfRange) {
    // Three players make 2 the highest seat, and the move gives the path cases a record to spoil.
    const json good = ViewBuilder(3).move(1, 0, {0, 1, 2}, 2100, 1800, 900);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Several cases sit right at a limit. The route has 40 cells, so 40 is the first bad index,
    // and {38, 39, 40} is wrong only in its last entry. Owner 6 is refused while owner 5 passed
    // above with three players.
    const std::vector<std::pair<std::string, std::function<void(json&)>>> faults{
        {"players text", [](json& v) { v["players"] = "abc"; }},
        {"one player", [](json& v) { v["players"].erase(1); v["players"].erase(1); }},
        {"100 players", [](json& v) { v["players"] = json::array(); for (int i = 0; i < 100; ++i) v["players"].push_back({{"position", 0}}); }},
        {"position text", [](json& v) { v["players"][0]["position"] = "7"; }},
        {"position off the route", [](json& v) { v["players"][0]["position"] = 40; }},
        {"negative position", [](json& v) { v["players"][0]["position"] = -1; }},
        {"bankrupt number", [](json& v) { v["players"][0]["bankrupt"] = 1; }},
        {"39 cells", [](json& v) { v["board"].erase(39); }},
        {"cell index", [](json& v) { v["board"][4]["index"] = 5; }},
        {"plot index", [](json& v) { v["board"][4]["plotIndex"] = 22; }},
        {"owner", [](json& v) { v["board"][4]["owner"] = 6; }},
        {"current seat", [](json& v) { v["currentSeat"] = 3; }},
        {"self seat", [](json& v) { v["selfSeat"] = 2.5; }},
        {"winners", [](json& v) { v["winners"] = {0, 4}; }},
        {"path of texts", [](json& v) { v["move"]["path"] = {"a", "b"}; }},
        {"path off the route", [](json& v) { v["move"]["path"] = {38, 39, 40}; }},
        {"10000 events", [](json& v) { v["events"] = json::array(); for (int i = 0; i < 10000; ++i) v["events"].push_back(json::object()); }},
        {"17 logs", [](json& v) { v["logs"] = json(std::vector<std::string>(17, "x")); }},
        {"5 items", [](json& v) { v["selfInventory"] = json(std::vector<json>(5, json::object())); }},
        {"roadblock cell", [](json& v) { v["roadblocks"] = {{{"index", 40}, {"owner", 0}}}; }},
        {"map id number", [](json& v) { v["options"]["mapId"] = 3; }},
        {"not finite", [nan](json& v) { v["players"][1]["cash"] = nan; }},
        {"deep non-finite", [](json& v) { v["events"] = {{{"amount", INFINITY}}}; }},
        {"no match id", [](json& v) { v.erase("matchId"); }},
    };
    // A fresh copy per case stops one fault from hiding another. A refusal must also leave a
    // reason, not just return false.
    for (const auto& [name, spoil] : faults) {
        json view = good;
        spoil(view);
        std::string why;
        EXPECT_FALSE(accepts(view, &why)) << name;
        EXPECT_FALSE(why.empty()) << name;
    }
    // No reason pointer is passed here, so refusing has to work without one too.
    EXPECT_FALSE(accepts(json::array()));
    EXPECT_FALSE(accepts("view"));
}

TEST(IslandViewCheck, EveryViewOfARealMatchPasses) {
    island_test::IslandSimulation sim({.ais = 6, .seed = 7});
    sim.run(3);
    // Starts at -1, which is no player's seat, so a view built for someone without a seat is
    // checked as well.
    for (int64_t seat = -1; seat < 6; ++seat) {
        std::string why;
        EXPECT_TRUE(accepts(IslandView::build(sim.match(), seat, sim.now()), &why)) << seat << ": " << why;
    }
}

}  // namespace
}  // namespace jz
