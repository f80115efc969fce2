/*
 * Relays calls and signals between the mahjong screen and the app controller, which it holds
 * through a guarded pointer. Once the app is destroyed, reads give an empty object and commands
 * answer with an error, so the screen needs no case of its own. mahjong_scene() creates a link and
 * its screen together.
 */
#include "mahjong/view/JorviZetAppLink.h"

#include "common/CommandResult.h"
#include "mahjong/view/MahjongTableView.h"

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

ScreenSwitcher::Factory mahjong_scene(JorviZetApp& app, FrameClock& clock) {
    // The factory holds references, so the app and the clock must outlive every use of it. The
    // link is made first because the screen's constructor needs it, and can be parented only once
    // the screen exists.
    return [&app, &clock]() -> QWidget* {
        auto* link = new JorviZetAppLink(app);
        auto* screen = new MahjongTableView(*link, clock);
        link->setParent(screen);  // the link lives exactly as long as its screen
        return screen;
    };
}

}  // namespace jz
