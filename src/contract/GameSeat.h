#pragma once
// One seat handed to a match engine, and the seat building that all three games share:
// the members in room order, then the AI seats.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct GameSeat {
    static constexpr std::string_view HUMAN = "human";
    static constexpr std::string_view AI = "ai";
    static constexpr std::string_view AI_AVATAR = "AI";
    static constexpr std::string_view MAHJONG_AI_NAME = "AI %d";
    static constexpr std::string_view ISLAND_AI_NAME = "海岛伙伴 %d";
    static constexpr std::string_view AEROPLANE_AI_NAME = "飞行伙伴 %d";

    std::string kind;
    std::string member_id;
    std::string name;
    std::string avatar;
    bool online = true;

    // {"kind", "memberId", "name", "avatar", "online"}
    json to_json() const;

    // The seats of a new match of `game`: one human seat per `members` record (`RoomMember`,
    // room order), then AI seats numbered from 1. Mahjong fills up to its catalogue seat count;
    // the island and aeroplane games add `ai_count` AI seats.
    static std::vector<GameSeat> for_match(std::string_view game, const std::vector<json>& members, int ai_count);
    static json to_json(const std::vector<GameSeat>& seats);
    // The human seat of `member_id` in a list of seat records, or -1. A seat handed over to an
    // AI no longer matches its former member.
    static int seat_of(const json& seats, std::string_view member_id);
    // {"kind", "memberId", "name"} of each seat record: what snapshots and GAME_STARTED carry.
    static json summary(const json& seats);
};

}  // namespace jz
