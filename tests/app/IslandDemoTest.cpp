// The island demo as the app runs it at start ("--island-demo", then the island screen), over a
// real app controller hosting on 127.0.0.1 (ports from 24870).
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AppTestParts.h"
#include "DevArgs.h"
#include "FrameClock.h"
#include "GameManifest.h"
#include "GameRandom.h"
#include "I18nService.h"
#include "IslandDemo.h"
#include "IslandJorviZetLink.h"
#include "IslandMatch.h"
#include "IslandTableView.h"
#include "JorviZetApp.h"
#include "JorviZetLobbyApp.h"
#include "JsonRead.h"
#include "LobbyScreen.h"
#include "ManualClock.h"
#include "ScreenSwitcher.h"

namespace jz {
namespace {

// Hosts an app on loopback and steps it by hand. start() builds the app, its lobby wrapper and a
// switcher that knows the lobby and island screens; a test then runs the demo, changes to the
// island and calls settle() so that the change takes effect. Frame time comes from a ManualClock
// that settle() advances. start() must come first, since app and lobby_app are null until then.
class IslandDemoTest : public ::testing::Test {
protected:
    void start(int port) {
        AppSetup setup = test::loopback_setup(frames, dir.path().toStdString(), port);
        setup.args = {"--island-demo"};
        // An empty hook: a quit request made through it leaves the test process running.
        setup.quit = [] {};
        app = std::make_unique<JorviZetApp>(frames, std::move(setup));
        I18n::set_locale("zh_CN");
        lobby_app = std::make_unique<JorviZetLobbyApp>(*app);
        screens.add_screen(ScreenSwitcher::LOBBY, [this] { return new LobbyScreen(*lobby_app, frames, DevArgs{}); });
        screens.add_screen(scene, island_scene(*app, frames));
        screens.resize(1280, 720);
        screens.show();
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            // processEvents() called outside a running event loop leaves deleteLater() objects
            // waiting, so their deletion is sent explicitly.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            clock.advance(16);
            frames.frame();
        }
    }

    const QString scene = QString::fromUtf8(GameManifest::MONOPOLY_SCENE.data(), qsizetype(GameManifest::MONOPOLY_SCENE.size()));
    I18nService localisation;
    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    std::unique_ptr<JorviZetApp> app;
    std::unique_ptr<JorviZetLobbyApp> lobby_app;
    // Declared last, hence destroyed first, while the app, lobby_app and frames its screen
    // factories refer to still exist.
    ScreenSwitcher screens;
};

TEST_F(IslandDemoTest, WithoutASeatCountItHostsTheDemoRoomAndShowsItsPage) {
    start(24870);
    IslandDemo::run(*app, 0);
    screens.change_to(scene);
    settle();
    const json& room = app->snapshot();
    EXPECT_EQ(read_string(room, "roomName"), "酷噜海岛试玩");
    EXPECT_EQ(read_string(room, "game"), "monopoly");
    EXPECT_EQ(room["capacity"], 6);
    EXPECT_EQ(room["visibleNearby"], false);
    EXPECT_EQ(read_string(app->me(), "name"), "海岛船长");
    EXPECT_FALSE(app->game_active());
    // No match: the island screen hands back to the lobby, on the new room's page.
    ASSERT_EQ(screens.current_id(), ScreenSwitcher::LOBBY);
    auto* lobby = qobject_cast<LobbyScreen*>(screens.current());
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->page_name().startsWith("room"));
}

TEST_F(IslandDemoTest, WithFourSeatsItStartsASeededMatchAndLeavesARunningOneAlone) {
    start(24880);
    IslandDemo::run(*app, 4);
    auto* match = dynamic_cast<IslandMatch*>(app->host()->match());
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->seats().size(), 4u);
    GameRandom seeded(IslandDemo::SEED);
    // Drawing from a copy leaves the running match's own sequence where it was.
    GameRandom copy = match->rng;
    // Compares first draws, so a match that had already used a number from its seeded generator
    // would also be noticed.
    EXPECT_EQ(copy.next(), seeded.next());
    screens.change_to(scene);
    settle();
    ASSERT_EQ(screens.current_id(), scene);
    auto* table = qobject_cast<IslandTableView*>(screens.current());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(read_string(table->view(), "phase"), "setup");

    // A second demo while the match runs changes nothing.
    const std::string room_id = read_string(app->snapshot(), "roomId");
    IslandDemo::run(*app, 4);
    // Compares the pointer because a match restarted from the same fixed seed could show equal
    // state.
    EXPECT_EQ(app->host()->match(), match);
    EXPECT_EQ(read_string(app->snapshot(), "roomId"), room_id);
}

}  // namespace
}  // namespace jz
