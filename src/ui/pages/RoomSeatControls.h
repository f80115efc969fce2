#pragma once
// What the room pages put on seats no member holds: the add-AI button on an empty seat and the AI
// card with its remove button, and the two seat rules both room pages lay out by.
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class RoomSeatControls {
public:
    // Seats a match of the snapshot's game has in a room of its capacity.
    static int limit(const nlohmann::json& snapshot);
    // The snapshot's "aiSeats"; without that key, the "aiCount" seats that follow the members.
    static std::vector<int> ai_positions(const nlohmann::json& snapshot);
};

}  // namespace jz
