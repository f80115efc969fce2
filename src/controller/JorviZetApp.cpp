/*
 * Carries the app into a room and out of it again. The hosted server's local events and the client
 * connection's messages meet in on_room_event, which updates the picture and the view store and
 * emits signals for the screens; commands travel the other way through _road. Creating and joining
 * both run tear_down first, so state of two rooms is never mixed. What has to wait is driven by
 * tick(): one room_updated per frame, the deadline of a room code search, the delayed quit and the
 * connection's own timing.
 */
#include "JorviZetApp.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "CommandResult.h"
#include "JsonRead.h"
#include "SecureRandom.h"
#include "Utf8Text.h"
#include "ErrorTexts.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "WsClient.h"
#include "WsServer.h"

namespace jz {

namespace {

using P = JorviZetProtocol;

double system_unix_seconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// substr() cuts at the end of a shorter text instead of throwing, so "--loc" against "--locale="
// simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Here "ok" means only that the attempt has begun; how a join ends is told later by room_entered
// or join_failed.
json pending_result() { return {{"ok", true}, {"pending", true}}; }

constexpr const char* DEMO_NAMES[] = {"Maya", "Leo", "Ken", "Luna", "Tom", "Nina", "Chris", "Emma", "Jack", "Zoe",
                                      "Sam",  "Rita", "Amy", "Max", "Ivy", "Ben", "Lily", "Owen", "Mia"};
constexpr int DEMO_MEMBERS = int(std::size(DEMO_NAMES));

}  // namespace

// Members are built in the order the header declares them, which this list relies on: _setup comes
// before the parts moved out of it, and _connection and _picture before _road, which keeps
// references to them. `unix_seconds` is copied, not moved, because create_room hands it to the
// game modules later. The lambdas read _host only when called, so they follow it through each new
// room.
JorviZetApp::JorviZetApp(FrameClock& clock, AppSetup setup, QObject* parent)
    : AppEvents(parent),
      FrameNode(clock),
      _clock(clock),
      _setup(std::move(setup)),
      _profile(_setup.data_dir),
      _connection(_setup.client ? std::move(_setup.client) : std::make_unique<WsClient>(clock),
                  SavedSession(_setup.data_dir, _setup.unix_seconds ? _setup.unix_seconds : system_unix_seconds),
                  _profile, [this] { return now_ms(); }),
      _discovery(_setup.discovery ? std::move(_setup.discovery) : std::make_unique<LanDiscovery>(clock)),
      _picture([this] { return _connection.hosting() ? &_host->room() : nullptr; },
               [this](const std::string& member_id, const std::string& room_id) {
                   // False reports that no request went out because the link is closed.
                   if (!_connection.client().is_open()) return false;
                   _connection.send_direct(P::AVATAR_REQUEST, {{"memberId", member_id}}, room_id);
                   return true;
               }),
      _road(_connection, _picture, [this] { return _host.get(); }, _setup.views) {
    setObjectName("JorviZetApp");
    // The profile is loaded first because its language feeds the next call. The command line comes
    // last, so --locale overrides the saved language for this run without changing the profile.
    _profile.load_or_create();
    I18nService::initialize(_profile.language);
    apply_locale_arguments();

    connect(&_connection, &MemberConnection::state_changed, this, &JorviZetApp::connection_changed);
    connect(&_connection, &MemberConnection::join_failed_with, this, &JorviZetApp::fail_join);
    connect(&_connection, &MemberConnection::host_lost, this, &JorviZetApp::give_up_host);
    connect(&_connection, &MemberConnection::received, this, &JorviZetApp::on_client_message);
    connect(&_picture, &RoomPicture::unread_changed, this, &JorviZetApp::unread_changed);
    connect(&_picture, &RoomPicture::chat_added, this, &JorviZetApp::chat_added);
    connect(_discovery.get(), &LanDiscovery::rooms_changed, this, &JorviZetApp::on_rooms_changed);

    // Waits for the event loop, so that whoever builds the app can connect to its signals before a
    // resumed session emits any.
    if (_setup.args.empty()) QTimer::singleShot(0, this, &JorviZetApp::resume_saved_session);
}

JorviZetApp::~JorviZetApp() {
    // Stopped in the destructor body, while all members still exist: the server's last events come
    // back to on_room_event, which reads _connection.
    if (_host) _host->stop("closed");
}

void JorviZetApp::apply_locale_arguments() {
    constexpr std::string_view prefix = "--locale=";
    // Passes on what follows the prefix, "en" for "--locale=en"; with several such arguments the
    // last one wins.
    for (const std::string& arg : _setup.args)
        if (starts_with(arg, prefix)) I18n::set_locale(std::string_view(arg).substr(prefix.size()));
}

// --- Start-up and joining ---

void JorviZetApp::resume_saved_session() {
    const std::optional<SessionRecord> saved = _connection.take_saved();
    if (!saved) return;
    const ParsedAddress address = P::parse_address(saved->address);
    if (address.empty()) return;
    // Joins silently, so a session the host no longer accepts does not greet the user with
    // join_failed.
    start_client_join(address.host + ":" + std::to_string(address.port), saved->resume_token, 0, true);
}

json JorviZetApp::create_room(const std::string& nickname, int capacity, const json& options) {
    // Checked before tear_down, so asking for an unavailable game leaves the present room running.
    // A server that fails to start further down has already cost the old room. Both failures give
    // a notice and return an empty object.
    const std::string game = read_string(options, "game", GameManifest::DEFAULT_GAME);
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
    // Taken before `parts` is moved away. The QPointer turns null when the transport is destroyed,
    // which is how request_close and tick() learn that the shutdown has finished.
    _room_transport = parts.transport.get();
    _host = std::make_unique<HostRoomServer>(_clock, std::move(parts));
    // Connected before start(), whose events may therefore arrive early; on_room_event drops them
    // while no mode is set, and the snapshot in `started` supplies the state instead.
    connect(_host.get(), &HostRoomServer::local_event, this, &JorviZetApp::on_room_event);
    const json profile{{"nickname", nickname}, {"avatar", _profile.avatar}, {"avatarData", _profile.avatar_data}};
    const json started = _host->start(profile, capacity, options.is_object() ? options : json::object(),
                                      _setup.host_start_port);
    if (!read_bool(started, "ok")) {
        _host.reset();
        emit notice(QString::fromStdString(error_text(read_string(started, "error"))));
        return json::object();
    }
    // Must come before take_room: the picture's lookup of the live room gives null until the
    // connection says it is hosting.
    _connection.host(started, _host->address());
    take_room(read_record(started, "snapshot"));
    _discovery->stop_listening();
    return _picture.snapshot();
}

json JorviZetApp::create_room_from_profile(const std::string& room_name, int capacity, bool visible_nearby,
                                           const std::string& game) {
    return create_room(_profile.nickname, capacity,
                       {{"roomName", room_name}, {"visibleNearby", visible_nearby}, {"game", game}});
}

json JorviZetApp::join_by_address(const std::string& text) {
    const ParsedAddress address = P::parse_address(text);
    // Refused before start_client_join, so a mistyped address does not end the room the user is
    // in.
    if (address.empty()) return command_error("invalid_address");
    start_client_join(address.host + ":" + std::to_string(address.port), "", 0, false);
    return pending_result();
}

json JorviZetApp::join_by_code(const std::string& code) {
    // A room already in the list is joined at once. Otherwise the code is kept for
    // on_rooms_changed to match against later lists; a search begun at 10000 ms has its deadline
    // at 14000, and the first tick after that reports room_not_found.
    for (const json& room : _nearby_rooms)
        if (read_string(room, "roomId") == code) return join_by_address(read_string(room, "address"));
    if (!_discovery->start_listening()) return command_error("discovery_unavailable");
    _code_search = code;
    _code_deadline = now_ms() + CODE_SEARCH_MS;
    return pending_result();
}

void JorviZetApp::discover_nearby() {
    _discovery->start_listening();
    // Sends the list known so far straight away, so a screen that has just opened need not wait
    // for the next change.
    emit nearby_rooms_changed(_nearby_rooms);
}

void JorviZetApp::on_rooms_changed(const json& rooms) {
    _nearby_rooms = rooms.is_array() ? rooms : json::array();
    emit nearby_rooms_changed(_nearby_rooms);
    if (_code_search.empty()) return;
    for (const json& room : _nearby_rooms) {
        if (read_string(room, "roomId") != _code_search) continue;
        // Cleared here and not left to tear_down, because join_by_address returns before that when
        // the address cannot be parsed; the search would then try again with the next list or end
        // in room_not_found.
        _code_search.clear();
        join_by_address(read_string(room, "address"));
        return;
    }
}

bool JorviZetApp::set_language(const std::string& preference) {
    // An empty preference is accepted too; an unknown locale returns false before the profile or
    // the running language is touched.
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
    _connection.join(address, token, last_sequence, silent);
}

void JorviZetApp::fail_join(const std::string& error) {
    // Both flags are read first, since tear_down resets the connection and the views they come
    // from. A first join that fails emits join_failed alone; losing a room already entered emits
    // room_left, and join_failed as well unless the join was silent. A silent resume that fails
    // emits nothing, except for incompatible rules, which bring a notice and room_left.
    const bool silent = _connection.silent();
    const bool entered = _connection.entered() || !_views.view().empty();
    tear_down();
    _connection.forget_session();
    if (error == "incompatible_game_rules" && (entered || silent)) {
        emit notice(QString::fromStdString(error_text(error)));
        emit room_left(QString::fromStdString(error));
    } else if (entered) {
        emit room_left(QString::fromStdString(error));
    }
    if (!silent) emit join_failed(QString::fromStdString(error));
}

void JorviZetApp::leave_with(std::string_view notice_text, const QString& reason) {
    // The signals go out after the cleanup, so their listeners already find the app without a room
    // and may start another one.
    tear_down();
    _connection.forget_session();
    emit notice(QString::fromUtf8(notice_text.data(), qsizetype(notice_text.size())));
    emit room_left(reason);
}

void JorviZetApp::give_up_host() { leave_with(HOST_LOST_TEXT, "host_lost"); }

void JorviZetApp::tear_down() {
    // The saved session is left alone here: joining passes through too, and the ways out that are
    // final call forget_session themselves. The host goes first, because its last event must still
    // find the connection in hosting mode.
    if (_host) {
        _host->stop("closed");  // its ROOM_CLOSED comes back while still hosting and is ignored
        _host->disconnect(this);
        _host.reset();
    }
    _picture.clear();
    _views.reset();
    _road.clear();
    _code_search.clear();
    _connection.reset();
    _picture.set_unread(0);
}

void JorviZetApp::leave_room() {
    // Goodbyes are sent before tear_down, which clears the room id and closes the way to the host.
    // LEAVE bypasses _road, whose awaited commands are about to be dropped. With the link down the
    // client leaves only locally.
    if (_connection.hosting()) {
        _host->handle_local(P::ROOM_CLOSE, json::object(), _connection.new_request_id());
    } else if (_connection.joined() && _connection.client().is_open()) {
        _connection.send_direct(P::LEAVE, json::object(), _picture.room_id());
    }
    // Remembered before tear_down empties the mode, so that leaving while idle emits no room_left.
    const bool was_in_room = !_connection.mode().empty();
    tear_down();
    _connection.forget_session();
    if (was_in_room) emit room_left("left");
}

void JorviZetApp::request_close() {
    // Asking again must not push the deadline further out: a close at 5000 ms waits until 6250 at
    // the latest.
    if (_quitting) return;
    _quitting = true;
    _quit_deadline = now_ms() + SHUTDOWN_WAIT_MS;
    if (_connection.hosting()) tear_down();  // members get ROOM_CLOSED and their close frames
    // With no transport left there are no close frames to wait for. Otherwise tick() quits once
    // the transport is gone or the deadline has passed.
    if (!_room_transport) quit();
}

void JorviZetApp::quit() {
    // tick() gets here on every frame once the wait is over, and schedule_shot may too, but the
    // exit must be asked for only once.
    if (_quit_done) return;
    _quit_done = true;
    if (_setup.quit) _setup.quit();
    else QCoreApplication::exit(0);  // quit() would first ask the windows, whose close comes back here
}

void JorviZetApp::tick(int64_t now) {
    // However many room events came in, the pages rebuild once per frame, after the commands
    // that caused them have been answered.
    if (_picture.take_changed() && in_room()) emit room_updated(_picture.snapshot());
    if (_quitting && (!_room_transport || now >= _quit_deadline)) quit();
    if (!_code_search.empty() && now > _code_deadline) {
        // Ends the search before reporting it, so join_failed is emitted once and a list that
        // comes later joins nothing.
        _code_search.clear();
        emit join_failed("room_not_found");
    }
    _connection.tick(now, _picture.room_id());
}

// --- What the host sends ---

void JorviZetApp::on_client_message(const json& message) {
    const std::string type = read_string(message, "type");
    if (type == P::COMMAND_RESULT) {
        if (const std::optional<std::string> error = _road.take_result(message))
            emit notice(QString::fromStdString(error_text(*error)));
    } else if (type == P::AVATAR_DATA) {
        _picture.take_avatar(message["payload"]);
    } else if (type == P::KICKED) {
        leave_with(KICKED_TEXT, "kicked");
    } else {
        on_room_event(message);
    }
}

bool JorviZetApp::compatible(const json& record) const {
    // Only the game's name is looked up. A record whose game has no rules here counts as
    // compatible; its views are ignored anyway.
    const GameViewRules* rules = rules_for(read_string(record, "game"), {});
    return !rules || rules->playable(record);
}

void JorviZetApp::on_room_event(const json& message) {
    // Without a mode the app belongs to no room, so an event that arrives before hosting has begun
    // or after a teardown is dropped.
    if (_connection.mode().empty()) return;
    const std::string type = read_string(message, "type");
    const json& payload = message["payload"];
    const bool client = _connection.joined();
    const bool room_record = type == P::ROOM_SNAPSHOT || type == P::ROOM_STATE;
    // A record without a room id or with no members is dropped before it can replace the picture.
    if (room_record && !(has_string(payload, "roomId") && read_list(payload, "members").size() > 0)) return;
    if (room_record && !compatible(payload)) {
        // A host only skips the record. Tearing down here would destroy the server that is
        // emitting this very event.
        if (client) fail_join("incompatible_game_rules");
        return;
    }
    // Views are handled ahead of the sequence check below, because their own rules decide whether
    // one is newer than the view held.
    if (const GameViewRules* rules = rules_for({}, type)) {
        take_view(*rules, payload);
        return;
    }
    if (type == P::ROOM_SNAPSHOT) {
        // The host took its snapshot from start() in create_room.
        if (!client) return;
        const bool entered = _connection.take_snapshot(message);
        take_room(payload);
        // Resending waits until the record is taken: if the match changed while the link was down,
        // adopt_match has by then dropped the old match's commands, and only those still
        // meaningful go out.
        if (_connection.take_reopened()) _road.resend();
        if (entered) {
            _discovery->stop_listening();
            emit room_entered();
        }
        return;
    }
    // Only a client checks sequences; the host's events come directly from the server in this
    // process.
    if (client && !_connection.take_sequence(message)) return;
    if (type == P::ROOM_STATE) {
        _picture.take_state(payload);
        adopt_match(_picture.match_id());
        if (_connection.take_reopened()) _road.resend();
    } else if (type == P::CHAT_MESSAGE) {
        _picture.add_chat(payload, _connection.local_id());
    } else if (type == P::GAME_STARTED) {
        // Cleared explicitly, since adopt_match drops the view only when the id differs; two
        // matches in a row without an id would otherwise share one.
        _views.clear_view();
        adopt_match(read_string(payload, "matchId"));
        emit game_started(payload);
    } else if (type == P::GAME_ENDED) {
        _views.clear_view();
        adopt_match("");
        // Needed besides adopt_match for a match without an id: going from "" to "" is no change,
        // and its awaited commands would stay.
        _road.forget_game_commands();
        emit game_ended();
    } else if (type == P::ROOM_CLOSED && client) {
        leave_with(CLOSED_TEXT, "closed");
    }
}

// A whole room record: the picture takes it, and the match it names is the one views belong to.
void JorviZetApp::take_room(const json& record) {
    _picture.take_full(record);
    adopt_match(_picture.match_id());
}

void JorviZetApp::adopt_match(const std::string& match_id) {
    // Going from "m1" to "m2" drops the held view and the awaited game commands; naming "m1"
    // again, as each room state does during a match, changes nothing.
    if (_views.adopt(match_id)) _road.forget_game_commands();
}

void JorviZetApp::take_view(const GameViewRules& rules, const json& view) {
    const GameViewRules::Taken taken = _views.take(rules, view, _connection.local_id(), now_ms());
    if (taken == GameViewRules::Taken::incompatible_rules) {
        // As with an incompatible room record, only a client leaves; a host would be deleting its
        // server in the middle of that server's event.
        if (_connection.joined()) fail_join("incompatible_game_rules");
        return;
    }
    // Emits the stored view, not the one received, because the rules may have altered their copy
    // while taking it. A view they refuse is passed over in silence.
    if (taken == GameViewRules::Taken::yes) emit game_view_changed(_views.view());
}

// The rules of `game`, or of the game whose views come in `view_type`.
const GameViewRules* JorviZetApp::rules_for(std::string_view game, std::string_view view_type) const {
    // Either key is enough, and an empty key matches nothing, so callers pass {} for the one they
    // do not have. The pointer stays valid as long as _setup.views is unchanged; null means that
    // no rules fit.
    for (const auto& rules : _setup.views) {
        if ((!game.empty() && rules->game() == game) || (!view_type.empty() && rules->view_type() == view_type))
            return rules.get();
    }
    return nullptr;
}

// --- What screens read ---

bool JorviZetApp::is_host() const { return _picture.is_host(_connection.local_id()); }

bool JorviZetApp::game_active() const { return _picture.game_active(); }

bool JorviZetApp::seated_in_game() const { return _picture.seated_in_game(_connection.local_id()); }

json JorviZetApp::member(const std::string& id) const { return _picture.member(id); }

std::string JorviZetApp::local_address() const {
    if (_host) {
        const std::string address = _host->address();
        // Cuts the port off at the last colon; without a colon rfind gives npos and the whole text
        // is kept.
        return address.substr(0, address.rfind(':'));
    }
    const std::vector<std::string> addresses = P::local_ipv4();
    return addresses.empty() ? "127.0.0.1" : addresses.front();
}

int JorviZetApp::host_port() const { return _host ? _host->port() : P::DEFAULT_PORT; }

void JorviZetApp::mark_chat_read() { _picture.set_unread(0); }

std::string JorviZetApp::error_text(std::string_view code) { return ErrorTexts::text(code); }

// --- Commands ---

json JorviZetApp::configure(const json& values) {
    return _road.send(P::ROOM_CONFIGURE, values.is_object() ? values : json::object());
}

json JorviZetApp::set_ready(bool ready) { return _road.send(P::ROOM_READY, {{"ready", ready}}); }

json JorviZetApp::kick(const std::string& member_id) { return _road.send(P::ROOM_KICK, {{"memberId", member_id}}); }

json JorviZetApp::start_game(const json& player_count) {
    // A client is refused here without asking the host.
    if (!_connection.hosting()) return command_error("forbidden");
    // A null count sends an empty payload, not a "playerCount" of null.
    return _road.send(P::ROOM_START, player_count.is_null() ? json::object() : json{{"playerCount", player_count}});
}

json JorviZetApp::send_chat(const std::string& text, const std::string& kind) {
    if (kind == "text") {
        // The cleaned copy serves only this check; the payload carries the text as typed. Length
        // is counted in code points, so an emoji of four UTF-8 bytes counts as one. Other kinds
        // skip the check.
        const std::string cleaned = P::clean_text(text, 0);
        if (cleaned.empty() || cp_length(cleaned) > RoomService::MAX_CHAT_LENGTH) return command_error("invalid_chat");
    }
    return _road.send(P::CHAT_SEND, {{"text", text}, {"kind", kind}});
}

json JorviZetApp::save_profile(const std::string& nickname, const std::string& avatar,
                               const std::string& avatar_data) {
    const std::string name = ProfileStore::sanitize_nickname(nickname);
    if (name.empty()) return command_error("invalid_nickname");
    // Stored and saved before anything is sent, so the change lasts even when the command then
    // answers "offline". Outside a room saving is all there is to do.
    _profile.nickname = name;
    _profile.avatar = avatar;
    _profile.avatar_data = avatar_data;
    _profile.save();
    emit profile_changed();
    if (!in_room()) return command_ok();
    return _road.send(P::PROFILE_UPDATE, {{"nickname", name}, {"avatar", avatar}, {"avatarData", avatar_data}});
}

json JorviZetApp::game_command(const std::string& type, const json& payload) { return _road.send(type, payload); }

// --- Developer aids ---

void JorviZetApp::populate_demo(int count, bool with_chat) {
    if (!_connection.hosting()) return;
    // `count` includes the host: 5 adds four members, 40 is held to the 19 names, and 0 gives -1,
    // for which the loop does not run.
    const int members = std::min(count - 1, DEMO_MEMBERS);
    for (int i = 0; i < members; ++i) {
        char avatar[8];
        // The remainder plus one stays within 1 to AVATAR_PRESETS, and steps of five give
        // neighbours different pictures: with at least nine presets, the first two get C04 and
        // C09.
        std::snprintf(avatar, sizeof avatar, "C%02d", (i * 5 + 3) % ProfileStore::AVATAR_PRESETS + 1);
        const std::string index = std::to_string(i);
        _host->room().join("demo-" + index, DEMO_NAMES[i], "demo-join-" + index, {{"avatar", avatar}});
    }
    _host->broadcast_state();
    if (!with_chat) return;
    const std::pair<std::string, std::string> lines[] = {{"demo-0", "Hi everyone! 👋"},
                                                         {"demo-1", "Ready to play? 🎮"},
                                                         {"demo-5", "Let's go! ✨"},
                                                         {_connection.local_id(), "I will start soon. 准备好了吗？"},  // i18n-skip: a sample chat line
                                                         {"demo-4", "So fun! 😎"}};
    for (size_t i = 0; i < std::size(lines); ++i) {
        const auto& [sender, text] = lines[i];
        // Small rooms lack some of the speakers: a count of 5 ends at demo-3, so the lines of
        // demo-5 and demo-4 are skipped.
        if (!_host->room().member(sender)) continue;
        _host->handle_as(sender, P::CHAT_SEND, {{"text", text}, {"kind", "text"}}, "demo-chat-" + std::to_string(i));
    }
    if (_host->room().member("demo-1")) _host->handle_as("demo-1", P::ROOM_READY, {{"ready", true}}, "demo-ready-1");
}

void JorviZetApp::schedule_shot(const std::string& path, double delay_s, QWidget* window) {
    // The window may be destroyed before either timer fires; the QPointer then reads null where a
    // raw pointer would dangle.
    QPointer<QWidget> target(window);
    // Seconds become whole milliseconds, 1.5 giving 1500, and a negative delay counts as zero.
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
