/*
 * Forwards the aeroplane screens' questions and commands to JorviZetApp and passes the app's
 * signals back. The app is held through a QPointer, so once it is destroyed each read falls back
 * to a plain answer such as false, "offline" or an empty object. The factories at the end build a
 * screen together with its own link.
 */
#include "AeroAppLink.h"

#include <cstdint>
#include <optional>

#include "AeroGame.h"
#include "AeroRoomGame.h"
#include "AeroViewRules.h"
#include "CommandResult.h"
#include "FrameClock.h"
#include "GameManifest.h"
#include "JorviZetApp.h"
#include "JsonRead.h"
#include "OneOf.h"
#include "Utf8Text.h"

namespace jz {

AeroAppLink::AeroAppLink(JorviZetApp& app, QObject* parent) : AeroGameLink(parent), _app(&app) {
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

AeroGameLink::json AeroAppLink::aero_view_now() const {
    return _app ? _app->views().view_now(AeroViewRules(), _app->frames().now_ms()) : json::object();
}

AeroGameLink::json AeroAppLink::aero_action(const std::string& action, const json& piece) {
    if (!_app) return command_error("not_in_room");
    // Refuses before any payload is built, so a command needs a known action, a running match and
    // a held aeroplane view.
    if (!one_of(action, {"roll", "move", "restart", "end"}) || _app->active_match_id().empty() ||
        !_app->views().holds(GameManifest::AEROPLANE))
        return command_error("action_not_available");
    // The turn number comes from the view held now, which ties the command to the turn the player
    // saw; a missing number is sent as 0.
    json payload{{"matchId", _app->active_match_id()},
                 {"turnId", read_whole(_app->game_view(), "turnId", INT64_MIN, INT64_MAX).value_or(0)}};
    if (action == "move") {
        // Only "move" looks at the piece, and it must be a whole number from 0 to 3.
        const std::optional<int64_t> number = whole_number(piece, 0, 3);
        if (!number) return command_error("invalid_choice");
        payload["piece"] = *number;
    }
    // For example, "roll" is sent as "AERO_ROLL".
    return _app->game_command("AERO_" + ascii_upper(action), payload);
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
    // The app and clock are captured by reference and must outlive the factory, while args is
    // copied.
    return [&app, &clock, args]() -> QWidget* {
        // Created without a parent because the screen's constructor needs the link before the
        // screen exists to own it.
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
