#pragma once
// Room views as the host sends them to the local member, for the room screen tests.
#include <algorithm>

#include <nlohmann/json.hpp>

namespace jz::test {

using json = nlohmann::json;

// A playing view for the local member on team 0: Amy (team 0, here), Bob (team 1) and an AI (team 2).
inline json playing_view(int version = 5) {
    json pieces = json::array({json{-1, -1, -1, -1}, json{-1, -1, -1, -1}, json{-1, -1, -1, -1}, json{-1, -1, -1, -1}});
    return {{"game", "aeroplane"},
            {"aeroplaneRulesVersion", 1},
            {"matchId", "0123456789abcdef01234567"},
            {"version", version},
            {"turnId", 3},
            {"roundId", 1},
            {"roundNumber", 1},
            {"phase", "roll"},
            {"players", json::array({{{"kind", "human"}, {"memberId", "m-local"}, {"name", "Amy"}, {"avatar", "C01"}, {"online", true}, {"team", 0}},
                                     {{"kind", "human"}, {"memberId", "m-bob"}, {"name", "Bob"}, {"avatar", "C02"}, {"online", true}, {"team", 1}},
                                     {{"kind", "ai"}, {"memberId", ""}, {"name", "飞行伙伴 1"}, {"avatar", "AI"}, {"online", true}, {"team", 2}}})},
            {"activeTeams", json::array({0, 1, 2})},
            {"selfSeat", 0},
            {"selfTeam", 0},
            {"currentTeam", 0},
            {"pieces", pieces},
            {"die", 0},
            {"sixes", 0},
            {"winner", -1},
            {"legalPieces", json::array()},
            {"canRoll", true},
            {"remainingMs", 30000},
            {"rollId", 0},
            {"move", json::object()},
            {"logs", json::array()}};
}

// Team 1's plane 0 moves 4 from progress 2, as the host reports it `age` ms after it started.
inline json moving_view(int version, int move_id, int age) {
    json v = playing_view(version);
    v["phase"] = "moving";
    v["currentTeam"] = 1;
    v["canRoll"] = false;
    v["die"] = 4;
    v["pieces"][1][0] = 6;
    v["move"] = {{"id", move_id},
                 {"result", {{"team", 1}, {"piece", 0}, {"from", 2}, {"to", 6}, {"route", {3, 4, 5, 6}}, {"events", json::array()}, {"captures", json::array()}}},
                 {"before", json::array({json{-1, -1, -1, -1}, json{2, -1, -1, -1}, json{-1, -1, -1, -1}, json{-1, -1, -1, -1}})},
                 {"totalMs", 1400},
                 {"ageMs", age},
                 {"remainingMs", std::max(0, 1400 - age)}};
    return v;
}

}  // namespace jz::test
