/*
 * Decides whether a match may start and how many AI seats it gets. The checks run in a fixed order
 * and the first failure gives the refusal, so their order settles which code a room sees when
 * several apply.
 */
#include "GameSeating.h"

#include <algorithm>

#include "CommandResult.h"
#include "JsonRead.h"

namespace jz {

GameSeating::Start GameSeating::check_start(const Seats& seats, const json& player_count) const {
    if (seats.members > most_members) return {command_error(too_many_members), std::nullopt};
    if (!counted) {
        if (seats.limit < table_seats) return {command_error(table_too_small), std::nullopt};
        if (seats.members + seats.ai_count < table_seats) return {command_error(table_not_full), std::nullopt};
        return {command_ok(), std::nullopt};
    }
    int ai_count = seats.ai_count;
    std::optional<int> asked;
    // Without an explicit count the AI seats the room already holds are used, and `asked` stays
    // empty.
    if (!player_count.is_null()) {
        auto count = whole_number(player_count, 2, most_members);
        if (!count) return {command_error(invalid_count), std::nullopt};
        if (*count < seats.members) return {command_error(count_below_members), std::nullopt};
        if (*count > seats.limit) return {command_error("game_capacity_exceeded"), std::nullopt};
        // Asking for 4 players with 2 members gives 2 AI seats if `most_ai` allows; the clamp can
        // leave the total below the count asked for, so the total is checked again below.
        ai_count = std::clamp(int(*count) - seats.members, 0, seats.most_ai);
        asked = ai_count;
    }
    const int total = seats.members + ai_count;
    if (total < 2 || (total_within_most && total > most_members)) return {command_error(need_two_seats), asked};
    if (total > seats.limit) return {command_error("game_capacity_exceeded"), asked};
    return {command_ok(), asked};
}

int GameSeating::default_ai(int members, int limit, int most_ai) const {
    if (default_seats <= 0) return most_ai;
    // With 4 default seats and a limit of 6, one member gets 3 AI seats; five members would give
    // -1, which becomes 0.
    return std::max(0, std::min(default_seats, limit) - members);
}

}  // namespace jz
