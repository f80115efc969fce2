#pragma once
// How a game seats a room: how many members a match takes, how the room fills free seats with
// AI, and the checks a start must pass, each refusal with the game's own code. Each game's
// module gives its own; the room state applies it without knowing the game.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct GameSeating {
    // The seats a start asks for, as the room counts them.
    struct Seats {
        int members = 0;
        int limit = 0;     // seats of the room for this game (capacity and catalogue)
        int ai_count = 0;  // AI seats the room holds
        int most_ai = 0;   // free seats AI may take
    };
    // A start's answer, and the AI seats an explicit player count asks for.
    struct Start {
        json result;
        std::optional<int> ai_count;
    };

    std::string game;  // catalogue id
    int most_members = 0;
    std::string too_many_members;
    // A counted game starts with 2..most_members players and may be told the count, AI seats
    // taking the rest; otherwise every catalogue seat must be filled (members, then AI).
    bool counted = false;
    int table_seats = 0;  // a full table's seats
    std::string table_too_small;
    std::string table_not_full;
    std::string invalid_count;
    std::string count_below_members;
    std::string need_two_seats;
    // A counted total above most_members is refused need_two_seats.
    bool total_within_most = false;
    // Seats in all that a room fills with AI by itself; 0: every free seat.
    int default_seats = 0;
    // The name pattern of AI seats, "%d" the AI's number.
    std::string ai_name = "AI %d";
    // Whether an AI count the host chose that fills every free seat keeps following the room.
    bool ai_follows_room = true;

    // The checks of a start; `player_count` null means none given.
    Start check_start(const Seats& seats, const json& player_count) const;
    // The AI seats a room holds by itself.
    int default_ai(int members, int limit, int most_ai) const;
};

}  // namespace jz
