/*
 * Runs a hosted room. Frames from the transport are counted first, then their messages go to
 * admission while the connection is unbound and to the router once it is bound; the host's own
 * commands enter the same router without a connection. Results return to the sender, while room
 * changes leave as numbered events for the bound connections and `local_event`. A changed match
 * only marks its views dirty, and the next `tick` sends them seat by seat. Ticks do nothing until
 * `start` succeeds, nor after `stop`.
 */
#include "HostRoomServer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QCryptographicHash>

#include "CommandResult.h"
#include "JsonRead.h"
#include "GameManifest.h"
#include "RoomBeacon.h"

namespace jz {

using P = JorviZetProtocol;

const std::vector<std::string> HostRoomServer::CONFIG_KEYS{"capacity",      "game",  "roomName",
                                                           "visibleNearby", "allowSpectate", "rules",
                                                           "aiCount",       "addAISeat", "removeAISeat"};

namespace {

// Returns a reference to `value` itself or to a shared empty object, so the result must not
// outlive the argument.
const json& as_record(const json& value) {
    static const json empty = json::object();
    return value.is_object() ? value : empty;
}

bool is_ok(const json& result) { return read_bool(result, "ok"); }

// The games' own entries of the room's rules record.
std::vector<GameRules> room_rules(const GameModules& games) {
    std::vector<GameRules> out;
    for (const auto& module : games) {
        if (std::optional<GameRules> rules = module->room_rules()) out.push_back(std::move(*rules));
    }
    return out;
}

// The games' seat rules.
std::vector<GameSeating> seatings(const GameModules& games) {
    std::vector<GameSeating> out;
    for (const auto& module : games) out.push_back(module->seating());
    return out;
}

}  // namespace

// Members are initialised in declaration order: `_parts` comes first because `_connections` and
// `_room` are built from it. The `joined` callback reads `_members`, which is constructed later,
// so it may not be called while `_connections` is being built.
HostRoomServer::HostRoomServer(FrameClock& clock, Parts parts, QObject* parent)
    : QObject(parent),
      FrameNode(clock),
      _parts(std::move(parts)),
      _connections(_parts.transport.release(), [this](int conn) { return _members.bound().count(conn) > 0; }),
      _room(RoomService::Clocks{[this] { return now_ms(); },
                                _parts.unix_seconds ? _parts.unix_seconds : RoomService::Clocks::system().unix_seconds},
            _parts.seed, room_rules(_parts.games), seatings(_parts.games)) {
    ServerTransport* transport = _connections.transport();
    // The unique_ptr gave up the transport above, so from here the QObject parent owns it.
    transport->setParent(this);
    connect(transport, &ServerTransport::client_opened, this, &HostRoomServer::on_client_opened);
    // `serve` answers for the frame counted last, so this signal has to arrive before the
    // `client_message` of the same frame.
    connect(transport, &ServerTransport::client_frame, this,
            [this](int conn, qint64 bytes) { _connections.count_frame(conn, bytes, now_ms()); });
    connect(transport, &ServerTransport::client_message, this, &HostRoomServer::on_client_message);
    connect(transport, &ServerTransport::client_closed, this, &HostRoomServer::on_client_closed);
}

HostRoomServer::~HostRoomServer() = default;

// ---- starting and stopping ----

json HostRoomServer::start(const json& profile, int capacity, const json& options, int start_port) {
    if (_started) return command_error("host_start_failed");
    const json& opts = as_record(options);
    // The game check and the listen both come before `_started` is set and the room is created, so
    // a failed start leaves no room behind and can be tried again.
    if (!GameManifest::is_available(read_string(opts, "game", GameManifest::DEFAULT_GAME))) {
        return command_error("game_unavailable");
    }
    ServerTransport* transport = _connections.transport();
    const int port = transport ? transport->listen(start_port, P::PORT_ATTEMPTS) : -1;
    if (port < 0) return command_error("host_start_failed");
    _port = port;
    _started = true;
    _host_id = new_member_id();
    json room_options = json::object();
    // Reading a missing key from a const json with [] is undefined, hence the `contains` test;
    // absent options also stay absent instead of reaching the room as null.
    for (const char* key : {"roomName", "visibleNearby", "game"}) {
        if (opts.contains(key)) room_options[key] = opts[key];
    }
    room_options["avatar"] = read_string(profile, "avatar", "C01");
    room_options["avatarData"] = read_string(profile, "avatarData");
    _room.create(_host_id, read_string(profile, "nickname", DEFAULT_HOST_NAME), capacity, room_options);
    const std::string token = P::random_token(16);
    // The host gets a record like other members, but with no connection and no offline time.
    // Broadcasts over bound connections therefore pass it by, and the grace period in `tick` does
    // not remove it.
    HostMember& host = _members.add(_host_id, token);
    for (const auto& module : _parts.games) {
        if (module->checks_members()) host.rules[std::string(module->game())] = module->host_rules();
    }
    json snap = full_snapshot();
    advertise(snap);
    return {{"ok", true}, {"memberId", _host_id}, {"resumeToken", token}, {"port", _port},
            {"snapshot", std::move(snap)}, {"sequence", _events.sequence()}};
}

void HostRoomServer::stop(const std::string& reason) {
    if (_stopped) return;
    // Set before the broadcast, because a listener of `local_event` may call `stop` again while
    // ROOM_CLOSED is being delivered; that nested call then returns at once.
    _stopped = true;
    if (_started) broadcast(P::ROOM_CLOSED, {{"reason", reason}});
    if (_parts.discovery) _parts.discovery->stop_advertising();
    if (ServerTransport* transport = _connections.transport()) {
        // Without this, each connection closed by the shutdown would run `on_client_closed` and
        // broadcast a new room state after ROOM_CLOSED.
        disconnect(transport, nullptr, this, nullptr);
        // The transport finishes its closes on its own and frees itself; it may outlive us.
        transport->shutdown();
    }
}

// ---- connections ----

void HostRoomServer::on_client_opened(int conn) { _connections.open(conn, now_ms()); }

void HostRoomServer::on_client_message(int conn, const json& envelope) {
    // A message over the limit is dropped without any answer, not even an error.
    if (!_connections.serve(conn)) return;
    const std::string kind = read_string(envelope, "type");
    const std::string request_id = read_string(envelope, "requestId");
    const json payload = read_record(envelope, "payload");
    // Handled before the membership test, so a connection that has not joined gets its PONG too.
    if (kind == P::PING) {
        send(conn, message(P::PONG, request_id, {{"sequence", _events.sequence()}}));
        return;
    }
    const HostMember* joined = _members.by_conn(conn);
    if (!joined) {
        if (kind == P::ROOM_JOIN) {
            _admission.join(conn, payload, request_id);
        } else {
            send(conn, message(P::COMMAND_RESULT, request_id, command_error("not_joined")));
        }
        return;
    }
    // Copied because the command may remove this very member, for example a LEAVE, after which
    // `joined` would dangle.
    const std::string member = joined->id;
    const json result = _router.dispatch(member, conn, kind, payload, request_id);
    // A remote sender gets only `ok` and `error`; the other fields of the result are left out
    // here, while `handle_local` returns the result whole.
    json answer{{"ok", is_ok(result)}};
    if (const json* error = field(result, "error")) answer["error"] = *error;
    // Also after ROOM_CLOSE: a transport that is shutting down still sends until its closes.
    send(conn, message(P::COMMAND_RESULT, request_id, answer));
}

void HostRoomServer::on_client_closed(int conn) {
    _connections.forget(conn);
    const std::string member = _members.unbind(conn);
    // The id is empty when the connection never joined or when its member has since been bound to
    // another one. In both cases nobody went away, so no state is broadcast.
    if (member.empty() || !_room.member(member)) return;
    _room.set_online(member, false);
    if (MatchEngine* engine = match()) engine->set_online(member, false);
    // Starts the grace period: the member keeps its record and token, and can resume until `tick`
    // finds this time too old.
    if (HostMember* record = _members.find(member)) record->offline_since = now_ms();
    broadcast_state();
}

// `member` is still used after its record is erased, so callers must pass a string that does not
// live inside that record. An empty `notice` sends no message but still closes a bound connection.
void HostRoomServer::remove_member(const std::string& member, std::string_view notice) {
    if (const HostMember* record = _members.find(member); record && record->conn >= 0) {
        const int conn = record->conn;
        if (!notice.empty()) send(conn, P::make_message(_room.room_id(), std::string(notice), "evt-KICKED", _events.sequence(),
                                                        json::object()));
        std::string reason(notice);
        // The close reason is the notice in lower case, so "KICKED" becomes "kicked". The unsigned
        // char matters, since `tolower` is undefined for negative values.
        std::transform(reason.begin(), reason.end(), reason.begin(), [](unsigned char c) { return std::tolower(c); });
        _connections.close(conn, P::CLOSE_REMOVED, reason);
    }
    // Unbinds the connection before the broadcast below, so the removed member does not receive
    // the room state that no longer lists it.
    _members.remove(member);
    _avatar_hashes.erase(member);
    if (MatchEngine* engine = match()) engine->hand_over_to_ai(member);
    _room.leave(member);
    broadcast_state();
}

// ---- commands ----

json HostRoomServer::handle_local(const std::string& kind, const json& payload, const std::string& request_id) {
    return _router.dispatch(_host_id, -1, kind, as_record(payload), request_id);
}

json HostRoomServer::handle_as(const std::string& member_id, const std::string& kind, const json& payload,
                               const std::string& request_id) {
    return _router.dispatch(member_id, -1, kind, as_record(payload), request_id);
}

// ---- capabilities ----

bool HostRoomServer::all_members_play(std::string_view game, int rules_version) const {
    const GameModule* module = module_for(game);
    // A game without a module, or one whose module does not check members, counts as playable by
    // everyone.
    if (!module || !module->checks_members()) return true;
    const std::vector<int> assumed = module->assumed_rules();
    return std::all_of(_room.members().begin(), _room.members().end(), [&](const json& m) {
        const HostMember* record = _members.find(read_string(m, "id"));
        const std::vector<int>* known = record ? record->rules_of(game) : nullptr;
        // Only silence falls back to the assumed versions. With {1} assumed, a member that said
        // nothing fails for version 2 and one that named {1, 2} passes, while one that named an
        // empty list fails for every version.
        const std::vector<int>& versions = known ? *known : assumed;
        return std::find(versions.begin(), versions.end(), rules_version) != versions.end();
    });
}

std::optional<json> HostRoomServer::incompatible(std::string_view game) const {
    const GameModule* module = module_for(game);
    if (module && !all_members_play(game, module->rules_version(nullptr))) return command_error("incompatible_game_rules");
    return std::nullopt;
}

// ---- matches ----

GameModule* HostRoomServer::module_for(std::string_view game) const {
    for (const auto& module : _parts.games) {
        if (module->game() == game) return module.get();
    }
    return nullptr;
}

GameModule* HostRoomServer::owner_of(std::string_view type) const {
    for (const auto& module : _parts.games) {
        if (module->owns(type)) return module.get();
    }
    return nullptr;
}

MatchEngine* HostRoomServer::match_of(const GameModule& module) const {
    // A module sees the running match only if it made it; for the others the answer is null even
    // while a match runs.
    return _match_module == &module ? _match.get() : nullptr;
}

void HostRoomServer::keep_rules(const std::string& key, const json& rules) { _room.keep_rules(key, rules); }

void HostRoomServer::start_match(GameModule& module) {
    const std::string game = _room.game();
    const std::vector<GameSeat> seats = GameSeat::for_match(module.seating(), _room.members(), _room.ai_count());
    const std::string match_id = module.has_match_id() ? P::random_token(12) : std::string();
    _match = module.make_match({seats, _room.rules(), match_id, now_ms()});
    if (!_match) return;
    _match_module = &module;
    // The callback only raises a flag, so several changes between two sends cost one round of
    // views, and views are not built in the middle of an engine's change.
    _match->on_changed([this] { _views_dirty = true; });
    // Raised by hand so that the first views go out even if the engine reports no change after its
    // creation.
    _views_dirty = true;
    _room.clear_readiness();
    // ROOM_STATE goes out before GAME_STARTED, and the seats are taken from its payload so that
    // both events name the same ones.
    const json state = state_broadcast();
    json started{{"game", game}, {"seats", state["gameSeats"]}};
    if (!match_id.empty()) started["matchId"] = match_id;
    broadcast(P::GAME_STARTED, started);
}

void HostRoomServer::end_match() {
    if (!_match) return;
    // Read while the engine still exists; after the reset there is nothing left to ask.
    const std::string ended = _match_module->match_id(*_match);
    _match.reset();
    _match_module = nullptr;
    _views_dirty = false;
    // Comes after the reset, so this state already shows `gameActive` false when GAME_ENDED
    // follows it.
    broadcast_state();
    broadcast(P::GAME_ENDED, {{"matchId", ended}});
}

void HostRoomServer::send_views() {
    const json seats = _match->seats();
    if (!seats.is_array()) return;
    for (const json& seat : seats) {
        if (read_string(seat, "kind") == GameSeat::HUMAN) send_view(read_string(seat, "memberId"));
    }
}

void HostRoomServer::send_view(const std::string& member) {
    if (!_match || member.empty()) return;
    const std::string kind(_match_module->view_type());
    // The request id ends in the match version: at version 7 it is the module's prefix followed by
    // 7.
    const std::string request_id = std::string(_match_module->view_prefix()) + std::to_string(_match->version());
    if (member == _host_id) {
        std::optional<json> view = _match->view_for_member(member, now_ms());
        // The host's view leaves as a signal, and only when it names a seat; a missing `selfSeat`
        // reads as -1 and is not delivered.
        if (view && read_number(*view, "selfSeat", -1) >= 0) emit local_event(message(kind, request_id, *view));
    } else if (const HostMember* record = _members.find(member); record && record->conn >= 0) {
        // As text: an engine may write it from parts its seats share, without the record.
        if (std::optional<std::string> view = _match->view_text_for_member(member, now_ms()))
            _connections.send_text(record->conn,
                                   P::message_text(_room.room_id(), kind, request_id, _events.sequence(), *view));
    }
}

// ---- frame ----

void HostRoomServer::tick(int64_t now) {
    if (_stopped || !_started) return;
    if (_match) {
        _match->advance(now);
        // `_match` is tested again because advancing may end the match through `end_match`, which
        // clears the pointer that `send_views` dereferences.
        if (_match && _views_dirty) {
            // Cleared before sending, so a change raised while views are being built is kept for
            // the next tick rather than lost.
            _views_dirty = false;
            send_views();
        }
    }
    _connections.expire(now);
    // A member that went away at 100000 is still kept at 160000, where the cutoff equals its time,
    // and removed by the first tick after that. The ids are copies, so removing records inside the
    // loop does not disturb it.
    for (const std::string& member : _members.offline_before(now - MEMBER_GRACE_MS)) remove_member(member, "");
}

// ---- events and snapshots ----

json HostRoomServer::message(const std::string& kind, const std::string& request_id, const json& payload) const {
    return P::make_message(_room.room_id(), kind, request_id, _events.sequence(), payload);
}

bool HostRoomServer::send(int conn, const json& envelope) { return _connections.send_text(conn, dump(envelope)); }

json HostRoomServer::broadcast(const std::string& kind, json payload) {
    json envelope = _events.add(_room.room_id(), kind, std::move(payload));
    const std::string& text = _events.newest_text();
    // Remote members are served before `local_event` is emitted: a listener may issue a command
    // that broadcasts again, and sending first keeps the events in number order on each
    // connection. The text is the same for all, so it is fetched once.
    for (const auto& [conn, member] : _members.bound()) _connections.send_text(conn, text);
    emit local_event(envelope);
    return envelope;
}

void HostRoomServer::broadcast_state() { state_broadcast(); }

json HostRoomServer::state_broadcast() {
    // Takes the payload out of the returned envelope, which spares building the room state a
    // second time for the beacon.
    json state = std::move(broadcast(P::ROOM_STATE, room_state())["payload"]);
    advertise(state);
    return state;
}

void HostRoomServer::advertise(const json& state) {
    if (!_parts.discovery) return;
    // Each state broadcast passes through here, so a room that is hidden or closed loses its
    // beacon with the next one, without a separate call.
    if (_room.visible_nearby() && !_room.closed() && !_stopped) {
        _parts.discovery->advertise(RoomBeacon::from_snapshot(state, _port));
    } else {
        _parts.discovery->stop_advertising();
    }
}

json HostRoomServer::room_state() { return snapshot(false); }

json HostRoomServer::full_snapshot() { return snapshot(true); }

json HostRoomServer::snapshot(bool with_chats) {
    json snap = _room.snapshot(with_chats, false);
    snap["gameActive"] = _match != nullptr;
    snap["gameSeats"] = _match ? GameSeat::summary(_match->seats()) : json::array();
    snap["gameMatchId"] = _match ? _match_module->match_id(*_match) : std::string();
    for (const auto& module : _parts.games) {
        // Runs for each module, not just that of the chosen game; those without a running match
        // get null.
        module->describe_room(match_of(*module), _room.game() == module->game(), snap);
    }
    // The snapshot lists the room's members in the room's order.
    json& members = snap["members"];
    const std::vector<json>& stored = _room.members();
    // Entries are paired by index, so this holds only while both lists keep the same order; the
    // shorter one bounds the loop.
    for (size_t i = 0; i < members.size() && i < stored.size(); ++i) {
        const json* picture = field(stored[i], "avatarData");
        static const std::string none;
        // `none` is a named static so that both branches are const lvalues and the picture is
        // passed by reference; a temporary there would copy the whole picture on each snapshot.
        members[i]["avatarHash"] = avatar_hash(read_string(stored[i], "id"),
                                               picture && picture->is_string() ? picture->get_ref<const std::string&>() : none);
    }
    return snap;
}

// Pictures change only by PROFILE_UPDATE (which forgets the member's entry), while every
// snapshot names them all: each hash is computed once per picture.
const std::string& HostRoomServer::avatar_hash(const std::string& member, const std::string& data) {
    auto known = _avatar_hashes.find(member);
    // The stored hash is returned without looking at `data`, so whoever changes a picture has to
    // erase the entry first.
    if (known != _avatar_hashes.end()) return known->second;
    std::string hash;
    if (!data.empty()) {
        hash = QCryptographicHash::hash(QByteArray::fromStdString(data), QCryptographicHash::Md5).toHex().toStdString();
    }
    // "No picture" is stored too, as an empty hash. The reference stays valid when the map grows,
    // but not once the member's entry is erased.
    return _avatar_hashes.emplace(member, std::move(hash)).first->second;
}

// The port part is 0 until `start` has succeeded.
std::string HostRoomServer::address() const {
    const std::vector<std::string> addresses = P::local_ipv4();
    return (addresses.empty() ? std::string("127.0.0.1") : addresses.front()) + ":" + std::to_string(_port);
}

std::string HostRoomServer::new_member_id() const { return "m-" + P::random_token(6); }

}  // namespace jz
