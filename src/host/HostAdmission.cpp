/*
 * Decides whether a connection that asks to join takes up an existing member or becomes a new one.
 * The join first compares the client's rule versions with the game modules, then looks for a known
 * member, and ends in a resume, an admission or a rejection that closes the connection. Both
 * successful paths bind the connection, store the rules on the member, send the acceptance, bring
 * the client up to date and finally broadcast the room state.
 */
#include "HostAdmission.h"

#include <algorithm>

#include "HostRoomServer.h"
#include "JsonRead.h"

namespace jz {

using P = JorviZetProtocol;

namespace {

bool is_ok(const json& result) { return read_bool(result, "ok"); }

}  // namespace

// A build that cannot play the room's game at its rules is refused first, then one that names
// its rules wrongly.
void HostAdmission::join(int conn, const json& p, const std::string& request_id) {
    Rules rules;
    bool malformed = false;
    for (const auto& module : _host._parts.games) {
        if (!module->checks_members()) continue;
        std::optional<std::vector<int>> versions = module->member_rules(p);
        if (!versions) {
            // Only noted here, so that a later module can still report incompatible rules, which
            // takes precedence over a malformed choice.
            malformed = true;
            continue;
        }
        const int needed = module->rules_version(_host.match_of(*module));
        // Only the room's current game can refuse the join on its version. Versions for the other
        // checked games are still collected and kept with the member.
        if (module->game() == _host._room.game() &&
            std::find(versions->begin(), versions->end(), needed) == versions->end()) {
            return reject(conn, request_id, "incompatible_game_rules");
        }
        rules[std::string(module->game())] = std::move(*versions);
    }
    if (malformed) return reject(conn, request_id, "invalid_choice");

    const std::string token = read_string(p, "resumeToken");
    HostMember* known = token.empty() ? nullptr : _host._members.by_token(token);
    // The request id is tried when the token finds nobody, or finds a member the room no longer
    // has. The room is asked again below because this second lookup may also return someone who
    // has left.
    if (!known || !_host._room.member(known->id)) known = _host._members.by_join_request(request_id);
    if (known && _host._room.member(known->id)) return resume(conn, *known, rules, p, request_id);
    admit(conn, rules, p, request_id);
}

void HostAdmission::resume(int conn, HostMember& member, const Rules& rules, const json& p,
                           const std::string& request_id) {
    // The host's own member cannot be taken over through a connection, even with a matching token
    // or request id.
    if (member.id == _host._host_id) return reject(conn, request_id, "forbidden");
    bind(conn, member);
    member.rules = rules;
    // The acceptance goes out before any events, so the client knows its member id when they
    // arrive.
    accept(conn, member, true, request_id);
    send_catch_up(conn, p);
    _host.send_view(member.id);
    _host.broadcast_state();
}

void HostAdmission::admit(int conn, const Rules& rules, const json& p, const std::string& request_id) {
    RoomService& room = _host._room;
    if (room.closed()) return reject(conn, request_id, "room_closed");
    const std::string id = _host.new_member_id();
    std::string avatar_data = read_string(p, "avatarData");
    // An oversized picture is dropped without refusing the join; the avatar code still stands.
    if (avatar_data.size() > P::MAX_AVATAR_DATA) avatar_data.clear();
    const json profile{{"avatar", read_string(p, "avatar", "C01")}, {"avatarData", std::move(avatar_data)}};
    const json joined = room.join(id, read_string(p, "nickname", HostRoomServer::DEFAULT_MEMBER_NAME),
                                  "join:" + P::random_token(8), profile);
    // The member record and its token are created after this test, so a join the room refuses
    // leaves no record behind.
    if (!is_ok(joined)) return reject(conn, request_id, read_string(joined, "error", "room_closed"));
    HostMember& member = _host._members.add(id, P::random_token(16), request_id);
    bind(conn, member);
    member.rules = rules;
    accept(conn, member, false, request_id);
    _host.send(conn, _host.message(P::ROOM_SNAPSHOT, "snap-" + std::to_string(_host._events.sequence()),
                                   _host.full_snapshot()));
    _host.broadcast_state();
}

// The message is sent before the close is requested, and the close repeats the same code as its
// reason.
void HostAdmission::reject(int conn, const std::string& request_id, const std::string& code) {
    _host.send(conn, _host.message(P::JOIN_REJECTED, request_id, {{"error", code}}));
    _host._connections.close(conn, P::CLOSE_JOIN_REFUSED, code);
}

void HostAdmission::bind(int conn, HostMember& member) {
    // Returns the connection the member held before, negative when there was none. The old one is
    // closed, so a member keeps a single connection.
    const int replaced = _host._members.bind(member, conn);
    if (replaced >= 0) _host._connections.close(replaced, P::CLOSE_REPLACED, "replaced");
    _host._room.set_online(member.id, true);
    if (MatchEngine* engine = _host.match()) engine->set_online(member.id, true);
}

void HostAdmission::accept(int conn, const HostMember& member, bool resumed, const std::string& request_id) {
    json accepted{{"memberId", member.id}, {"resumeToken", member.token}, {"hostId", _host._host_id}, {"resumed", resumed}};
    // Each game module may add its own fields to the answer before it is sent.
    for (const auto& module : _host._parts.games) module->describe_join(_host.match_of(*module), accepted);
    _host.send(conn, _host.message(P::JOIN_ACCEPTED, request_id, accepted));
}

// The missed events when the log still reaches back and they fit the outbound buffer,
// else a snapshot.
void HostAdmission::send_catch_up(int conn, const json& p) {
    // A missing sequence counts as 0, which skips the replay and leads to a full snapshot.
    const int64_t last = read_whole(p, "lastSequence", INT64_MIN, INT64_MAX).value_or(0);
    if (last > 0) {
        if (auto texts = _host._events.replay(last, HostRoomServer::REPLAY_BUDGET_BYTES)) {
            for (const std::string& text : *texts) {
                // A failed send ends the replay: later events would leave a gap, and no snapshot
                // follows on this path.
                if (!_host._connections.send_text(conn, text)) break;
            }
            return;
        }
    }
    _host.send(conn, _host.message(P::ROOM_SNAPSHOT, "snap-" + std::to_string(_host._events.sequence()),
                                   _host.full_snapshot()));
}

}  // namespace jz
