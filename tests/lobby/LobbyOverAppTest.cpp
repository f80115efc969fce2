// The lobby over the real app controller (scripted transport): the adapter carries its events.
#include <QTest>

#include "AppTestParts.h"
#include "JorviZetLobbyApp.h"
#include "LobbyScreen.h"
#include "OfflineCover.h"
#include "ScreenSwitcher.h"
#include "UiKit.h"

namespace jz::test {
namespace {

// Shows a lobby in a switcher of its own, wired to the real controller through an adapter that
// each test makes after start().
class LobbyOverApp : public ScriptedApp {
protected:
    // The adapter stays the caller's: the factory keeps a reference to it and uses it when
    // change_to builds the lobby. The result is null if the current screen is no lobby.
    LobbyScreen* open_lobby(JorviZetLobbyApp& link) {
        screens.add_screen(ScreenSwitcher::LOBBY, [this, &link] { return new LobbyScreen(link, frames, DevArgs{}); });
        screens.add_screen("mahjong_table", [] { return new QWidget; });
        screens.resize(400, 800);
        screens.show();
        screens.change_to(ScreenSwitcher::LOBBY);
        QCoreApplication::processEvents();
        return qobject_cast<LobbyScreen*>(screens.current());
    }

    ScreenSwitcher screens;
};

TEST_F(LobbyOverApp, FollowsTheRoomTheConnectionAndTheMatch) {
    JorviZetApp& real = start();
    JorviZetLobbyApp link(real);
    LobbyScreen* lobby = open_lobby(link);
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->app(), &real);
    EXPECT_EQ(lobby->page_name(), "home");

    enter_room();
    EXPECT_EQ(lobby->page_name(), "room");

    // A match without the local member keeps the room page.
    client->deliver("GAME_STARTED", {{"game", "mahjong"}, {"matchId", "1-1"}}, 2, "g-1");
    // Queued work runs before the check, so a delayed move to the table would be caught too.
    QCoreApplication::processEvents();
    EXPECT_EQ(screens.current(), lobby);

    // The connection drops: the cover; leaving from it goes home.
    client->drop();
    // The test processes no events after drop(), so the cover has to be up by the time it returns.
    ASSERT_NE(lobby->offline_cover(), nullptr);
    lobby->offline_cover()->leave_button()->click();
    EXPECT_FALSE(real.in_room());
    EXPECT_EQ(lobby->offline_cover(), nullptr);
    EXPECT_EQ(lobby->page_name(), "home");
}

TEST_F(LobbyOverApp, RefusedJoinsAndNoticesAreToasted) {
    JorviZetApp& real = start();
    JorviZetLobbyApp link(real);
    LobbyScreen* lobby = open_lobby(link);
    // An ok here means that the attempt has begun; the refusal comes later, as a delivered
    // message.
    ASSERT_TRUE(read_bool(real.join_by_address("192.168.1.8"), "ok"));
    client->accept();
    client->deliver("JOIN_REJECTED", {{"error", "room_full"}});
    QCoreApplication::processEvents();
    ASSERT_NE(lobby->current_toast(), nullptr);
    // The expected text is asked of the controller itself, so a new wording needs no change here.
    EXPECT_EQ(lobby->current_toast()->caption()->text(), QString::fromStdString(JorviZetApp::error_text("room_full")));
    EXPECT_EQ(lobby->page_name(), "home");
}

}  // namespace
}  // namespace jz::test
