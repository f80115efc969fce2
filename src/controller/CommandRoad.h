#pragma once
// The one road of every command the app sends: to the hosted room at once, or to the host with a
// request id whose result is awaited. Commands still awaited when a lost link comes back go out
// again; those of a match that is over are dropped.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameViewRules.h"

namespace jz {

using json = nlohmann::json;

class HostRoomServer;
class MemberConnection;
class RoomPicture;

class CommandRoad {
public:
    // `host`: the room this app hosts, none as a client; `games`: the rules that say which
    // commands belong to a match.
    CommandRoad(MemberConnection& connection, const RoomPicture& picture, std::function<HostRoomServer*()> host,
                const GameViewRulesList& games);

    // The host's answer when hosting; else "pending", or "not_in_room" / "offline" before anything is sent.
    json send(const std::string& type, const json& payload);
    // A COMMAND_RESULT from the host: the error of a command this app awaited, nothing otherwise
    // (a result nobody awaits, or one for a background request, is no news for the user).
    std::optional<std::string> take_result(const json& message);
    // Everything still awaited goes out again.
    void resend();
    void forget_game_commands();
    void clear() { _pending.clear(); }

    static void error_sound();

private:
    struct Pending {
        std::string request_id;
        json envelope;
    };

    MemberConnection& _connection;
    const RoomPicture& _picture;
    std::function<HostRoomServer*()> _host;
    const GameViewRulesList& _games;
    std::vector<Pending> _pending;  // in sending order
};

}  // namespace jz
