/*
 * Checks how a view in wire seats is turned so that the viewer sits at local seat 0. Wire seat w
 * moves to (w - self + 4) % 4, while the negative seat marks stay as they are. A view has to pass
 * well_formed() first; then a hand goes through localize() and a setup form through
 * localize_setup(). The refusals are tried one by one on spoiled copies of a good view.
 */
#include <gtest/gtest.h>

#include "SeatLocalView.h"
#include "TableSamples.h"

namespace jz {
namespace {

TEST(SeatLocalView, SelfSeatTwoSitsAtTheBottomWithTheOthersInTurnOrder) {
    json wire = test::play_view(2);
    // The sample gives every seat 25000, so different scores are needed to see which record went
    // where.
    wire["players"][3]["score"] = 333;
    wire["players"][0]["score"] = 100;
    wire["players"][1]["score"] = 111;
    wire["timer"]["seat"] = -2;  // the claims window
    wire["round_result"] = {{"winner_seat", 3}, {"loser_seat", 1}, {"score_changes", {10, 11, 12, 13}},
                            {"final_ranking", {3, 2, 0, 1}}, {"fan", 2}};
    // Without the key the local view must still have it, as -1.
    wire.erase("win_seat");
    ASSERT_TRUE(SeatLocalView::well_formed(wire));
    const json local = SeatLocalView::localize(wire);
    EXPECT_EQ(local["current_seat"], 0);
    EXPECT_EQ(local["dealer_seat"], 3);  // wire seat 1 is the previous seat of seat 2
    EXPECT_EQ(local["last_discard"]["seat"], 3);
    EXPECT_EQ(local["timer"]["seat"], -2);
    EXPECT_EQ(local["win_seat"], -1);
    EXPECT_EQ(local["players"][0], wire["players"][2]);
    EXPECT_EQ(local["players"][1]["score"], 333);  // wire seat 3 on the right
    EXPECT_EQ(local["players"][2]["score"], 100);  // wire seat 0 at the top
    EXPECT_EQ(local["players"][3]["score"], 111);  // wire seat 1 on the left
    EXPECT_EQ(local["seats"][1]["name"], wire["seats"][3]["name"]);
    // Here the list positions are seats, so the entries move: local seat i takes wire entry (i +
    // 2) % 4.
    EXPECT_EQ(local["round_result"]["score_changes"], json({12, 13, 10, 11}));
    EXPECT_EQ(local["round_result"]["winner_seat"], 1);
    EXPECT_EQ(local["round_result"]["loser_seat"], 3);
    // Here the values are seats and the positions are ranks, so the order stays and each value is
    // turned: 3, 2, 0, 1 become 1, 0, 2, 3.
    EXPECT_EQ(local["round_result"]["final_ranking"], json({1, 0, 2, 3}));
    EXPECT_EQ(local["round_result"]["fan"], 2);
    // The hand is the viewer's own already and has no seats in it, so it passes through unchanged.
    EXPECT_EQ(local["hand"], wire["hand"]);
    EXPECT_EQ(local["decisionId"], wire["decisionId"]);

    wire["timer"]["seat"] = 3;
    EXPECT_EQ(SeatLocalView::localize(wire)["timer"]["seat"], 1);
}

TEST(SeatLocalView, SetupFormKeepsSeatsOptionsAndDecisionOnly) {
    const json wire = {{"setup", true}, {"selfSeat", 1}, {"seats", test::seats_summary()},
                       {"options", {{"variant", "dongbei"}}}, {"version", 3}, {"decisionId", 5},
                       {"dealId", 0}, {"matchId", "1-2"}};
    ASSERT_TRUE(SeatLocalView::well_formed(wire));
    // The form has no players, phase or timer. They are filled in with four empty players and -1,
    // so readers of a local view find the same keys as during a hand.
    const json local = SeatLocalView::localize_setup(wire);
    EXPECT_TRUE(local["setup"].get<bool>());
    EXPECT_EQ(local["seats"][0], wire["seats"][1]);
    EXPECT_EQ(local["seats"][3], wire["seats"][0]);
    ASSERT_EQ(local["players"].size(), 4u);
    EXPECT_EQ(local["players"][2]["concealed"], 0);
    EXPECT_EQ(local["phase"], -1);
    EXPECT_EQ(local["current_seat"], -1);
    EXPECT_EQ(local["timer"]["seat"], -1);
    EXPECT_EQ(local["decisionId"], 5);
    EXPECT_EQ(local["options"]["variant"], "dongbei");
    EXPECT_FALSE(local.contains("matchId"));
}

TEST(SeatLocalView, MalformedViewsAreRefused) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
    };
    // Each entry damages one thing in a view that is otherwise accepted, so the refusal can be put
    // down to it. The river and meld cases use wire seat 1 because the sample gives it both.
    const std::vector<Case> cases = {
        {"short players", [](json& v) { v["players"].erase(v["players"].begin()); }},
        {"self seat 5", [](json& v) { v["selfSeat"] = 5; }},
        {"self seat missing", [](json& v) { v.erase("selfSeat"); }},
        {"text tile in a river", [](json& v) { v["players"][1]["discards"][0] = "5m"; }},
        {"unknown tile in a river", [](json& v) { v["players"][1]["discards"][0] = 17; }},
        {"text tile in the hand", [](json& v) { v["hand"][0]["tile"] = "x"; }},
        {"hand entry without id", [](json& v) { v["hand"][0].erase("id"); }},
        {"meld tiles not a list", [](json& v) { v["players"][1]["melds"][0]["tiles"] = 7; }},
        {"players not records", [](json& v) { v["players"][2] = 4; }},
        {"current seat 4", [](json& v) { v["current_seat"] = 4; }},
        {"phase text", [](json& v) { v["phase"] = "2"; }},
        {"last discard seat 7", [](json& v) { v["last_discard"]["seat"] = 7; }},
        {"timer seat -3", [](json& v) { v["timer"]["seat"] = -3; }},
        {"chi run of two", [](json& v) { v["pending_actions"] = {{{"actions", {"chi", "pass"}}, {"chi_options", {{1, 2}}}}}; }},
        {"seats short", [](json& v) { v["seats"].erase(v["seats"].begin()); }},
        {"score changes short", [](json& v) { v["round_result"] = {{"score_changes", {1, 2}}}; }},
    };
    EXPECT_TRUE(SeatLocalView::well_formed(test::play_view(1)));
    for (const Case& c : cases) {
        // A new copy for each case, so that damage does not add up.
        json view = test::play_view(1);
        c.spoil(view);
        EXPECT_FALSE(SeatLocalView::well_formed(view)) << c.name;
    }
    EXPECT_FALSE(SeatLocalView::well_formed(json::array()));
    // The setup flag alone is not enough: this form has a seat outside 0 to 3 and no seat list.
    EXPECT_FALSE(SeatLocalView::well_formed(json{{"setup", true}, {"selfSeat", 9}}));
}

}  // namespace
}  // namespace jz
