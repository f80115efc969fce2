/*
 * Works out seat numbers from a room snapshot, replacing a missing capacity or count with 0
 * instead of failing.
 */
#include "ui/pages/RoomSeatControls.h"

#include "common/JsonRead.h"
#include "room/RoomService.h"

namespace jz {

int RoomSeatControls::limit(const nlohmann::json& snapshot) {
    const int capacity = int(read_whole(snapshot, "capacity", 0, RoomService::MAX_CAPACITY).value_or(0));
    return RoomService::seat_limit(read_string(snapshot, "game", "mahjong"), capacity);
}

std::vector<int> RoomSeatControls::ai_positions(const nlohmann::json& snapshot) {
    std::vector<int> seats;
    if (const nlohmann::json* listed = field(snapshot, "aiSeats")) {
        // A malformed "aiSeats" means no AI seats; it does not fall back to "aiCount". Inside a
        // proper list, only the unusable entries are dropped.
        if (!listed->is_array()) return seats;
        for (const auto& seat : *listed)
            if (auto index = whole_number(seat, 0, RoomService::MAX_CAPACITY)) seats.push_back(int(*index));
        return seats;
    }
    const int members = int(read_list(snapshot, "members").size());
    const int count = int(read_whole(snapshot, "aiCount", 0, RoomService::MAX_CAPACITY).value_or(0));
    // AI seats follow the members: 3 members and a count of 2 give seats 3 and 4.
    for (int i = 0; i < count; ++i) seats.push_back(members + i);
    return seats;
}

}  // namespace jz
