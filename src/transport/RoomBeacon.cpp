/*
 * Turns a room snapshot into the record that parse_beacon reads back, so keys and version must
 * agree on both sides.
 */
#include "RoomBeacon.h"

#include "JsonRead.h"
#include "JorviZetProtocol.h"

namespace jz {

// A capacity not accepted as 0 to 1000 becomes 0, which parse_beacon raises to 1.
json RoomBeacon::from_snapshot(const json& snapshot, int port) {
    return {{"app", "jorvizet"},
            {"v", JorviZetProtocol::VERSION},
            {"roomId", read_string(snapshot, "roomId")},
            {"roomName", read_string(snapshot, "roomName")},
            {"humans", read_list(snapshot, "members").size()},
            {"capacity", read_whole(snapshot, "capacity", 0, 1000).value_or(0)},
            {"game", read_string(snapshot, "game")},
            {"port", port}};
}

}  // namespace jz
