/*
 * Builds the JSON view of a finished hand for the history tests. finished() wraps a result and a
 * seat list in the fields of the table, and callers swap either part or edit the returned object
 * to get variants.
 */
#pragma once
// Seat-local views of finished mahjong hands, as the table screen hands them to the history store.
#include <string>

#include <nlohmann/json.hpp>

namespace jz::test::history {

using json = nlohmann::json;

inline json seats(const std::string& first = "Maya", const std::string& kind1 = "ai") {
    return json::array({{{"kind", "human"}, {"name", first}},
                        {{"kind", kind1}, {"name", "AI 1"}},
                        {{"kind", "human"}, {"name", "Leo"}},
                        {{"kind", "ai"}, {"name", "AI 2"}}});
}

// A discard win of local seat 1 off local seat 0 by default.
inline json win_result() {
    // All seat numbers and score changes are local: index 0 is the viewer, who pays 4000 to seat 1
    // here.
    return {{"is_draw", false},
            {"winner_seat", 1},
            {"loser_seat", 0},
            {"is_self_draw", false},
            {"is_rob_gang", false},
            {"fan", 3},
            {"fan_names", {"碰碰胡", "杠×2"}},
            {"winner_hand", {101, 101, 310, 310}},
            {"winner_melds", json::array({{{"type", "peng"}, {"tiles", {5, 5, 5}}}})},
            {"win_tile", 310},
            {"score_changes", {-4000, 4000, 0, 0}}};
}

// Has no winner_hand, winner_melds or win_tile, so the reader's fallbacks come into play.
inline json draw_result() {
    return {{"is_draw", true},       {"winner_seat", -1},      {"loser_seat", -1},
            {"fan", 0},              {"score_changes", {0, 0, 0, 0}}, {"draw_reason", "wall_exhausted"}};
}

// Phase 4 marks the hand as finished; the store refuses phase 3. The round wind 5 lies outside 0
// to 3 and is expected to be stored as 1.
inline json finished(const std::string& match, int deal, json result = win_result(), json seat_list = seats()) {
    return {{"phase", 4},
            {"matchId", match},
            {"dealId", deal},
            {"dealer_seat", 2},
            {"round_wind", 5},
            {"round_number", 3},
            {"options", {{"variant", "dongbei"}}},
            {"wildcard", {{"indicatorTileId", 101}, {"tileId", 102}, {"public", true}}},
            {"seats", std::move(seat_list)},
            {"round_result", std::move(result)}};
}

}  // namespace jz::test::history
