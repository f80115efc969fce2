/*
 * Connects the island screen to the running app and assembles that screen for the switcher.
 * Commands travel through a short-lived IslandAppLink made for each call, while plain reads ask
 * the app directly and the app's signals are re-emitted as the link's own. The app is held by a
 * guarded pointer, so each call first checks that it still exists and otherwise gives a neutral
 * answer. The factory at the end creates the link, stage and screen and, when a switch asks for
 * it, the captures.
 */
#include "IslandJorviZetLink.h"

#include "BoardViewport.h"
#include "CommandResult.h"
#include "IslandBoardStage.h"
#include "IslandCharacterPicker.h"
#include "IslandCharacterPreviews.h"
#include "IslandBoard.h"
#include "IslandCaptures.h"
#include "IslandDevSwitches.h"
#include "IslandDiceEffect.h"
#include "IslandTableView.h"
#include "IslandWalletRender.h"

namespace jz {

IslandJorviZetLink::IslandJorviZetLink(JorviZetApp& app, QObject* parent) : IslandTableLink(parent), _app(&app) {
    connect(&app, &JorviZetApp::game_view_changed, this, &IslandTableLink::game_view_changed);
    connect(&app, &JorviZetApp::game_ended, this, &IslandTableLink::game_ended);
    connect(&app, &JorviZetApp::room_left, this, [this] { emit room_left(); });
    connect(&app, &JorviZetApp::notice, this, &IslandTableLink::notice);
    connect(&app, &JorviZetApp::connection_changed, this, &IslandTableLink::connection_changed);
}

// The shared path of the commands below: each passes a lambda that makes its one call on the link.
// The lambdas may capture their arguments by reference because send runs before this returns.
template <typename Send>
json IslandJorviZetLink::command(Send send) {
    if (!_app) return command_error("not_in_room");
    IslandAppLink link(*_app);
    return send(link);
}

// An empty object stands for no view once the app is gone, so callers still get an object.
json IslandJorviZetLink::island_view_now() const {
    return _app ? IslandAppLink(*_app).island_view_now() : json::object();
}

std::string IslandJorviZetLink::active_match_id() const { return _app ? _app->active_match_id() : ""; }

json IslandJorviZetLink::island_character(int character) {
    return command([&](IslandAppLink& link) { return link.island_character(character); });
}

json IslandJorviZetLink::island_configure(const json& options) {
    return command([&](IslandAppLink& link) { return link.island_configure(options); });
}

json IslandJorviZetLink::island_begin() {
    return command([&](IslandAppLink& link) { return link.island_begin(); });
}

json IslandJorviZetLink::island_action(const std::string& action) {
    return command([&](IslandAppLink& link) { return link.island_action(action); });
}

json IslandJorviZetLink::island_item(const std::string& action, const std::string& item_id,
                                     const std::string& target_type, int target) {
    return command([&](IslandAppLink& link) { return link.island_item(action, item_id, target_type, target); });
}

json IslandJorviZetLink::island_economy(const std::string& action, int index) {
    return command([&](IslandAppLink& link) { return link.island_economy(action, index); });
}

json IslandJorviZetLink::island_market(const std::string& action, const json& intent) {
    return command([&](IslandAppLink& link) { return link.island_market(action, intent); });
}

json IslandJorviZetLink::island_purchase(const std::string& kind, const std::string& source) {
    return command([&](IslandAppLink& link) { return link.island_purchase(kind, source); });
}

// Needs no live app, because the lookup is a static function.
std::string IslandJorviZetLink::error_text(const std::string& code) const { return JorviZetApp::error_text(code); }

bool IslandJorviZetLink::is_host() const { return _app && _app->is_host(); }

bool IslandJorviZetLink::in_room() const { return _app && _app->in_room(); }

bool IslandJorviZetLink::game_active() const { return _app && _app->game_active(); }

std::vector<std::string> IslandJorviZetLink::app_args() const { return _app ? _app->args() : std::vector<std::string>{}; }

void IslandJorviZetLink::stay_in_room_lobby() {
    // Outside a room the flag is left untouched.
    if (_app && _app->in_room()) _app->stay_in_room_lobby = true;
}

// Null is the answer for a missing app, for settings that are not an object and for an unset key,
// so a caller can't tell these apart.
json IslandJorviZetLink::screen_setting(const std::string& key) const {
    if (!_app || !_app->screen_settings.is_object()) return nullptr;
    return _app->screen_settings.value(key, json());
}

void IslandJorviZetLink::set_screen_setting(const std::string& key, const json& value) {
    if (!_app) return;
    // Indexing by key needs an object: a JSON array or string would fail here, so any other kind
    // is replaced by an empty object first.
    if (!_app->screen_settings.is_object()) _app->screen_settings = json::object();
    _app->screen_settings[key] = value;
}

namespace {

// The callbacks keep references to the screen and the stage, so the target must not be used after
// either is destroyed. They read live state at each call, which lets the capture steps poll the
// dice from frame to frame.
IslandCaptures::Target capture_target(IslandTableView& screen, IslandBoardStage& stage) {
    IslandCaptures::Target target;
    target.window = [&screen] { return screen.window(); };
    target.properties = [&stage] { return static_cast<int>(stage.board()->property_nodes().size()); };
    target.follow = [&stage] { stage.board()->set_follow(true); };
    target.dice = [&screen] {
        // Copies the effect's state into a plain value, so the captures don't depend on the
        // effect's type.
        const IslandDiceEffect& dice = screen.dice_effect();
        return IslandCaptures::Dice{dice.shown(), dice.elapsed(), dice.timing().end_at, dice.dice_values()};
    };
    return target;
}

}  // namespace

// The returned factory holds references to the app and the clock, which must outlive it. Each call
// makes a new screen with its own link and stage.
ScreenSwitcher::Factory island_scene(JorviZetApp& app, FrameClock& clock) {
    return [&app, &clock]() -> QWidget* {
        // The link has to exist before the screen that takes it, so it starts without a parent and
        // gets one below.
        auto* link = new IslandJorviZetLink(app);
        // The wallet is drawn in 3D, so only where OpenGL runs.
        std::unique_ptr<IslandWalletPicture> wallet;
        // Where OpenGL is not available the pointer stays null and the screen receives no wallet
        // picture.
        if (BoardViewport::gl_available()) wallet = std::make_unique<IslandWalletRender>();
        auto* stage = new IslandBoardStage(clock);
        // The stage is made without a parent and handed to the screen, while the wallet picture's
        // ownership moves in with it.
        auto* screen = new IslandTableView(*link, clock, nullptr, stage, std::move(wallet));
        screen->character_picker()->set_previews(IslandCharacterPreviews::make());
        link->setParent(screen);  // the link lives exactly as long as its screen
        const IslandDevSwitches switches(app.args());
        // Made just when a capture is asked for. The screen is its parent, so it is destroyed with
        // the screen and needs no pointer kept here.
        if (switches.capture_island || switches.capture_dice || switches.capture_dice_motion)
            new IslandCaptures(clock, switches, capture_target(*screen, *stage), IslandCaptures::app_output(), screen);
        return screen;
    };
}

}  // namespace jz
