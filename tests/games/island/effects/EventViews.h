/*
 * Builds the json the event tests feed in: a complete view from event_view, and single events from
 * coin_event and rent_event to put in it. Each builder starts from consistent defaults and then
 * lays extra over them key by key, so a test names only what differs, including values meant to be
 * refused.
 */
#pragma once
// Island views and events for the event effect's tests: match "m1", four players, 40 cells.
#include <string>

#include <nlohmann/json.hpp>

namespace jz::test {

using json = nlohmann::json;

inline json event_view(const std::string& phase, json events = json::array(), json extra = json::object()) {
    json players = json::array(), board = json::array();
    const char* names[] = {"Ann", "Bo", "Cy", "Dee"};
    for (int seat = 0; seat < 4; ++seat)
        players.push_back({{"name", names[seat]}, {"cash", 1500}, {"position", seat * 3}, {"memberId", "m-" + std::to_string(seat)}});
    for (int cell = 0; cell < 40; ++cell)
        board.push_back({{"index", cell}, {"name", cell == 0 ? "起点" : "珊瑚湾 " + std::to_string(cell)}});
    // The highest integer id among the events, or 0 without one. Entries of other kinds are passed
    // over, so a test may hand in events that are not a list.
    int64_t sequence = 0;
    for (const json& e : events)
        if (e.is_object() && e.contains("id") && e["id"].is_number_integer()) sequence = std::max(sequence, e["id"].get<int64_t>());
    json view = {{"matchId", "m1"}, {"phase", phase}, {"currentSeat", 1}, {"selfSeat", 0}, {"players", players},
                 {"board", board}, {"eventSequence", sequence}, {"events", events}, {"move", json::object()},
                 {"winner", -1}, {"winners", json::array()}, {"options", {{"ruleset", "all"}}}, {"round", 1}};
    // Applied last, so extra can also override the computed eventSequence. A key's value is
    // replaced whole: passing "move" does not merge with the default.
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

// An ordinary event: a coin reward of 20 to seat 0 at cell 5.
inline json coin_event(int64_t id, json extra = json::object()) {
    // The balances add up, 100 + 20 = 120; a test that changes amount must change after as well if
    // the event is to stay valid.
    json e = {{"id", id}, {"matchId", "m1"}, {"type", "coin"}, {"seat", 0}, {"routeIndex", 5},
              {"amount", 20}, {"before", 100}, {"after", 120}, {"ageMs", 0}};
    for (auto& [key, value] : extra.items()) e[key] = value;
    return e;
}

// A rent of 50 paid by seat 0 to seat 2 at cell 7.
inline json rent_event(int64_t id, json extra = json::object()) {
    // The balances are the payer's, 300 - 50 = 250, and the rent is paid in full, as amount equals
    // owed.
    json e = {{"id", id}, {"matchId", "m1"}, {"type", "rent"}, {"seat", 0}, {"routeIndex", 7}, {"targetSeat", 2},
              {"amount", 50}, {"owed", 50}, {"before", 300}, {"after", 250}, {"ageMs", 0}};
    for (auto& [key, value] : extra.items()) e[key] = value;
    return e;
}

}  // namespace jz::test
