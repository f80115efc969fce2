/*
 * Adapts the app controller to the link that the aeroplane screens talk to. The controller's
 * signals are passed on as the link's own, and calls that need the controller test _app first,
 * then forward to it. Without it they answer with plain defaults such as false, an empty object or
 * "offline". The two factories at the end build a screen together with a link of its own.
 */
#include "aeroplane/view/AeroAppLink.h"

#include "aeroplane/view/AeroGame.h"
#include "aeroplane/view/AeroRoomGame.h"
#include "common/CommandResult.h"
#include "common/JsonRead.h"
#include "core/JorviZetApp.h"

namespace jz {

AeroAppLink::AeroAppLink(JorviZetApp& app, QObject* parent) : AeroGameLink(parent), _app(&app) {
    // With this as the context object, the connections end when the link is destroyed, so a closed
    // screen's link receives nothing more.
    connect(&app, &JorviZetApp::game_view_changed, this, &AeroGameLink::game_view_changed);
    connect(&app, &JorviZetApp::game_ended, this, &AeroGameLink::game_ended);
    connect(&app, &JorviZetApp::room_left, this, [this] { emit room_left(); });
    connect(&app, &JorviZetApp::notice, this, &AeroGameLink::notice);
    connect(&app, &JorviZetApp::connection_changed, this, &AeroGameLink::connection_changed);
}

bool AeroAppLink::in_room() const { return _app && _app->in_room(); }

void AeroAppLink::stay_in_room_lobby() {
    if (_app && _app->in_room()) _app->stay_in_room_lobby = true;
}

AeroGameLink::json AeroAppLink::aero_view_now() const { return _app ? _app->aero_view_now() : json::object(); }

AeroGameLink::json AeroAppLink::aero_action(const std::string& action, const json& piece) {
    return _app ? _app->aero_action(action, piece) : command_error("not_in_room");
}

bool AeroAppLink::game_active() const { return _app && _app->game_active(); }

std::string AeroAppLink::room_game() const { return _app ? read_string(_app->snapshot(), "game") : std::string(); }

bool AeroAppLink::seated_in_game() const { return _app && _app->seated_in_game(); }

bool AeroAppLink::is_host() const { return _app && _app->is_host(); }

std::string AeroAppLink::connection_state() const { return _app ? _app->connection() : std::string("offline"); }

std::string AeroAppLink::error_text(const std::string& code) const { return JorviZetApp::error_text(code); }

namespace {

template <typename Screen>
ScreenSwitcher::Factory scene(JorviZetApp& app, FrameClock& clock, const DevArgs& args) {
    // The app and the clock are captured by reference and must outlive the factory; args is
    // captured as a copy.
    return [&app, &clock, args]() -> QWidget* {
        // The screen's constructor takes the link by reference, so the link is made first, without
        // a parent, and handed over afterwards.
        auto* link = new AeroAppLink(app);
        auto* screen = new Screen(*link, clock, args);
        link->setParent(screen);  // the link lives exactly as long as its screen
        return screen;
    };
}

}  // namespace

ScreenSwitcher::Factory aeroplane_room_scene(JorviZetApp& app, FrameClock& clock, const DevArgs& args) {
    return scene<AeroRoomGame>(app, clock, args);
}

ScreenSwitcher::Factory aeroplane_practice_scene(JorviZetApp& app, FrameClock& clock, const DevArgs& args) {
    return scene<AeroGame>(app, clock, args);
}

}  // namespace jz
