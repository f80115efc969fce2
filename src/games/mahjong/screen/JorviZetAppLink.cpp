/*
 * Connects the mahjong table's link interface to the running app. Signals of the app are
 * re-emitted as the link's own, reads go to the app, and the commands of the screen pass through
 * `command`. The app is held by a guarded pointer, so after its destruction reads give empty or
 * false values and commands give an error result.
 */
#include "JorviZetAppLink.h"

#include <cstdint>

#include "CommandResult.h"
#include "JorviZetProtocol.h"
#include "JsonRead.h"
#include "MahjongTableView.h"

namespace jz {

using P = JorviZetProtocol;

JorviZetAppLink::JorviZetAppLink(JorviZetApp& app, QObject* parent) : MahjongTableLink(parent), _app(&app) {
    connect(&app, &JorviZetApp::game_view_changed, this, &MahjongTableLink::game_view_changed);
    connect(&app, &JorviZetApp::game_ended, this, &MahjongTableLink::game_ended);
    // Goes through a lambda so that the link's signal is emitted without arguments.
    connect(&app, &JorviZetApp::room_left, this, [this] { emit room_left(); });
    connect(&app, &JorviZetApp::notice, this, &MahjongTableLink::notice);
    connect(&app, &JorviZetApp::connection_changed, this, &MahjongTableLink::connection_changed);
}

json JorviZetAppLink::game_view() const { return _app ? _app->game_view() : json::object(); }

json JorviZetAppLink::command(const char* type, const json& payload) {
    return _app ? _app->game_command(type, payload) : command_error("not_in_room");
}

// Read afresh from the current view at the moment of the command; a missing or unsuitable
// "decisionId" becomes -1.
json JorviZetAppLink::decision_id() const {
    return read_whole(game_view(), "decisionId", INT64_MIN, INT64_MAX).value_or(-1);
}

json JorviZetAppLink::mj_discard(const std::string& tile_instance) {
    return command(P::MJ_DISCARD, {{"tile", tile_instance}, {"decisionId", decision_id()}});
}

// `choice` is passed on unchanged, and like a discard the action carries the id of the decision it
// answers.
json JorviZetAppLink::mj_action(const std::string& action, const json& choice) {
    return command(P::MJ_ACTION, {{"action", action}, {"choice", choice}, {"decisionId", decision_id()}});
}

// Uses a static function, so error codes can still be put into words after the app is gone,
// including the "not_in_room" made here.
std::string JorviZetAppLink::error_text(const std::string& code) const { return JorviZetApp::error_text(code); }

json JorviZetAppLink::member(const std::string& member_id) const {
    return _app ? _app->member(member_id) : json::object();
}

json JorviZetAppLink::mj_config(const json& options) { return command(P::MJ_CONFIG, {{"options", options}}); }

json JorviZetAppLink::mj_begin() { return command(P::MJ_BEGIN, json::object()); }

json JorviZetAppLink::mj_next_round() { return command(P::MJ_NEXT, json::object()); }

json JorviZetAppLink::mj_setup() { return command(P::MJ_SETUP, json::object()); }

json JorviZetAppLink::mj_end_game() { return command(P::MJ_END, json::object()); }

bool JorviZetAppLink::is_host() const { return _app && _app->is_host(); }

bool JorviZetAppLink::in_room() const { return _app && _app->in_room(); }

std::string JorviZetAppLink::room_name() const { return _app ? read_string(_app->snapshot(), "roomName") : ""; }

// The flag is set only while in a room; outside one the call does nothing.
void JorviZetAppLink::stay_in_room_lobby() {
    if (_app && _app->in_room()) _app->stay_in_room_lobby = true;
}

// The factory keeps references to `app` and `clock`, so both must outlive it and the screens it
// makes.
ScreenSwitcher::Factory mahjong_scene(JorviZetApp& app, FrameClock& clock) {
    return [&app, &clock]() -> QWidget* {
        // The screen's constructor needs the link, so the link is made first without a parent. As
        // a child it is destroyed after the screen's own destructor body has run, which may
        // therefore still use it.
        auto* link = new JorviZetAppLink(app);
        auto* screen = new MahjongTableView(*link, clock);
        link->setParent(screen);  // the link lives exactly as long as its screen
        return screen;
    };
}

}  // namespace jz
