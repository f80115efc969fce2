#pragma once
// One seat handed to a match engine, and the seat building that every game shares: the members
// in room order, then the AI seats its seat rules ask for.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameSeating.h"

namespace jz {

using json = nlohmann::json;

struct GameSeat {
    static constexpr std::string_view HUMAN = "human";
    static constexpr std::string_view AI = "ai";
    static constexpr std::string_view AI_AVATAR = "AI";

    std::string kind;
    std::string member_id;
    std::string name;
    std::string avatar;
    bool online = true;

    // {"kind", "memberId", "name", "avatar", "online"}
    json to_json() const;

    // The seats of a new match: one human seat per `members` record (`RoomMember`, room order),
    // then AI seats named by `seating.ai_name` and numbered from 1. A counted game adds `ai_count`
    // AI seats; any other fills its table's seats.
    static std::vector<GameSeat> for_match(const GameSeating& seating, const std::vector<json>& members,
                                           int ai_count);
    static json to_json(const std::vector<GameSeat>& seats);
    // The human seat of `member_id` in a list of seat records, or -1. A seat handed over to an
    // AI no longer matches its former member.
    static int seat_of(const json& seats, std::string_view member_id);
    // {"kind", "memberId", "name"} of each seat record: what snapshots and GAME_STARTED carry.
    static json summary(const json& seats);
};

}  // namespace jz
