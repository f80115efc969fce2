/*
 * Passes the lobby's calls to a JorviZetApp held by reference and relays its signals, so the lobby
 * can work through the LobbyApp interface. Most results come back just as the controller gives
 * them; error text and nickname are turned into QString, and the mahjong options are wrapped for
 * their command. The relays are made in the constructor, so a signal the controller sent before
 * that is not heard or replayed.
 */
#include "JorviZetLobbyApp.h"

#include "JorviZetApp.h"
#include "HostRoomServer.h"

namespace jz {

// Each connection joins signal to signal: when the controller emits, this object emits its own
// signal with the arguments passed on and no slot in between. This object is the receiver, so Qt
// drops the connections when it is destroyed. A signal added to LobbyApp needs a line here too;
// without one the code still compiles but the lobby never hears it.
JorviZetLobbyApp::JorviZetLobbyApp(JorviZetApp& app, QObject* parent) : LobbyApp(parent), app_(app) {
    connect(&app_, &JorviZetApp::room_entered, this, &LobbyApp::room_entered);
    connect(&app_, &JorviZetApp::room_left, this, &LobbyApp::room_left);
    connect(&app_, &JorviZetApp::join_failed, this, &LobbyApp::join_failed);
    connect(&app_, &JorviZetApp::notice, this, &LobbyApp::notice);
    connect(&app_, &JorviZetApp::connection_changed, this, &LobbyApp::connection_changed);
    connect(&app_, &JorviZetApp::game_started, this, &LobbyApp::game_started);
    connect(&app_, &JorviZetApp::room_updated, this, &LobbyApp::room_updated);
    connect(&app_, &JorviZetApp::chat_added, this, &LobbyApp::chat_added);
    connect(&app_, &JorviZetApp::unread_changed, this, &LobbyApp::unread_changed);
}

bool JorviZetLobbyApp::in_room() const { return app_.in_room(); }

bool JorviZetLobbyApp::seated_in_game() const { return app_.seated_in_game(); }

// Returns a reference, so a read makes no copy here; a caller that needs one state to hold across
// later events should copy it.
const nlohmann::json& JorviZetLobbyApp::snapshot() const { return app_.snapshot(); }

bool JorviZetLobbyApp::stay_in_room_lobby() const { return app_.stay_in_room_lobby; }

void JorviZetLobbyApp::set_stay_in_room_lobby(bool stay) { app_.stay_in_room_lobby = stay; }

void JorviZetLobbyApp::leave_room() { app_.leave_room(); }

nlohmann::json JorviZetLobbyApp::start_game() { return app_.start_game(); }

QString JorviZetLobbyApp::error_text(std::string_view code) const {
    return QString::fromStdString(JorviZetApp::error_text(code));
}

QString JorviZetLobbyApp::local_id() const { return app_.local_id(); }

bool JorviZetLobbyApp::is_host() const { return app_.is_host(); }

bool JorviZetLobbyApp::game_active() const { return app_.game_active(); }

QString JorviZetLobbyApp::connection_state() const { return app_.connection_state(); }

int JorviZetLobbyApp::unread() const { return app_.unread(); }

nlohmann::json JorviZetLobbyApp::member(const std::string& id) const { return app_.member(id); }

nlohmann::json JorviZetLobbyApp::configure(const nlohmann::json& values) { return app_.configure(values); }

nlohmann::json JorviZetLobbyApp::set_ready(bool ready) { return app_.set_ready(ready); }

void JorviZetLobbyApp::mark_chat_read() { app_.mark_chat_read(); }

nlohmann::json JorviZetLobbyApp::kick(const std::string& member_id) { return app_.kick(member_id); }

QString JorviZetLobbyApp::nickname() const { return QString::fromStdString(app_.profile().nickname); }

nlohmann::json JorviZetLobbyApp::create_room_from_profile(const std::string& room_name, int capacity,
                                                          bool visible_nearby, const std::string& game) {
    return app_.create_room_from_profile(room_name, capacity, visible_nearby, game);
}

nlohmann::json JorviZetLobbyApp::join_by_address(const std::string& text) { return app_.join_by_address(text); }

nlohmann::json JorviZetLobbyApp::send_chat(const std::string& text) { return app_.send_chat(text); }

void JorviZetLobbyApp::populate_demo(int count, bool with_chat) { app_.populate_demo(count, with_chat); }

// Nests the options under one key: {"variant": "x"} is sent as {"options": {"variant": "x"}}.
nlohmann::json JorviZetLobbyApp::mj_config(const nlohmann::json& options) {
    return app_.game_command(JorviZetProtocol::MJ_CONFIG, {{"options", options}});
}

// The empty object is explicit because a default-constructed json is null, not {}.
nlohmann::json JorviZetLobbyApp::mj_begin() { return app_.game_command(JorviZetProtocol::MJ_BEGIN, nlohmann::json::object()); }

// Takes effect only where this app has a host server and that server has a match; otherwise the
// call does nothing, so it has to come after the match exists.
void JorviZetLobbyApp::set_mahjong_instant(bool instant) {
    if (HostRoomServer* host = app_.host())
        if (MatchEngine* match = host->match()) match->set_instant(instant);
}

void JorviZetLobbyApp::schedule_shot(const std::string& path, double delay_s, QWidget* window) {
    app_.schedule_shot(path, delay_s, window);
}

}  // namespace jz
