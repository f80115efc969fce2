#include "JorviZetApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>
#include <QWidget>

#include "CommandResult.h"
#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"
#include "ErrorTexts.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "JZSound.h"
#include "WsClient.h"
#include "WsServer.h"

namespace jz {

namespace {

using P = JorviZetProtocol;

double system_unix_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string md5_hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5).toHex().toStdString();
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// An event number from the host; anything that is not a sane count reads as 0.
int64_t sequence_of(const json& message) {
    return read_whole(message, "sequence", 0, int64_t(1) << 53).value_or(0);
}

json pending_result() { return {{"ok", true}, {"pending", true}}; }

constexpr const char* DEMO_NAMES[] = {"Maya", "Leo", "Ken", "Luna", "Tom", "Nina", "Chris", "Emma", "Jack", "Zoe",
                                      "Sam",  "Rita", "Amy", "Max", "Ivy", "Ben", "Lily", "Owen", "Mia"};
constexpr int DEMO_MEMBERS = int(std::size(DEMO_NAMES));

}  // namespace

JorviZetApp::JorviZetApp(FrameClock& clock, AppSetup setup, QObject* parent)
    : AppEvents(parent),
      FrameNode(clock),
      _clock(clock),
      _setup(std::move(setup)),
      _profile(_setup.data_dir),
      _session(_setup.data_dir, _setup.unix_seconds ? _setup.unix_seconds : system_unix_seconds) {
    setObjectName("JorviZetApp");
    _profile.load_or_create();
    I18nService::initialize(_profile.language);
    apply_locale_arguments();

    _client = _setup.client ? std::move(_setup.client) : std::make_unique<WsClient>(clock);
    _discovery = _setup.discovery ? std::move(_setup.discovery) : std::make_unique<LanDiscovery>(clock);
    connect(_client.get(), &ClientTransport::opened, this, &JorviZetApp::on_opened);
    connect(_client.get(), &ClientTransport::message, this, &JorviZetApp::on_client_message);
    connect(_client.get(), &ClientTransport::closed, this, &JorviZetApp::on_closed);
    connect(_discovery.get(), &LanDiscovery::rooms_changed, this, &JorviZetApp::on_rooms_changed);

    if (_setup.args.empty()) QTimer::singleShot(0, this, &JorviZetApp::resume_saved_session);
}

JorviZetApp::~JorviZetApp() {
    if (_host) _host->stop("closed");
}

void JorviZetApp::apply_locale_arguments() {
    constexpr std::string_view prefix = "--locale=";
    for (const std::string& arg : _setup.args)
        if (starts_with(arg, prefix)) I18n::set_locale(std::string_view(arg).substr(prefix.size()));
}

// --- Start-up and joining ---

void JorviZetApp::resume_saved_session() {
    const std::optional<SessionRecord> saved = _session.take_fresh();
    if (!saved) return;
    const ParsedAddress address = P::parse_address(saved->address);
    if (address.empty()) return;
    start_client_join(address.host + ":" + std::to_string(address.port), saved->resume_token, 0, true);
}

json JorviZetApp::create_room(const std::string& nickname, int capacity, const json& options) {
    const std::string game = read_string(options, "game", GameManifest::MAHJONG);
    if (!GameManifest::is_available(game)) {
        emit notice(QString::fromStdString(error_text("game_unavailable")));
        return json::object();
    }
    tear_down();
    HostRoomServer::Parts parts;
    if (_setup.host_parts) {
        parts = _setup.host_parts();
    } else {
        parts.transport = std::make_unique<WsServer>(_clock);
        parts.discovery = std::make_unique<LanDiscovery>(_clock);
        parts.seed = secure_u64();  // every device draws its own room code
    }
    if (parts.games.empty() && _setup.games) parts.games = _setup.games(secure_u64(), _setup.unix_seconds);
    _room_transport = parts.transport.get();
    _host = std::make_unique<HostRoomServer>(_clock, std::move(parts));
    connect(_host.get(), &HostRoomServer::local_event, this, &JorviZetApp::on_room_event);
    const json profile{{"nickname", nickname}, {"avatar", _profile.avatar}, {"avatarData", _profile.avatar_data}};
    const json started = _host->start(profile, capacity, options.is_object() ? options : json::object(),
                                      _setup.host_start_port);
    if (!read_bool(started, "ok")) {
        _host.reset();
        emit notice(QString::fromStdString(error_text(read_string(started, "error"))));
        return json::object();
    }
    _mode = MODE_HOST;
    _local_id = read_string(started, "memberId");
    _resume_token = read_string(started, "resumeToken");
    _host_address = _host->address();
    _last_sequence = sequence_of(started);
    set_connection_state(ONLINE);
    apply_full_snapshot(read_record(started, "snapshot"));
    _discovery->stop_listening();
    return _snapshot;
}

json JorviZetApp::create_room_from_profile(const std::string& room_name, int capacity, bool visible_nearby,
                                           const std::string& game) {
    return create_room(_profile.nickname, capacity,
                       {{"roomName", room_name}, {"visibleNearby", visible_nearby}, {"game", game}});
}

json JorviZetApp::join_by_address(const std::string& text) {
    const ParsedAddress address = P::parse_address(text);
    if (address.empty()) return command_error("invalid_address");
    start_client_join(address.host + ":" + std::to_string(address.port), "", 0, false);
    return pending_result();
}

json JorviZetApp::join_by_code(const std::string& code) {
    for (const json& room : _nearby_rooms)
        if (read_string(room, "roomId") == code) return join_by_address(read_string(room, "address"));
    if (!_discovery->start_listening()) return command_error("discovery_unavailable");
    _code_search = code;
    _code_deadline = now_ms() + CODE_SEARCH_MS;
    return pending_result();
}

void JorviZetApp::discover_nearby() {
    _discovery->start_listening();
    emit nearby_rooms_changed(_nearby_rooms);
}

void JorviZetApp::on_rooms_changed(const json& rooms) {
    _nearby_rooms = rooms.is_array() ? rooms : json::array();
    emit nearby_rooms_changed(_nearby_rooms);
    if (_code_search.empty()) return;
    for (const json& room : _nearby_rooms) {
        if (read_string(room, "roomId") != _code_search) continue;
        _code_search.clear();
        join_by_address(read_string(room, "address"));
        return;
    }
}

bool JorviZetApp::set_language(const std::string& preference) {
    if (!preference.empty() && std::find(I18n::LOCALES.begin(), I18n::LOCALES.end(), preference) == I18n::LOCALES.end())
        return false;
    _profile.language = preference;
    _profile.save();
    I18nService::initialize(preference);
    return true;
}

void JorviZetApp::start_client_join(const std::string& address, const std::string& token, int64_t last_sequence,
                                    bool silent) {
    tear_down();
    _mode = MODE_CLIENT;
    _host_address = address;
    _resume_token = token;
    _last_sequence = last_sequence;
    _join_request_id = new_request_id();
    _silent_join = silent;
    _entered = false;
    _connection_state = CONNECTING;
    if (!_client->connect_to("ws://" + address)) fail_join("connect_failed");
}

void JorviZetApp::fail_join(const std::string& error) {
    const bool silent = _silent_join;
    const bool entered = _entered || !_views.view().empty();
    tear_down();
    _session.remove();
    if (error == "incompatible_game_rules" && (entered || silent)) {
        emit notice(QString::fromStdString(error_text(error)));
        emit room_left(QString::fromStdString(error));
    } else if (entered) {
        emit room_left(QString::fromStdString(error));
    }
    if (!silent) emit join_failed(QString::fromStdString(error));
}

void JorviZetApp::leave_with(std::string_view notice_text, const QString& reason) {
    tear_down();
    _session.remove();
    emit notice(QString::fromUtf8(notice_text.data(), qsizetype(notice_text.size())));
    emit room_left(reason);
}

void JorviZetApp::give_up_host() { leave_with(HOST_LOST_TEXT, "host_lost"); }

void JorviZetApp::tear_down() {
    if (_host) {
        _host->stop("closed");  // its ROOM_CLOSED comes back while still hosting and is ignored
        _host->disconnect(this);
        _host.reset();
    }
    _client->close_now();
    _mode.clear();
    _snapshot = json::object();
    _views.reset();
    _local_id.clear();
    _pending.clear();
    _room_dirty = false;
    _entered = false;
    _awaiting_room_compatibility = false;
    _reconnect_deadline = 0;
    _code_search.clear();
    set_connection_state(ONLINE);
    set_unread(0);
}

void JorviZetApp::leave_room() {
    if (_mode == MODE_HOST) {
        _host->handle_local(P::ROOM_CLOSE, json::object(), new_request_id());
    } else if (_mode == MODE_CLIENT && _client->is_open()) {
        send_direct(P::LEAVE, json::object(), read_string(_snapshot, "roomId"));
    }
    const bool was_in_room = !_mode.empty();
    tear_down();
    _session.remove();
    if (was_in_room) emit room_left("left");
}

void JorviZetApp::request_close() {
    if (_quitting) return;
    _quitting = true;
    _quit_deadline = now_ms() + SHUTDOWN_WAIT_MS;
    if (_mode == MODE_HOST) tear_down();  // members get ROOM_CLOSED and their close frames
    if (!_room_transport) quit();
}

void JorviZetApp::quit() {
    if (_quit_done) return;
    _quit_done = true;
    if (_setup.quit) _setup.quit();
    else QCoreApplication::exit(0);  // quit() would first ask the windows, whose close comes back here
}

// --- The connection ---

void JorviZetApp::tick(int64_t now) {
    // However many room events came in, the pages rebuild once per frame, after the commands
    // that caused them have been answered.
    if (_room_dirty) {
        _room_dirty = false;
        if (in_room()) emit room_updated(_snapshot);
    }
    if (_quitting && (!_room_transport || now >= _quit_deadline)) quit();
    if (!_code_search.empty() && now > _code_deadline) {
        _code_search.clear();
        emit join_failed("room_not_found");
    }
    if (_mode == MODE_CLIENT) client_tick(now);
}

void JorviZetApp::client_tick(int64_t now) {
    if (_connection_state == RECONNECTING) {
        if (now < _next_retry) return;
        if (now > _reconnect_deadline) {
            give_up_host();
            return;
        }
        _next_retry = now + 2 * RETRY_INTERVAL_MS;
        _client->connect_to("ws://" + _host_address);
        return;
    }
    if (!_client->is_open()) return;
    if (now - _last_ping > PING_INTERVAL_MS) {
        _last_ping = now;
        send_direct(P::PING, json::object(), read_string(_snapshot, "roomId"));
    }
    if (now - _last_rx > SILENCE_TIMEOUT_MS) _client->drop();
}

void JorviZetApp::on_opened() {
    if (_mode != MODE_CLIENT) return;
    _last_rx = now_ms();
    _last_ping = _last_rx;
    _awaiting_room_compatibility = true;
    const json payload{{"resumeToken", _resume_token},
                       {"lastSequence", _last_sequence},
                       {"nickname", _profile.nickname},
                       {"avatar", _profile.avatar},
                       {"avatarData", _profile.avatar_data},
                       {"supportedIslandRules", P::SUPPORTED_ISLAND_RULES},
                       {"supportedAeroplaneRules", P::AEROPLANE_RULES_VERSION}};
    _client->send(P::make_message("", P::ROOM_JOIN, _join_request_id, _last_sequence, payload));
}

void JorviZetApp::on_closed() {
    if (_mode != MODE_CLIENT) return;
    if (!_entered) {
        fail_join("connect_failed");
        return;
    }
    set_connection_state(RECONNECTING);
    if (_reconnect_deadline == 0) _reconnect_deadline = now_ms() + HOST_GRACE_MS;
    _next_retry = now_ms() + RETRY_INTERVAL_MS;
}

void JorviZetApp::on_client_message(const json& message) {
    if (_mode != MODE_CLIENT) return;
    _last_rx = now_ms();
    const std::string type = read_string(message, "type");
    const json& payload = message["payload"];
    if (type == P::JOIN_ACCEPTED) {
        _local_id = read_string(payload, "memberId");
        _resume_token = read_string(payload, "resumeToken");
        _reconnect_deadline = 0;
        _session.save(_host_address, _resume_token);
        set_connection_state(ONLINE);
    } else if (type == P::JOIN_REJECTED) {
        const std::string error = read_string(payload, "error");
        fail_join(error.empty() ? "connect_failed" : error);
    } else if (type == P::COMMAND_RESULT) {
        const std::string request_id = read_string(message, "requestId");
        auto found = std::find_if(_pending.begin(), _pending.end(),
                                  [&](const Pending& pending) { return pending.request_id == request_id; });
        const bool was_pending = found != _pending.end();
        if (was_pending) _pending.erase(found);
        // A background request (an avatar) that fails is no news for the user.
        if (was_pending && payload.value("ok", json()) != true) {
            error_sound();
            emit notice(QString::fromStdString(error_text(read_string(payload, "error"))));
        }
    } else if (type == P::AVATAR_DATA) {
        take_avatar(payload);
    } else if (type == P::PONG) {
    } else if (type == P::KICKED) {
        leave_with(KICKED_TEXT, "kicked");
    } else {
        on_room_event(message);
    }
}

// --- Room events ---

bool JorviZetApp::compatible(const json& record) const {
    const GameViewRules* rules = rules_for(read_string(record, "game"), {});
    return !rules || rules->playable(record);
}

void JorviZetApp::on_room_event(const json& message) {
    if (_mode.empty()) return;
    const std::string type = read_string(message, "type");
    const json& payload = message["payload"];
    const bool client = _mode == MODE_CLIENT;
    const bool room_record = type == P::ROOM_SNAPSHOT || type == P::ROOM_STATE;
    if (room_record && !(has_string(payload, "roomId") && read_list(payload, "members").size() > 0)) return;
    if (room_record && !compatible(payload)) {
        if (client) fail_join("incompatible_game_rules");
        return;
    }
    if (const GameViewRules* rules = rules_for({}, type)) {
        take_view(*rules, payload);
        return;
    }
    if (type == P::ROOM_SNAPSHOT) {
        if (!client) return;
        _last_sequence = sequence_of(message);
        apply_full_snapshot(payload);
        if (_awaiting_room_compatibility) resend_pending();
        if (!_entered) {
            _entered = true;
            _discovery->stop_listening();
            emit room_entered();
        }
        return;
    }
    if (client) {
        const int64_t sequence = sequence_of(message);
        if (sequence <= _last_sequence) return;
        if (_entered && sequence > _last_sequence + 1) {
            // Events were lost on the way: join again, which replays them or sends a snapshot,
            // rather than drawing this one over the hole.
            _client->drop();
            return;
        }
        _last_sequence = sequence;
    }
    if (type == P::ROOM_STATE) {
        json state = payload;
        state["chats"] = read_list(_snapshot, "chats");
        fill_avatars(state);
        _snapshot = std::move(state);
        adopt_match(read_string(_snapshot, "gameMatchId"));
        if (_awaiting_room_compatibility) resend_pending();
        _room_dirty = true;
    } else if (type == P::CHAT_MESSAGE) {
        add_chat(payload);
    } else if (type == P::GAME_STARTED) {
        _views.clear_view();
        adopt_match(read_string(payload, "matchId"));
        emit game_started(payload);
    } else if (type == P::GAME_ENDED) {
        _views.clear_view();
        adopt_match("");
        forget_game_commands();
        emit game_ended();
    } else if (type == P::ROOM_CLOSED && client) {
        leave_with(CLOSED_TEXT, "closed");
    }
}

void JorviZetApp::apply_full_snapshot(const json& record) {
    json snapshot = record;
    if (!snapshot.contains("chats") || !snapshot["chats"].is_array()) snapshot["chats"] = json::array();
    fill_avatars(snapshot);
    _snapshot = std::move(snapshot);
    adopt_match(read_string(_snapshot, "gameMatchId"));
    _unread = 0;
    emit unread_changed(0);
    _room_dirty = true;
}

void JorviZetApp::fill_avatars(json& record) {
    if (!record.contains("members") || !record["members"].is_array()) return;
    const std::string room_id = read_string(record, "roomId");
    for (json& member : record["members"]) {
        if (!member.is_object()) continue;
        const std::string id = read_string(member, "id");
        if (_mode == MODE_HOST) {
            const json* own = _host->room().member(id);
            member["avatarData"] = own ? read_string(*own, "avatarData") : "";
            continue;
        }
        const std::string hash = read_string(member, "avatarHash");
        auto cached = _avatar_cache.find(hash);
        member["avatarData"] = cached != _avatar_cache.end() ? cached->second : "";
        if (hash.empty() || cached != _avatar_cache.end() || _avatar_requested.count(hash) || !_client->is_open())
            continue;
        _avatar_requested.insert(hash);
        send_direct(P::AVATAR_REQUEST, {{"memberId", id}}, room_id);
    }
}

void JorviZetApp::take_avatar(const json& payload) {
    const std::string data = read_string(payload, "avatarData");
    if (data.empty()) return;
    const std::string hash = md5_hex(data);
    // Only pictures this device asked for, once: a host cannot fill the cache unasked.
    if (!_avatar_requested.count(hash) || _avatar_cache.count(hash)) return;
    _avatar_cache.emplace(hash, data);
    if (!in_room()) return;
    fill_avatars(_snapshot);
    _room_dirty = true;
}

void JorviZetApp::add_chat(const json& message) {
    if (!in_room()) return;
    json& chats = _snapshot["chats"];
    if (!chats.is_array()) chats = json::array();
    chats.push_back(message);
    if (chats.size() > RoomService::CHAT_KEEP) chats.erase(chats.begin(), chats.end() - RoomService::CHAT_KEEP);
    if (read_string(message, "sender") != _local_id && !_chat_open) set_unread(_unread + 1);
    emit chat_added(message);
}

void JorviZetApp::resend_pending() {
    _awaiting_room_compatibility = false;
    for (const Pending& pending : _pending) _client->send(pending.envelope);
}

void JorviZetApp::forget_game_commands() {
    std::erase_if(_pending, [this](const Pending& pending) {
        const std::string type = read_string(pending.envelope, "type");
        return std::any_of(_setup.views.begin(), _setup.views.end(),
                           [&](const auto& rules) { return rules->owns_match_command(type); });
    });
}

void JorviZetApp::adopt_match(const std::string& match_id) {
    if (_views.adopt(match_id)) forget_game_commands();
}

void JorviZetApp::take_view(const GameViewRules& rules, const json& view) {
    const GameViewRules::Taken taken = _views.take(rules, view, _local_id, now_ms());
    if (taken == GameViewRules::Taken::incompatible_rules) {
        if (_mode == MODE_CLIENT) fail_join("incompatible_game_rules");
        return;
    }
    if (taken == GameViewRules::Taken::yes) emit game_view_changed(_views.view());
}

// The rules of `game`, or of the game whose views come in `view_type`.
const GameViewRules* JorviZetApp::rules_for(std::string_view game, std::string_view view_type) const {
    for (const auto& rules : _setup.views) {
        if ((!game.empty() && rules->game() == game) || (!view_type.empty() && rules->view_type() == view_type))
            return rules.get();
    }
    return nullptr;
}

// --- What screens read ---

bool JorviZetApp::is_host() const { return in_room() && read_string(_snapshot, "hostId") == _local_id; }

bool JorviZetApp::game_active() const { return in_room() && read_bool(_snapshot, "gameActive"); }

bool JorviZetApp::seated_in_game() const {
    if (!game_active()) return false;
    const json seats = read_list(_snapshot, "gameSeats");
    return std::any_of(seats.begin(), seats.end(),
                       [&](const json& seat) { return read_string(seat, "memberId") == _local_id; });
}

json JorviZetApp::member(const std::string& id) const {
    for (const json& one : read_list(_snapshot, "members"))
        if (read_string(one, "id") == id) return one;
    return json::object();
}

std::string JorviZetApp::local_address() const {
    if (_host) {
        const std::string address = _host->address();
        return address.substr(0, address.rfind(':'));
    }
    const std::vector<std::string> addresses = P::local_ipv4();
    return addresses.empty() ? "127.0.0.1" : addresses.front();
}

int JorviZetApp::host_port() const { return _host ? _host->port() : P::DEFAULT_PORT; }

void JorviZetApp::mark_chat_read() { set_unread(0); }

std::string JorviZetApp::error_text(std::string_view code) { return ErrorTexts::text(code); }

// --- The command road ---

std::string JorviZetApp::new_request_id() {
    return "r" + std::to_string(++_request_serial) + "-" + P::random_token(4);
}

json JorviZetApp::road(const std::string& type, const json& payload) {
    if (_mode == MODE_HOST) {
        json result = _host->handle_local(type, payload, new_request_id());
        if (!read_bool(result, "ok")) error_sound();
        return result;
    }
    if (_mode != MODE_CLIENT || !in_room()) {
        error_sound();
        return command_error("not_in_room");
    }
    if (_connection_state != ONLINE) {
        error_sound();
        return command_error("offline");
    }
    const std::string request_id = new_request_id();
    json envelope = P::make_message(read_string(_snapshot, "roomId"), type, request_id, _last_sequence, payload);
    _client->send(envelope);  // a send lost on a closing socket goes out again after the rejoin
    _pending.push_back({request_id, std::move(envelope)});
    return pending_result();
}

void JorviZetApp::send_direct(const std::string& type, const json& payload, const std::string& room_id) {
    _client->send(P::make_message(room_id, type, new_request_id(), _last_sequence, payload));
}

void JorviZetApp::set_connection_state(const std::string& state) {
    if (state == _connection_state) return;
    _connection_state = state;
    if (state != CONNECTING) emit connection_changed(QString::fromStdString(state));
}

void JorviZetApp::set_unread(int count) {
    if (count == _unread) return;
    _unread = count;
    emit unread_changed(count);
}

void JorviZetApp::error_sound() const { JZSound::ui(ERROR_SOUND); }

}  // namespace jz

// --- Commands ---

namespace jz {

json JorviZetApp::configure(const json& values) {
    return road(P::ROOM_CONFIGURE, values.is_object() ? values : json::object());
}

json JorviZetApp::set_ready(bool ready) { return road(P::ROOM_READY, {{"ready", ready}}); }

json JorviZetApp::kick(const std::string& member_id) { return road(P::ROOM_KICK, {{"memberId", member_id}}); }

json JorviZetApp::start_game(const json& player_count) {
    if (_mode != MODE_HOST) return command_error("forbidden");
    return road(P::ROOM_START, player_count.is_null() ? json::object() : json{{"playerCount", player_count}});
}

json JorviZetApp::send_chat(const std::string& text, const std::string& kind) {
    if (kind == "text") {
        const std::string cleaned = P::clean_text(text, 0);
        if (cleaned.empty() || cp_length(cleaned) > RoomService::MAX_CHAT_LENGTH) return command_error("invalid_chat");
    }
    return road(P::CHAT_SEND, {{"text", text}, {"kind", kind}});
}

json JorviZetApp::save_profile(const std::string& nickname, const std::string& avatar,
                               const std::string& avatar_data) {
    const std::string name = ProfileStore::sanitize_nickname(nickname);
    if (name.empty()) return command_error("invalid_nickname");
    _profile.nickname = name;
    _profile.avatar = avatar;
    _profile.avatar_data = avatar_data;
    _profile.save();
    emit profile_changed();
    if (!in_room()) return command_ok();
    return road(P::PROFILE_UPDATE, {{"nickname", name}, {"avatar", avatar}, {"avatarData", avatar_data}});
}

json JorviZetApp::game_command(const std::string& type, const json& payload) { return road(type, payload); }

// --- Developer aids ---

void JorviZetApp::populate_demo(int count, bool with_chat) {
    if (_mode != MODE_HOST) return;
    const int members = std::min(count - 1, DEMO_MEMBERS);
    for (int i = 0; i < members; ++i) {
        char avatar[8];
        std::snprintf(avatar, sizeof avatar, "C%02d", (i * 5 + 3) % ProfileStore::AVATAR_PRESETS + 1);
        const std::string index = std::to_string(i);
        _host->room().join("demo-" + index, DEMO_NAMES[i], "demo-join-" + index, {{"avatar", avatar}});
    }
    _host->broadcast_state();
    if (!with_chat) return;
    const std::pair<std::string, std::string> lines[] = {{"demo-0", "Hi everyone! 👋"},
                                                         {"demo-1", "Ready to play? 🎮"},
                                                         {"demo-5", "Let's go! ✨"},
                                                         {_local_id, "I will start soon. 准备好了吗？"},  // i18n-skip: a sample chat line
                                                         {"demo-4", "So fun! 😎"}};
    for (const auto& [sender, text] : lines) {
        if (!_host->room().member(sender)) continue;
        _host->handle_as(sender, P::CHAT_SEND, {{"text", text}, {"kind", "text"}}, "demo-chat-" + md5_hex(text));
    }
    if (_host->room().member("demo-1")) _host->handle_as("demo-1", P::ROOM_READY, {{"ready", true}}, "demo-ready-1");
}

void JorviZetApp::schedule_shot(const std::string& path, double delay_s, QWidget* window) {
    QPointer<QWidget> target(window);
    QTimer::singleShot(int(std::max(0.0, delay_s) * 1000), this, [this, target, path] {
        if (!target) return;
        target->update();
        // After the next drawn frame.
        QTimer::singleShot(0, this, [this, target, path] {
            if (target && !path.empty()) target->grab().save(QString::fromStdString(path), "PNG");
            quit();
        });
    });
}

}  // namespace jz
