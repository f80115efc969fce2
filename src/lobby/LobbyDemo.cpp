/*
 * Drives the lobby through a scripted sequence chosen by the developer arguments. The run either
 * joins a room, where the remaining steps wait for the room to be entered, or opens the wanted
 * page and goes on at once to the common steps. Delayed steps hang on the screen or on the app
 * object, depending on which must still exist when they fire. "join" takes precedence over "page".
 */
#include "LobbyDemo.h"

#include <QTimer>
#include <memory>

#include "LobbyApp.h"
#include "LobbyScreen.h"
#include "ModalScripts.h"

namespace jz {

namespace {

using json = nlohmann::json;

// Seconds to whole milliseconds: 1.2 gives 1200, and a negative delay such as -3 gives 0, which
// fires on the next turn of the event loop.
int after_ms(double seconds) { return static_cast<int>(std::max(0.0, seconds) * 1000); }

// "quit_after", else "delay", else `fallback` seconds.
double shot_delay(const DevArgs& args, double fallback) {
    // The inner lookup is the outer one's fallback: with quit_after=3 and delay=5 the result is 3,
    // and if quit_after is not a number it is 5.
    return args.number(QStringLiteral("quit_after"), args.number(QStringLiteral("delay"), fallback));
}

// "--shot" takes the picture and quits; "--quit_after" alone quits without one.
void schedule_end(LobbyScreen& screen, double fallback_s) {
    const DevArgs& args = screen.dev_args();
    if (args.has(QStringLiteral("shot")))
        screen.lobby_app().schedule_shot(args.text(QStringLiteral("shot")).toStdString(), shot_delay(args, fallback_s),
                                         screen.window());
    else if (args.has(QStringLiteral("quit_after")))
        screen.lobby_app().schedule_shot("", shot_delay(args, fallback_s), screen.window());
}

// `with_shot` is false on the join path, which has already scheduled its own end; scheduling again
// would set a second, shorter timer.
void common_steps(LobbyScreen& screen, bool with_shot) {
    const DevArgs& args = screen.dev_args();
    LobbyApp& app = screen.lobby_app();
    if (args.has(QStringLiteral("modal")))
        screen.open_modal(ModalScripts::by_name(args.text(QStringLiteral("modal"))));
    if (args.has(QStringLiteral("bubble"))) app.send_chat("Ready to play? 🎮");
    if (with_shot) schedule_end(screen, LobbyDemo::SHOT_DELAY_S);
}

void join(LobbyScreen& screen) {
    const DevArgs& args = screen.dev_args();
    LobbyApp& app = screen.lobby_app();
    // The picture is taken whether or not the room is ever entered.
    schedule_end(screen, LobbyDemo::JOIN_SHOT_DELAY_S);
    // The handler must disconnect itself, but its handle exists only after connect returns.
    // Sharing it through a pointer lets the lambda capture it first and read it later.
    auto entered = std::make_shared<QMetaObject::Connection>();
    *entered = QObject::connect(&app, &LobbyApp::room_entered, &screen, [&screen, entered] {
        // Runs the steps for the first entry only; entering another room later does not repeat
        // them.
        QObject::disconnect(*entered);
        const DevArgs& args = screen.dev_args();
        if (args.has(QStringLiteral("say")))
            screen.lobby_app().send_chat(args.text(QStringLiteral("say")).toStdString());
        common_steps(screen, false);
    });
    // Comes after the connection is made, so an entry reported during this very call is still
    // caught.
    app.join_by_address(args.text(QStringLiteral("join")).toStdString());
}

void mahjong(LobbyScreen& screen) {
    const DevArgs& args = screen.dev_args();
    LobbyApp& app = screen.lobby_app();
    app.create_room_from_profile("Mahjong Night", 4, true, "mahjong");
    const int members = args.whole(QStringLiteral("members"), 1);
    // With members=1, the default, the room is left as created.
    if (members > 1) app.populate_demo(members, false);
    screen.show_page(QStringLiteral("room"));
    app.send_chat("开局前打个招呼 👋");
    // Starting may hand the window to the table screen; what follows only needs the app.
    screen.request_start_game();
    if (args.has(QStringLiteral("fast"))) app.set_mahjong_instant(true);
    if (args.has(QStringLiteral("variant")))
        app.mj_config({{"variant", args.text(QStringLiteral("variant")).toStdString()},
                       {"timer", !args.has(QStringLiteral("no_timer"))}});
    // With "setup" the match is left waiting in its setup; otherwise it begins after a delay that
    // leaves time for the options sent above.
    if (!args.has(QStringLiteral("setup"))) {
        LobbyApp* long_lived = &app;
        // The app is the timer's context object: a timer tied to the screen would be dropped if
        // the screen were destroyed before it fired.
        QTimer::singleShot(after_ms(args.number(QStringLiteral("begin_after"), LobbyDemo::BEGIN_AFTER_S)), long_lived,
                           [long_lived] { long_lived->mj_begin(); });
    }
}

}  // namespace

void LobbyDemo::run(LobbyScreen& screen) {
    const DevArgs& args = screen.dev_args();
    LobbyApp& app = screen.lobby_app();
    if (args.has(QStringLiteral("join"))) {
        join(screen);
        return;
    }
    const QString target = args.text(QStringLiteral("page"));
    const int capacity = args.whole(QStringLiteral("capacity"), 8);
    if (target == QLatin1String("host")) {
        app.create_room_from_profile(args.text(QStringLiteral("name"), QStringLiteral("Weekend Party")).toStdString(),
                                     capacity, true, "mahjong");
        screen.show_page(QStringLiteral("room"));
        // A bare "--start_after" has the value "1" and so waits one second. The screen is the
        // context here, so the start is dropped if the screen goes first.
        if (args.has(QStringLiteral("start_after")))
            QTimer::singleShot(after_ms(args.number(QStringLiteral("start_after"), 0)), &screen,
                               [&screen] { screen.request_start_game(); });
    } else if (target == QLatin1String("mahjong")) {
        mahjong(screen);
    } else if (target == QLatin1String("room") || target == QLatin1String("room_wide")) {
        app.create_room_from_profile("Weekend Party", capacity, true, "mahjong");
        app.populate_demo(args.whole(QStringLiteral("members"), 3), true);
        screen.show_page(QStringLiteral("room"));
    } else if (target == QLatin1String("home") || target == QLatin1String("create")) {
        screen.show_page(target);
    }
    // Also reached with a missing or unknown page name, so "modal" or "shot" work on whichever
    // page is showing.
    common_steps(screen, true);
}

}  // namespace jz
