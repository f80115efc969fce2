#include "HostRoomServer.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QCryptographicHash>

#include "CommandResult.h"
#include "JsonRead.h"
#include "GameManifest.h"
#include "RequestMemo.h"
#include "RoomBeacon.h"
#include "WsServer.h"

namespace jz {

using P = JorviZetProtocol;

const std::vector<std::string> HostRoomServer::CONFIG_KEYS{"capacity",      "game",  "roomName",
                                                           "visibleNearby", "allowSpectate", "rules",
                                                           "aiCount",       "addAISeat", "removeAISeat"};

namespace {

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

}  // namespace

HostRoomServer::HostRoomServer(FrameClock& clock, Parts parts, QObject* parent)
    : QObject(parent),
      FrameNode(clock),
      _parts(std::move(parts)),
      _room(RoomService::Clocks{[this] { return now_ms(); },
                                _parts.unix_seconds ? _parts.unix_seconds : RoomService::Clocks::system().unix_seconds},
            _parts.seed, room_rules(_parts.games)) {
    ServerTransport* transport = _parts.transport.release();
    transport->setParent(this);
    _ws = transport;
    connect(transport, &ServerTransport::client_opened, this, &HostRoomServer::on_client_opened);
    connect(transport, &ServerTransport::client_frame, this, &HostRoomServer::on_client_frame);
    connect(transport, &ServerTransport::client_message, this, &HostRoomServer::on_client_message);
    connect(transport, &ServerTransport::client_closed, this, &HostRoomServer::on_client_closed);
}

HostRoomServer::~HostRoomServer() = default;

// ---- starting and stopping ----

json HostRoomServer::start(const json& profile, int capacity, const json& options, int start_port) {
    if (_started) return command_error("host_start_failed");
    const json& opts = as_record(options);
    if (!GameManifest::is_available(read_string(opts, "game", GameManifest::MAHJONG))) {
        return command_error("game_unavailable");
    }
    const int port = _ws ? _ws->listen(start_port, P::PORT_ATTEMPTS) : -1;
    if (port < 0) return command_error("host_start_failed");
    _port = port;
    _started = true;
    _host_id = new_member_id();
    json room_options = json::object();
    for (const char* key : {"roomName", "visibleNearby", "game"}) {
        if (opts.contains(key)) room_options[key] = opts[key];
    }
    room_options["avatar"] = read_string(profile, "avatar", "C01");
    room_options["avatarData"] = read_string(profile, "avatarData");
    _room.create(_host_id, read_string(profile, "nickname", DEFAULT_HOST_NAME), capacity, room_options);
    _capabilities[_host_id] = Capabilities{P::SUPPORTED_ISLAND_RULES, true};
    const std::string token = P::random_token(16);
    _tokens[token] = _host_id;
    _member_token[_host_id] = token;
    json snap = full_snapshot();
    advertise(snap);
    return {{"ok", true}, {"memberId", _host_id}, {"resumeToken", token}, {"port", _port},
            {"snapshot", std::move(snap)}, {"sequence", _events.sequence()}};
}

void HostRoomServer::stop(const std::string& reason) {
    if (_stopped) return;
    _stopped = true;
    if (_started) broadcast(P::ROOM_CLOSED, {{"reason", reason}});
    if (_parts.discovery) _parts.discovery->stop_advertising();
    if (_ws) {
        disconnect(_ws, nullptr, this, nullptr);
        // The transport finishes its closes on its own and frees itself; it may outlive us.
        _ws->shutdown();
    }
}

// ---- connections ----

void HostRoomServer::on_client_opened(int conn) {
    const int64_t now = now_ms();
    _conn_stats[conn] = RateWindow{now, now, 0, 0, now};
}

HostRoomServer::RateWindow& HostRoomServer::window_of(int conn, int64_t now) {
    auto it = _conn_stats.find(conn);
    if (it == _conn_stats.end()) it = _conn_stats.emplace(conn, RateWindow{now, now, 0, 0, now}).first;
    return it->second;
}

// Every frame counts, parsed or not. The close comes at the first frame past the limit and is
// requested once, so a flood cannot keep pushing it back.
void HostRoomServer::on_client_frame(int conn, qint64 bytes) {
    const int64_t now = now_ms();
    RateWindow& window = window_of(conn, now);
    window.serve = false;
    if (window.muted) return;
    if (now - window.start_ms >= RATE_WINDOW_MS) {
        window.start_ms = now;
        window.count = 0;
        window.bytes = 0;
    }
    ++window.count;
    window.bytes += bytes;
    window.last_ms = now;
    if (window.count > MAX_MSGS_PER_SEC * FLOOD_FACTOR || window.bytes > MAX_BYTES_PER_WINDOW) {
        close_once(conn, P::CLOSE_FLOOD, "rate");
        return;
    }
    window.serve = window.count <= MAX_MSGS_PER_SEC;
}

void HostRoomServer::close_once(int conn, int code, const std::string& reason, int delay_ms, bool mute) {
    RateWindow& window = window_of(conn, now_ms());
    if (mute) {
        window.muted = true;
        window.serve = false;
    }
    if (window.closing) return;
    window.closing = true;
    if (_ws) _ws->close_conn(conn, code, reason, delay_ms);
}

bool HostRoomServer::send_text(int conn, const std::string& text) {
    if (!_ws) return false;
    if (_ws->send_text(conn, text)) return true;
    // The member stopped reading (or the connection is already going): close it now so that it
    // comes back through its replay or a snapshot instead of missing events. What it sent before
    // is still served: a LEAVE just before its own close still removes the member.
    if (auto it = _conn_stats.find(conn); it != _conn_stats.end())
        close_once(conn, P::CLOSE_BACKLOG, "backlog", 0, false);
    return false;
}

void HostRoomServer::on_client_message(int conn, const json& envelope) {
    auto window = _conn_stats.find(conn);
    if (window == _conn_stats.end() || !window->second.serve) return;
    window->second.serve = false;
    const std::string kind = read_string(envelope, "type");
    const std::string request_id = read_string(envelope, "requestId");
    const json payload = read_record(envelope, "payload");
    if (kind == P::PING) {
        send(conn, message(P::PONG, request_id, {{"sequence", _events.sequence()}}));
        return;
    }
    auto joined = _conn_member.find(conn);
    if (joined == _conn_member.end()) {
        if (kind == P::ROOM_JOIN) {
            handle_join(conn, payload, request_id);
        } else {
            send(conn, message(P::COMMAND_RESULT, request_id, command_error("not_joined")));
        }
        return;
    }
    const std::string member = joined->second;
    const json result = dispatch(member, conn, kind, payload, request_id);
    json answer{{"ok", is_ok(result)}};
    if (const json* error = field(result, "error")) answer["error"] = *error;
    // Also after ROOM_CLOSE: a transport that is shutting down still sends until its closes.
    send(conn, message(P::COMMAND_RESULT, request_id, answer));
}

void HostRoomServer::on_client_closed(int conn) {
    _conn_stats.erase(conn);
    auto bound = _conn_member.find(conn);
    if (bound == _conn_member.end()) return;
    const std::string member = bound->second;
    _conn_member.erase(bound);
    auto current = _member_conn.find(member);
    if (current == _member_conn.end() || current->second != conn) return;
    _member_conn.erase(current);
    if (!_room.member(member)) return;
    _room.set_online(member, false);
    if (MatchEngine* engine = match()) engine->set_online(member, false);
    _offline_since[member] = now_ms();
    broadcast_state();
}

// ---- joining ----

void HostRoomServer::handle_join(int conn, const json& p, const std::string& request_id) {
    Capabilities caps;
    caps.aeroplane = integer(p.contains("supportedAeroplaneRules") ? p["supportedAeroplaneRules"] : json(),
                             P::AEROPLANE_RULES_VERSION, P::AEROPLANE_RULES_VERSION);
    if (_room.game() == GameManifest::AEROPLANE && !caps.aeroplane) {
        return reject(conn, request_id, "incompatible_game_rules");
    }
    caps.island = P::island_capabilities(field(p, "supportedIslandRules"));
    if (caps.island.empty()) return reject(conn, request_id, "invalid_choice");
    if (_room.game() == GameManifest::MONOPOLY &&
        std::find(caps.island.begin(), caps.island.end(), island_rules_version()) == caps.island.end()) {
        return reject(conn, request_id, "incompatible_game_rules");
    }

    std::string member;
    const std::string token = read_string(p, "resumeToken");
    if (auto known = _tokens.find(token); !token.empty() && known != _tokens.end() && _room.member(known->second)) {
        member = known->second;
    } else if (auto earlier = _join_requests.find(request_id);
               earlier != _join_requests.end() && _room.member(earlier->second)) {
        member = earlier->second;
    }
    if (!member.empty()) {
        if (member == _host_id) return reject(conn, request_id, "forbidden");
        bind(conn, member);
        _capabilities[member] = caps;
        send(conn, message(P::JOIN_ACCEPTED, request_id,
                           {{"memberId", member}, {"resumeToken", _member_token[member]}, {"hostId", _host_id},
                            {"resumed", true}, {"islandRulesVersion", island_rules_version()}}));
        send_catch_up(conn, p);
        send_view(member);
        broadcast_state();
        return;
    }

    if (_room.closed()) return reject(conn, request_id, "room_closed");
    member = new_member_id();
    std::string avatar_data = read_string(p, "avatarData");
    if (avatar_data.size() > JorviZetProtocol::MAX_AVATAR_DATA) avatar_data.clear();
    const json profile{{"avatar", read_string(p, "avatar", "C01")}, {"avatarData", std::move(avatar_data)}};
    const json joined = _room.join(member, read_string(p, "nickname", DEFAULT_MEMBER_NAME),
                                   "join:" + P::random_token(8), profile);
    if (!is_ok(joined)) return reject(conn, request_id, read_string(joined, "error", "room_closed"));
    const std::string new_token = P::random_token(16);
    _tokens[new_token] = member;
    _member_token[member] = new_token;
    _join_requests[request_id] = member;
    bind(conn, member);
    _capabilities[member] = caps;
    send(conn, message(P::JOIN_ACCEPTED, request_id,
                       {{"memberId", member}, {"resumeToken", new_token}, {"hostId", _host_id}, {"resumed", false},
                        {"islandRulesVersion", island_rules_version()}}));
    send(conn, message(P::ROOM_SNAPSHOT, "snap-" + std::to_string(_events.sequence()), full_snapshot()));
    broadcast_state();
}

void HostRoomServer::reject(int conn, const std::string& request_id, const std::string& code) {
    send(conn, message(P::JOIN_REJECTED, request_id, {{"error", code}}));
    if (_ws) _ws->close_conn(conn, P::CLOSE_JOIN_REFUSED, code);
}

void HostRoomServer::bind(int conn, const std::string& member) {
    if (auto old = _member_conn.find(member); old != _member_conn.end() && old->second != conn) {
        _conn_member.erase(old->second);
        if (_ws) _ws->close_conn(old->second, P::CLOSE_REPLACED, "replaced");
    }
    _member_conn[member] = conn;
    _conn_member[conn] = member;
    _offline_since.erase(member);
    _room.set_online(member, true);
    if (MatchEngine* engine = match()) engine->set_online(member, true);
}

// The missed events when the log still reaches back and they fit the outbound buffer,
// else a snapshot.
void HostRoomServer::send_catch_up(int conn, const json& p) {
    const int64_t last = read_whole(p, "lastSequence", INT64_MIN, INT64_MAX).value_or(0);
    if (last > 0) {
        if (auto texts = _events.replay(_room.room_id(), last, REPLAY_BUDGET_BYTES)) {
            for (const std::string& text : *texts) {
                if (!send_text(conn, text)) break;
            }
            return;
        }
    }
    send(conn, message(P::ROOM_SNAPSHOT, "snap-" + std::to_string(_events.sequence()), full_snapshot()));
}

void HostRoomServer::remove_member(const std::string& member, std::string_view notice) {
    if (auto bound = _member_conn.find(member); bound != _member_conn.end()) {
        const int conn = bound->second;
        if (!notice.empty()) send(conn, P::make_message(_room.room_id(), std::string(notice), "evt-KICKED", _events.sequence(),
                                                        json::object()));
        _conn_member.erase(conn);
        _member_conn.erase(bound);
        std::string reason(notice);
        std::transform(reason.begin(), reason.end(), reason.begin(), [](unsigned char c) { return std::tolower(c); });
        if (_ws) _ws->close_conn(conn, P::CLOSE_REMOVED, reason);
    }
    _capabilities.erase(member);
    _offline_since.erase(member);
    _avatar_hashes.erase(member);
    if (auto token = _member_token.find(member); token != _member_token.end()) {
        _tokens.erase(token->second);
        _member_token.erase(token);
    }
    // Only members still in the room can be taken up by their join request.
    for (auto it = _join_requests.begin(); it != _join_requests.end();) {
        it = it->second == member ? _join_requests.erase(it) : std::next(it);
    }
    if (MatchEngine* engine = match()) engine->hand_over_to_ai(member);
    _room.leave(member);
    broadcast_state();
}

// ---- commands ----

json HostRoomServer::handle_local(const std::string& kind, const json& payload, const std::string& request_id) {
    return dispatch(_host_id, -1, kind, as_record(payload), request_id);
}

json HostRoomServer::handle_as(const std::string& member_id, const std::string& kind, const json& payload,
                               const std::string& request_id) {
    return dispatch(member_id, -1, kind, as_record(payload), request_id);
}

json HostRoomServer::dispatch(const std::string& actor, int conn, const std::string& kind, const json& payload,
                              const std::string& request_id) {
    if (_stopped || !_started) return command_error("room_closed");
    const std::string key = RequestMemo::key(actor, request_id);
    const bool first = _room.processed(key) == nullptr;
    if (match() && (kind == P::ROOM_CONFIGURE || kind == P::ROOM_START)) return command_error("game_in_progress");

    if (kind == P::ROOM_CONFIGURE) return configure_room(actor, payload, key, first);
    if (kind == P::ROOM_READY) {
        json result = _room.set_ready(actor, read_bool(payload, "ready", false), key);
        if (first && is_ok(result)) broadcast_state();
        return result;
    }
    if (kind == P::PROFILE_UPDATE) {
        json result = _room.update_profile(actor, payload, key);
        if (first && is_ok(result)) {
            _avatar_hashes.erase(actor);
            broadcast_state();
        }
        return result;
    }
    if (kind == P::ROOM_KICK) {
        const std::string target = read_string(payload, "memberId");
        json result = _room.kick(actor, target, key);
        if (first && is_ok(result)) remove_member(target, P::KICKED);
        return result;
    }
    if (kind == P::ROOM_START) return start_room_match(actor, payload, key, first);
    if (kind == P::ROOM_CLOSE) {
        json result = _room.close_room(actor, key);
        if (is_ok(result)) stop("closed");
        return result;
    }
    if (kind == P::CHAT_SEND) {
        json result = _room.chat(actor, read_string(payload, "text"), key, read_string(payload, "kind", "text"));
        if (first && is_ok(result)) broadcast(P::CHAT_MESSAGE, result["chat"]);
        return result;
    }
    if (kind == P::AVATAR_REQUEST) return avatar_request(conn, payload, request_id);
    if (kind == P::LEAVE) {
        if (actor == _host_id) return command_error("forbidden");
        remove_member(actor, "");
        return command_ok();
    }
    if (GameModule* module = owner_of(kind)) return module->command(*this, actor, kind, payload, request_id, key);
    return command_error("unknown_command");
}

json HostRoomServer::configure_room(const std::string& actor, const json& payload, const std::string& key,
                                    bool first) {
    if (auto refusal = incompatible(read_string(payload, "game"))) return *refusal;
    json values = json::object();
    for (const std::string& name : CONFIG_KEYS) {
        if (payload.contains(name)) values[name] = payload[name];
    }
    json result = _room.configure(actor, values, key);
    if (first && is_ok(result)) broadcast_state();
    return result;
}

json HostRoomServer::start_room_match(const std::string& actor, const json& payload, const std::string& key,
                                      bool first) {
    if (auto refusal = incompatible(_room.game())) return *refusal;
    GameModule* module = module_for(_room.game());
    if (!module || !module->playable()) return command_error("game_unavailable");
    json result = _room.start_game(actor, key, payload.contains("playerCount") ? payload["playerCount"] : json());
    if (first && is_ok(result)) start_match(*module);
    return result;
}

json HostRoomServer::avatar_request(int conn, const json& payload, const std::string& request_id) {
    const std::string target = read_string(payload, "memberId");
    const json* member = _room.member(target);
    // A requester whose member has left gets no picture; the code lets its client tell why.
    if (!member) return command_error("invalid_target");
    if (conn >= 0) {
        send(conn, message(P::AVATAR_DATA, request_id,
                           {{"memberId", target}, {"avatarData", read_string(*member, "avatarData")}}));
    }
    return command_ok();
}

// ---- capabilities ----

bool HostRoomServer::someone_lacks_aeroplane() const {
    return std::any_of(_room.members().begin(), _room.members().end(), [this](const json& m) {
        auto it = _capabilities.find(read_string(m, "id"));
        return it == _capabilities.end() || !it->second.aeroplane;
    });
}

bool HostRoomServer::someone_lacks_island(int version) const {
    return std::any_of(_room.members().begin(), _room.members().end(), [&](const json& m) {
        auto it = _capabilities.find(read_string(m, "id"));
        const std::vector<int> island = it == _capabilities.end() ? std::vector<int>{1} : it->second.island;
        return std::find(island.begin(), island.end(), version) == island.end();
    });
}

int HostRoomServer::island_rules_version() const {
    json described{{"islandRulesVersion", P::ISLAND_RULES_VERSION}};
    if (_match) _match_module->describe(*_match, described);
    return int(read_number(described, "islandRulesVersion", P::ISLAND_RULES_VERSION));
}

bool HostRoomServer::all_members_play(std::string_view game, int rules_version) const {
    if (game == GameManifest::AEROPLANE) return !someone_lacks_aeroplane();
    if (game == GameManifest::MONOPOLY) return !someone_lacks_island(rules_version);
    return true;
}

std::optional<json> HostRoomServer::incompatible(std::string_view game) const {
    if ((game == GameManifest::AEROPLANE && someone_lacks_aeroplane()) ||
        (game == GameManifest::MONOPOLY && someone_lacks_island(P::ISLAND_RULES_VERSION))) {
        return command_error("incompatible_game_rules");
    }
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
    return _match_module == &module ? _match.get() : nullptr;
}

void HostRoomServer::keep_rules(const std::string& key, const json& rules) { _room.keep_rules(key, rules); }

void HostRoomServer::start_match(GameModule& module) {
    const std::string game = _room.game();
    const std::vector<GameSeat> seats = GameSeat::for_match(game, _room.members(), _room.ai_count());
    const std::string match_id = module.has_match_id() ? P::random_token(12) : std::string();
    _match = module.make_match({seats, _room.rules(), match_id, now_ms()});
    if (!_match) return;
    _match_module = &module;
    _match->on_changed([this] { _views_dirty = true; });
    _views_dirty = true;
    _room.clear_readiness();
    const json state = state_broadcast();
    json started{{"game", game}, {"seats", state["gameSeats"]}};
    if (!match_id.empty()) started["matchId"] = match_id;
    broadcast(P::GAME_STARTED, started);
}

void HostRoomServer::end_match() {
    if (!_match) return;
    const std::string ended = _match_module->match_id(*_match);
    _match.reset();
    _match_module = nullptr;
    _views_dirty = false;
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
    const std::string request_id = std::string(_match_module->view_prefix()) + std::to_string(_match->version());
    if (member == _host_id) {
        std::optional<json> view = _match->view_for_member(member, now_ms());
        if (view && read_number(*view, "selfSeat", -1) >= 0) emit local_event(message(kind, request_id, *view));
    } else if (auto conn = _member_conn.find(member); conn != _member_conn.end()) {
        // As text: an engine may write it from parts its seats share, without the record.
        if (std::optional<std::string> view = _match->view_text_for_member(member, now_ms()))
            send_text(conn->second, P::message_text(_room.room_id(), kind, request_id, _events.sequence(), *view));
    }
}

// ---- frame ----

void HostRoomServer::tick(int64_t now) {
    if (_stopped || !_started) return;
    if (_match) {
        _match->advance(now);
        if (_match && _views_dirty) {
            _views_dirty = false;
            send_views();
        }
    }
    for (auto it = _conn_stats.begin(); it != _conn_stats.end();) {
        const bool joined = _conn_member.count(it->first) > 0;
        const bool idle = now - it->second.last_ms > IDLE_TIMEOUT_MS;
        const bool never_joined = !joined && now - it->second.opened_ms > JOIN_TIMEOUT_MS;
        if (it->second.closing || (!idle && !never_joined)) {
            ++it;
            continue;
        }
        if (_ws) _ws->close_conn(it->first, P::CLOSE_IDLE, "idle");
        it = _conn_stats.erase(it);
    }
    std::vector<std::string> gone;
    for (const auto& [member, since] : _offline_since) {
        if (now - since > MEMBER_GRACE_MS) gone.push_back(member);
    }
    for (const std::string& member : gone) remove_member(member, "");
}

// ---- events and snapshots ----

json HostRoomServer::message(const std::string& kind, const std::string& request_id, const json& payload) const {
    return P::make_message(_room.room_id(), kind, request_id, _events.sequence(), payload);
}

bool HostRoomServer::send(int conn, const json& envelope) { return send_text(conn, dump(envelope)); }

void HostRoomServer::broadcast(const std::string& kind, const json& payload) {
    const json envelope = _events.add(_room.room_id(), kind, payload);
    if (_ws && !_conn_member.empty()) {
        const std::string text = dump(envelope);
        for (const auto& [conn, member] : _conn_member) send_text(conn, text);
    }
    emit local_event(envelope);
}

void HostRoomServer::broadcast_state() { state_broadcast(); }

json HostRoomServer::state_broadcast() {
    json state = room_state();
    broadcast(P::ROOM_STATE, state);
    advertise(state);
    return state;
}

void HostRoomServer::advertise(const json& state) {
    if (!_parts.discovery) return;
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
    if (_room.game() == GameManifest::AEROPLANE) snap["aeroplaneRulesVersion"] = P::AEROPLANE_RULES_VERSION;
    snap["islandRulesVersion"] = island_rules_version();
    for (json& member : snap["members"]) {
        const std::string id = read_string(member, "id");
        const json* stored = _room.member(id);
        const json* picture = stored ? field(*stored, "avatarData") : nullptr;
        static const std::string none;
        member["avatarHash"] = avatar_hash(id, picture && picture->is_string() ? picture->get_ref<const std::string&>() : none);
    }
    return snap;
}

// Pictures change only by PROFILE_UPDATE (which forgets the member's entry), while every
// snapshot names them all: each hash is computed once per picture.
const std::string& HostRoomServer::avatar_hash(const std::string& member, const std::string& data) {
    auto known = _avatar_hashes.find(member);
    if (known != _avatar_hashes.end()) return known->second;
    std::string hash;
    if (!data.empty()) {
        hash = QCryptographicHash::hash(QByteArray::fromStdString(data), QCryptographicHash::Md5).toHex().toStdString();
    }
    return _avatar_hashes.emplace(member, std::move(hash)).first->second;
}

std::string HostRoomServer::address() const {
    const std::vector<std::string> addresses = P::local_ipv4();
    return (addresses.empty() ? std::string("127.0.0.1") : addresses.front()) + ":" + std::to_string(_port);
}

std::string HostRoomServer::new_member_id() const { return "m-" + P::random_token(6); }

}  // namespace jz
