/*
 * Sends a player's commands and matches the replies to them. On the hosting device a command goes
 * straight to the local server and its result is final; on a member's device it is sent over the
 * connection, kept as pending and answered at once with a provisional result. A later reply
 * removes the pending entry by its request id, and whatever is still pending can be sent again or
 * dropped when the match changes.
 */
#include "CommandRoad.h"

#include <algorithm>

#include "CommandResult.h"
#include "HostRoomServer.h"
#include "JZSound.h"
#include "JsonRead.h"
#include "MemberConnection.h"
#include "RoomPicture.h"

namespace jz {

namespace {

using P = JorviZetProtocol;

constexpr const char* ERROR_SOUND = "sfx_ui_error";

// "ok" here means only that the command was sent; a refusal arrives later through take_result().
json pending_result() { return {{"ok", true}, {"pending", true}}; }

}  // namespace

CommandRoad::CommandRoad(MemberConnection& connection, const RoomPicture& picture,
                         std::function<HostRoomServer*()> host, const GameViewRulesList& games)
    : _connection(connection), _picture(picture), _host(std::move(host)), _games(games) {}

json CommandRoad::send(const std::string& type, const json& payload) {
    if (_connection.hosting()) {
        json result = _host()->handle_local(type, payload, _connection.new_request_id());
        if (!read_bool(result, "ok")) error_sound();
        return result;
    }
    if (!_connection.joined() || !_picture.in_room()) {
        error_sound();
        return command_error("not_in_room");
    }
    // A member still in the room but not online is refused here, so nothing is queued for later.
    if (_connection.state() != MemberConnection::ONLINE) {
        error_sound();
        return command_error("offline");
    }
    const std::string request_id = _connection.new_request_id();
    json envelope = P::make_message(_picture.room_id(), type, request_id, _connection.last_sequence(), payload);
    _connection.client().send(envelope);  // a send lost on a closing socket goes out again after the rejoin
    // The whole envelope is kept, so a resend carries the same request id and the reply still
    // matches.
    _pending.push_back({request_id, std::move(envelope)});
    return pending_result();
}

// Gives an error code only for a refused pending command; a success and a reply to an unknown
// request both give nothing.
std::optional<std::string> CommandRoad::take_result(const json& message) {
    const std::string request_id = read_string(message, "requestId");
    auto found = std::find_if(_pending.begin(), _pending.end(),
                              [&](const Pending& pending) { return pending.request_id == request_id; });
    if (found == _pending.end()) return std::nullopt;
    // Removed before the outcome is read, so a second reply to the same request finds nothing and
    // plays no second sound.
    _pending.erase(found);
    const json& payload = message["payload"];
    // Only a literal true counts as success; a missing "ok" is taken as a refusal.
    if (payload.value("ok", json()) == true) return std::nullopt;
    error_sound();
    return read_string(payload, "error");
}

void CommandRoad::resend() {
    for (const Pending& pending : _pending) _connection.client().send(pending.envelope);
}

void CommandRoad::forget_game_commands() {
    // Commands that no game claims stay pending. A late reply to a dropped one is ignored, since
    // its id is no longer found.
    std::erase_if(_pending, [this](const Pending& pending) {
        const std::string type = read_string(pending.envelope, "type");
        return std::any_of(_games.begin(), _games.end(), [&](const auto& rules) { return rules->owns_match_command(type); });
    });
}

void CommandRoad::error_sound() { JZSound::ui(ERROR_SOUND); }

}  // namespace jz
