/*
 * Routes a member's command to the room, to a helper here or to the game module that owns its
 * kind, and returns the command's result. A key made from actor and request id lets the room
 * recognise a repeated request. For most room commands, side effects such as broadcasts follow
 * only a first, successful run, while a repeat just gets its result back.
 */
#include "HostCommandRouter.h"

#include "CommandResult.h"
#include "HostRoomServer.h"
#include "JsonRead.h"
#include "RequestMemo.h"

namespace jz {

using P = JorviZetProtocol;

namespace {

bool is_ok(const json& result) { return read_bool(result, "ok"); }

}  // namespace

json HostCommandRouter::dispatch(const std::string& actor, int conn, const std::string& kind, const json& payload,
                                 const std::string& request_id) {
    if (_host._stopped || !_host._started) return command_error("room_closed");
    RoomService& room = _host._room;
    const std::string key = RequestMemo::key(actor, request_id);
    // Must be read before the room is called with this key; asked afterwards, a new request could
    // already look like a repeat.
    const bool first = room.processed(key) == nullptr;
    // Settings and start are refused while a match exists, before the room sees them.
    if (_host.match() && (kind == P::ROOM_CONFIGURE || kind == P::ROOM_START)) return command_error("game_in_progress");

    if (kind == P::ROOM_CONFIGURE) return configure_room(actor, payload, key, first);
    if (kind == P::ROOM_READY) {
        json result = room.set_ready(actor, read_bool(payload, "ready", false), key);
        if (first && is_ok(result)) _host.broadcast_state();
        return result;
    }
    if (kind == P::PROFILE_UPDATE) {
        json result = room.update_profile(actor, payload, key);
        if (first && is_ok(result)) {
            // Erased before the broadcast, so that the state sent out cannot pick up the hash of
            // the old picture.
            _host._avatar_hashes.erase(actor);
            _host.broadcast_state();
        }
        return result;
    }
    if (kind == P::ROOM_KICK) {
        const std::string target = read_string(payload, "memberId");
        json result = room.kick(actor, target, key);
        // The room decides first whether the actor may kick; the host drops the target only once
        // it agrees.
        if (first && is_ok(result)) _host.remove_member(target, P::KICKED);
        return result;
    }
    if (kind == P::ROOM_START) return start_room_match(actor, payload, key, first);
    if (kind == P::ROOM_CLOSE) {
        json result = room.close_room(actor, key);
        // The stop depends on success alone, not on this being the first run of the request.
        if (is_ok(result)) _host.stop("closed");
        return result;
    }
    if (kind == P::CHAT_SEND) {
        json result = room.chat(actor, read_string(payload, "text"), key, read_string(payload, "kind", "text"));
        if (first && is_ok(result)) _host.broadcast(P::CHAT_MESSAGE, result["chat"]);
        return result;
    }
    if (kind == P::AVATAR_REQUEST) return avatar_request(conn, payload, request_id);
    if (kind == P::LEAVE) {
        // The host cannot leave its own room; closing the room is the separate command above.
        if (actor == _host._host_id) return command_error("forbidden");
        _host.remove_member(actor, "");
        return command_ok();
    }
    // Asked last, so a module cannot take over a kind the room handles itself. It gets both the
    // raw request id and the key.
    if (GameModule* module = _host.owner_of(kind)) return module->command(_host, actor, kind, payload, request_id, key);
    return command_error("unknown_command");
}

json HostCommandRouter::configure_room(const std::string& actor, const json& payload, const std::string& key,
                                       bool first) {
    // Compatibility is tested before the room is touched, so a refused game changes none of its
    // settings.
    if (auto refusal = _host.incompatible(read_string(payload, "game"))) return *refusal;
    json values = json::object();
    // Just the listed keys are copied, so other payload fields do not reach the room, and absent
    // ones are left out instead of being sent as null.
    for (const std::string& name : HostRoomServer::CONFIG_KEYS) {
        if (payload.contains(name)) values[name] = payload[name];
    }
    json result = _host._room.configure(actor, values, key);
    if (first && is_ok(result)) _host.broadcast_state();
    return result;
}

json HostCommandRouter::start_room_match(const std::string& actor, const json& payload, const std::string& key,
                                         bool first) {
    RoomService& room = _host._room;
    if (auto refusal = _host.incompatible(room.game())) return *refusal;
    GameModule* module = _host.module_for(room.game());
    if (!module || !module->playable()) return command_error("game_unavailable");
    // A missing player count is passed as null, which leaves its treatment to the room.
    json result = room.start_game(actor, key, payload.contains("playerCount") ? payload["playerCount"] : json());
    // A repeated start request must not start a second match, hence the test for a first run.
    if (first && is_ok(result)) _host.start_match(*module);
    return result;
}

json HostCommandRouter::avatar_request(int conn, const json& payload, const std::string& request_id) {
    const std::string target = read_string(payload, "memberId");
    const json* member = _host._room.member(target);
    // A requester whose member has left gets no picture; the code lets its client tell why.
    if (!member) return command_error("invalid_target");
    // The picture travels as a separate message under the same request id. The host's own player
    // has connection -1, so nothing is sent, yet the command still succeeds.
    if (conn >= 0) {
        _host.send(conn, _host.message(P::AVATAR_DATA, request_id,
                                       {{"memberId", target}, {"avatarData", read_string(*member, "avatarData")}}));
    }
    return command_ok();
}

}  // namespace jz
