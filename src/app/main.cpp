// Starts the three long-lived services in their order (localisation, app controller, sound)
// and the app's window, then runs the frame step until the app quits.
#include <QApplication>
#include <QCloseEvent>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "AeroAppLink.h"
#include "AeroGame.h"
#include "FrameClock.h"
#include "GameManifest.h"
#include "GameRegistry.h"
#include "I18nService.h"
#include "JZSound.h"
#include "JorviZetApp.h"
#include "HistoryPanel.h"
#include "IslandDemo.h"
#include "IslandDevSwitches.h"
#include "IslandJorviZetLink.h"
#include "JorviZetAppLink.h"
#include "DevArgs.h"
#include "JorviZetLobbyApp.h"
#include "LobbyScreen.h"
#include "ScreenSwitcher.h"

namespace {

// The window: it shows one screen at a time (the lobby, or a game's screen); closing it goes
// through the controller, so that a hosted room is closed first.
class AppWindow final : public QWidget {
public:
    explicit AppWindow(jz::JorviZetApp& app) : _app(app) {
        setWindowTitle("JorviZet");
        resize(480, 800);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&screens);
    }

    jz::ScreenSwitcher screens;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        _app.request_close();
    }

private:
    jz::JorviZetApp& _app;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName("JorviZet");
    QApplication::setQuitOnLastWindowClosed(false);
    jz::FrameClock frames;

    jz::I18nService i18n;
    i18n.setObjectName("I18n");

    jz::AppSetup setup;
    setup.data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    for (int i = 1; i < argc; ++i) setup.args.emplace_back(argv[i]);
    const jz::IslandDevSwitches island(setup.args);
    if (island.demo && !island.error.empty()) {
        std::fprintf(stderr, "%s\n", island.error.c_str());
        return 1;  // before anything is hosted
    }
    setup.games = jz::game_modules;
    setup.views = jz::game_view_rules();
    jz::JorviZetApp app(frames, std::move(setup));

    jz::SoundSetup sound_setup;
    sound_setup.app = &app;
    jz::JZSound sound(frames, sound_setup);

    // Panels from libraries the lobby does not depend on register their modal names here.
    jz::HistoryPanel::register_modal();
    jz::JorviZetLobbyApp lobby_app(app);
    AppWindow window(app);
    const jz::DevArgs args = jz::DevArgs::from_application();
    window.screens.add_screen(jz::ScreenSwitcher::LOBBY,
                              [&] { return new jz::LobbyScreen(lobby_app, frames, args); });
    // Each game's screen under its catalogue scene id, entered by the lobby when seated.
    window.screens.add_screen(QString::fromUtf8(jz::GameManifest::MAHJONG_SCENE.data(), qsizetype(jz::GameManifest::MAHJONG_SCENE.size())), jz::mahjong_scene(app, frames));
    const QString island_id = QString::fromUtf8(jz::GameManifest::MONOPOLY_SCENE.data(), qsizetype(jz::GameManifest::MONOPOLY_SCENE.size()));
    window.screens.add_screen(island_id, jz::island_scene(app, frames));
    window.screens.add_screen(QString::fromUtf8(jz::GameManifest::AEROPLANE_SCENE.data(), qsizetype(jz::GameManifest::AEROPLANE_SCENE.size())), jz::aeroplane_room_scene(app, frames, args));
    // "--aero-test": no screen opens the practice screen, so the developer argument does; the
    // window keeps its size, and "--shot=" saves its picture.
    const bool aero_practice = args.has(jz::AeroGame::TEST_ARG);
    if (aero_practice) {
        window.screens.add_screen("aeroplane_practice", jz::aeroplane_practice_scene(app, frames, args));
        window.screens.change_to("aeroplane_practice");
        if (args.has("shot")) app.schedule_shot(args.text("shot").toStdString(), 1.0, &window);
    } else if (island.demo) {
        // "--island-demo" opens the island screen on the demo's match; without one it goes on to
        // the lobby's room page.
        jz::IslandDemo::run(app, island.players);
        window.screens.change_to(island_id);
    } else {
        window.screens.change_to(jz::ScreenSwitcher::LOBBY);
    }
    window.show();
    frames.start();
    return QApplication::exec();
}
