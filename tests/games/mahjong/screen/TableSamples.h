/*
 * Builds the JSON a host would send, so that tests can start from a complete view and change just
 * the part they are about. play_view() puts the pieces together: seat_record() and meld() make the
 * players, hand_of() the viewer's tiles and seats_summary() the people and AIs at the table. Lists
 * of players and seats are in wire order, whoever is looking. Each call returns a new value, so a
 * test may edit its view freely.
 */
#pragma once
// Hand-made mahjong views for the table and screen tests: a hand in progress as the host sends it
// to one seat (wire seats), and its pieces.
#include <string>

#include <nlohmann/json.hpp>

namespace jz::test {

using json = nlohmann::json;

inline json seat_record(int concealed, json discards, json melds = json::array(), int score = 25000,
                        const std::string& nickname = "") {
    return {{"nickname", nickname},
            {"score", score},
            {"concealed", concealed},
            {"discards", std::move(discards)},
            {"melds", std::move(melds)}};
}

inline json meld(const std::string& type, json tiles) { return {{"type", type}, {"tiles", std::move(tiles)}}; }

// The concealed tiles as the host numbers them ("tile:k", k counting equal tiles before it).
inline json hand_of(const std::vector<int>& tiles) {
    // An explicit array keeps an empty hand as [] where a default json would be null.
    json hand = json::array();
    for (size_t i = 0; i < tiles.size(); ++i) {
        int before = 0;
        // Adds 1 for each equal tile further left, which makes ids unique: three 102s become
        // "102:0", "102:1" and "102:2".
        for (size_t j = 0; j < i; ++j) before += tiles[j] == tiles[i];
        hand.push_back({{"id", std::to_string(tiles[i]) + ":" + std::to_string(before)}, {"tile", tiles[i]}});
    }
    return hand;
}

inline json seats_summary() {
    return json::array({{{"kind", "human"}, {"memberId", "m0"}, {"name", "Maya"}, {"avatar", "C03"}, {"online", true}},
                        {{"kind", "ai"}, {"memberId", ""}, {"name", "AI 1"}, {"avatar", "AI"}, {"online", true}},
                        {{"kind", "human"}, {"memberId", "m2"}, {"name", "Leo"}, {"avatar", "C08"}, {"online", false}},
                        {{"kind", "ai"}, {"memberId", ""}, {"name", "AI 2"}, {"avatar", "AI"}, {"online", true}}});
}

// A hand in progress, seen by wire seat `self`: seat 1 dealt, seat `self` is to discard after its draw.
inline json play_view(int self = 0) {
    json players = json::array();
    players.push_back(seat_record(14, {310, 9, 201, 316, 105, 103, 208, 1}));
    players.push_back(seat_record(10, {311, 109, 207, 4, 315, 102, 203, 5, 106}, json::array({meld("peng", {7, 7, 7})})));
    // The an_gang carries -1 four times in place of tile ids, so code that reads melds has to
    // accept -1.
    players.push_back(seat_record(9, {312, 1, 209}, json::array({meld("an_gang", {-1, -1, -1, -1}),
                                                               meld("chi", {104, 105, 106})})));
    players.push_back(seat_record(13, {313, 314, 2, 101, 204, 108, 205, 6, 206, 3, 107, 202, 8, 104, 201}));
    // Set before `players` is copied into the view below. 14 matches the length of the hand, which
    // is the same for every `self`.
    players[size_t(self)]["concealed"] = 14;
    // The last discard is the newest river tile of the seat before `self`; adding 3 instead of
    // taking 1 away keeps the index from going negative. For seat 0 that is seat 3 and tile 201.
    return {{"setup", false},
            {"phase", 2},
            {"current_seat", self},
            {"dealer_seat", 1},
            {"round_wind", 0},
            {"round_number", 2},
            {"remaining", 57},
            {"last_discard", {{"seat", (self + 3) % 4}, {"tile", players[size_t((self + 3) % 4)]["discards"].back()}}},
            {"win_seat", -1},
            {"round_result", json::object()},
            {"players", players},
            {"pending_actions", json::array()},
            {"options", {{"variant", "standard"}, {"timer", true}, {"turnSeconds", 15}}},
            {"dealId", 3},
            {"matchId", "1767139200-42"},
            {"version", 40},
            {"decisionId", 17},
            {"selfSeat", self},
            {"seats", seats_summary()},
            {"hand", hand_of({2, 3, 4, 102, 102, 102, 103, 203, 204, 205, 207, 208, 311, 311})},
            {"drawnTile", 102},
            {"decided", false},
            {"dealing", false},
            {"timer", {{"seat", self}, {"remainingMs", 9400}, {"totalMs", 15000}, {"mine", true}, {"unlimited", false}}}};
}

}  // namespace jz::test
