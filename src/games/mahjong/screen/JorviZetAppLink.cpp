#include "JorviZetAppLink.h"

#include "CommandResult.h"
#include "JsonRead.h"
#include "MahjongTableView.h"

namespace jz {

JorviZetAppLink::JorviZetAppLink(JorviZetApp& app, QObject* parent) : MahjongTableLink(parent), _app(&app) {
    connect(&app, &JorviZetApp::game_view_changed, this, &MahjongTableLink::game_view_changed);
    connect(&app, &JorviZetApp::game_ended, this, &MahjongTableLink::game_ended);
    connect(&app, &JorviZetApp::room_left, this, [this] { emit room_left(); });
    connect(&app, &JorviZetApp::notice, this, &MahjongTableLink::notice);
    connect(&app, &JorviZetApp::connection_changed, this, &MahjongTableLink::connection_changed);
}

json JorviZetAppLink::game_view() const { return _app ? _app->game_view() : json::object(); }

json JorviZetAppLink::mj_discard(const std::string& tile_instance) {
    return _app ? _app->mj_discard(tile_instance) : command_error("not_in_room");
}

json JorviZetAppLink::mj_action(const std::string& action, const json& choice) {
    return _app ? _app->mj_action(action, choice) : command_error("not_in_room");
}

std::string JorviZetAppLink::error_text(const std::string& code) const { return JorviZetApp::error_text(code); }

json JorviZetAppLink::member(const std::string& member_id) const {
    return _app ? _app->member(member_id) : json::object();
}

json JorviZetAppLink::mj_config(const json& options) {
    return _app ? _app->mj_config(options) : command_error("not_in_room");
}

json JorviZetAppLink::mj_begin() { return _app ? _app->mj_begin() : command_error("not_in_room"); }

json JorviZetAppLink::mj_next_round() { return _app ? _app->mj_next_round() : command_error("not_in_room"); }

json JorviZetAppLink::mj_setup() { return _app ? _app->mj_setup() : command_error("not_in_room"); }

json JorviZetAppLink::mj_end_game() { return _app ? _app->mj_end_game() : command_error("not_in_room"); }

bool JorviZetAppLink::is_host() const { return _app && _app->is_host(); }

bool JorviZetAppLink::in_room() const { return _app && _app->in_room(); }

std::string JorviZetAppLink::room_name() const { return _app ? read_string(_app->snapshot(), "roomName") : ""; }

void JorviZetAppLink::stay_in_room_lobby() {
    if (_app && _app->in_room()) _app->stay_in_room_lobby = true;
}

ScreenSwitcher::Factory mahjong_scene(JorviZetApp& app, FrameClock& clock) {
    return [&app, &clock]() -> QWidget* {
        auto* link = new JorviZetAppLink(app);
        auto* screen = new MahjongTableView(*link, clock);
        link->setParent(screen);  // the link lives exactly as long as its screen
        return screen;
    };
}

}  // namespace jz
