/*
 * Builds the seat list for a new match and reads seat records back from JSON. Humans come first in
 * the order of the member records and AI seats follow, so a position in the list is the seat index
 * that the member lookup returns. The readers accept JSON that is not a list and treat it as
 * having no seats.
 */
#include "GameSeat.h"

#include "JsonRead.h"

namespace jz {

namespace {

// Replaces only the first "%d" by plain text search, so other percent signs in a pattern are
// harmless: "AI %d" with 2 gives "AI 2", and a pattern without it comes back unchanged.
std::string numbered_name(std::string_view pattern, int number) {
    std::string name(pattern);
    size_t at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(number));
    return name;
}

}  // namespace

json GameSeat::to_json() const {
    return {{"kind", kind}, {"memberId", member_id}, {"name", name}, {"avatar", avatar}, {"online", online}};
}

std::vector<GameSeat> GameSeat::for_match(const GameSeating& seating, const std::vector<json>& members,
                                          int ai_count) {
    std::vector<GameSeat> seats;
    for (const json& member : members) {
        seats.push_back({std::string(HUMAN), read_string(member, "id"), read_string(member, "name"),
                         read_string(member, "avatar", "C01"), read_bool(member, "online", true)});
    }
    const int humans = static_cast<int>(seats.size());
    // With a table of 4 and 3 humans, an uncounted game gets one AI seat, and `ai_count` is
    // ignored. A result of zero or less adds none.
    const int ais = seating.counted ? ai_count : seating.table_seats - humans;
    for (int i = 1; i <= ais; ++i) {
        seats.push_back({std::string(AI), "", numbered_name(seating.ai_name, i), std::string(AI_AVATAR), true});
    }
    return seats;
}

json GameSeat::to_json(const std::vector<GameSeat>& seats) {
    json out = json::array();
    for (const GameSeat& seat : seats) out.push_back(seat.to_json());
    return out;
}

int GameSeat::seat_of(const json& seats, std::string_view member_id) {
    // AI seats carry an empty member id, so an empty id must never be looked up as if it named
    // someone.
    if (member_id.empty() || !seats.is_array()) return -1;
    for (size_t i = 0; i < seats.size(); ++i) {
        if (read_string(seats[i], "kind") == HUMAN && read_string(seats[i], "memberId") == member_id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

json GameSeat::summary(const json& seats) {
    json out = json::array();
    if (!seats.is_array()) return out;
    for (const json& seat : seats) {
        out.push_back({{"kind", read_string(seat, "kind")},
                       {"memberId", read_string(seat, "memberId")},
                       {"name", read_string(seat, "name")}});
    }
    return out;
}

}  // namespace jz
