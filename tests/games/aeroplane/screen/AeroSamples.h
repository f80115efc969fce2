/*
 * Builds the JSON of a finished game from a list of seats, so a test picks the names, teams and
 * winner and can then change single fields of the result. Seats keep their list order in players
 * and activeTeams, while pieces is indexed by team.
 */
#pragma once
// Aeroplane views as the host sends them, for the screen tests.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz::test {

using json = nlohmann::json;

struct AeroSeat {
    std::string name;
    int team;
    bool ai = false;
};

// A finished game won by `winner` (all four of its planes home), seats in the given order.
inline json finished_view(const std::vector<AeroSeat>& seats, int winner, int round_id = 3, int round_number = 12) {
    json players = json::array();
    json active = json::array();
    json pieces = json::array();
    // 57 is a plane that is home. All four teams get a row, seated or not, and a losing row has
    // one plane home: with winner 3, team 3 counts four arrivals and team 0 counts one.
    for (int t = 0; t < 4; ++t) pieces.push_back(t == winner ? json{57, 57, 57, 57} : json{-1, 20, 57, -1});
    for (const AeroSeat& seat : seats) {
        players.push_back({{"kind", seat.ai ? "ai" : "human"},
                           {"memberId", seat.ai ? "" : "m-" + std::to_string(seat.team)},
                           {"name", seat.name},
                           {"avatar", seat.ai ? "AI" : "C01"},
                           {"online", true},
                           {"team", seat.team}});
        active.push_back(seat.team);
    }
    // Needs at least one seat: the first is read without a check and stands for the local member.
    return {{"game", "aeroplane"},
            {"aeroplaneRulesVersion", 1},
            {"matchId", "0123456789abcdef01234567"},
            {"version", 40},
            {"turnId", 17},
            {"roundId", round_id},
            {"roundNumber", round_number},
            {"phase", "finished"},
            {"players", players},
            {"activeTeams", active},
            {"selfSeat", 0},
            {"selfTeam", seats.front().team},
            {"currentTeam", winner},
            {"pieces", pieces},
            {"die", 3},
            {"sixes", 0},
            {"winner", winner},
            {"legalPieces", json::array()},
            {"canRoll", false},
            {"remainingMs", 0},
            {"rollId", 30},
            {"move", json::object()},
            {"logs", json::array()}};
}

// Seat index and team number agree here, so winner 3 is Dan; seat 2 is the one AI.
inline std::vector<AeroSeat> four_seats() {
    return {{"飞行伙伴 1", 0}, {"Bea", 1}, {"电脑 2", 2, true}, {"Dan", 3}};
}

}  // namespace jz::test
