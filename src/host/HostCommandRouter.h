#pragma once
// Where a member's command goes: the room's own commands to the room state (and the events
// they cause), a game's commands to the module that owns their type.
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class HostRoomServer;

class HostCommandRouter {
public:
    explicit HostCommandRouter(HostRoomServer& host) : _host(host) {}

    // The full `CommandResult`; `conn` is the member's connection, -1 for the host's own player.
    json dispatch(const std::string& actor, int conn, const std::string& kind, const json& payload,
                  const std::string& request_id);

private:
    json configure_room(const std::string& actor, const json& payload, const std::string& key, bool first);
    json start_room_match(const std::string& actor, const json& payload, const std::string& key, bool first);
    json avatar_request(int conn, const json& payload, const std::string& request_id);

    HostRoomServer& _host;
};

}  // namespace jz
