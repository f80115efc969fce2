#pragma once
// The announcement of a room on the LAN, built from the room's snapshot.
#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class RoomBeacon {
public:
    // {"app": "jorvizet", "v": 1, "roomId", "roomName", "humans" (members), "capacity", "game",
    //  "port": the WebSocket port}
    static json from_snapshot(const json& snapshot, int port);
};

}  // namespace jz
