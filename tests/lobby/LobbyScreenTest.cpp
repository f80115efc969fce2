/*
 * Drives a lobby with signals from the fake controller, mouse clicks and resizes, then checks the
 * page, panels, toast, cover and the calls the fake recorded. A test sets the fake's state (room,
 * seat, stay flag, snapshot) before the lobby or signal that depends on it. Page moves are mostly
 * checked straight after a signal, while queued calls and deferred frees need settle(), and toast
 * timing needs step(), which moves the manual clock. Start arguments passed to open() run scripted
 * demonstrations. Two tests without the fixture check the calculation of insets and the parsing of
 * arguments.
 */
#include <QSignalSpy>

#include "LobbyFixture.h"
#include "LobbyLayer.h"
#include "LobbyToast.h"
#include "OfflineCover.h"
#include "UiKit.h"
#include "ModalScripts.h"

namespace jz::test {
namespace {

using Lobby = LobbyFixture;

// The four expected numbers stand in the order top, bottom, left, right.
TEST(SafeInsets, DesktopNotchLandscapeAndMobile) {
    struct Case {
        SafeInsets::Display display;
        bool landscape;
        bool notch;
        SafeInsets expected;
    };
    SafeInsets::Display desktop;
    desktop.window_px = {800, 1600};
    SafeInsets::Display phone;
    phone.mobile = true;
    phone.window_px = {1080, 2400};
    phone.safe_area_px = QRectF(QPointF(0, 120), QPointF(1080, 2310));
    // Pixels become logical units by 800 / 2400, so the cut of 120 at the top gives 40, and the
    // cut of 2400 − 2310 = 90 at the bottom gives 30.
    phone.screen_logical_height = 800;  // k = 1 / 3
    // A window without a size gives no ratio to scale by, so the result is the desktop's 12 and 6
    // although the device is a phone.
    SafeInsets::Display unsized = phone;
    unsized.window_px = {0, 0};
    const Case cases[] = {
        {desktop, false, false, {12, 6, 0, 0}},
        {desktop, false, true, {47, 30, 0, 0}},
        {desktop, true, false, {10, 6, 0, 0}},
        {desktop, true, true, {10, 6, 0, 0}},
        {phone, false, false, {40, 30, 0, 0}},
        {phone, false, true, {47, 30, 0, 0}},  // the argument wins over the device
        {unsized, false, false, {12, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        const SafeInsets got = SafeInsets::compute(c.display, c.landscape, c.notch);
        EXPECT_DOUBLE_EQ(got.top, c.expected.top);
        EXPECT_DOUBLE_EQ(got.bottom, c.expected.bottom);
        EXPECT_DOUBLE_EQ(got.left, c.expected.left);
        EXPECT_DOUBLE_EQ(got.right, c.expected.right);
    }
    // A safe area cut at the sides keeps clear of both.
    phone.safe_area_px = QRectF(QPointF(90, 0), QPointF(990, 2400));
    // Left is 90 / 3 = 30 and right is (1080 − 990) / 3 = 30. The safe area reaches the lower edge
    // at 2400, so the bottom is 0, without the desktop's minimum of 6.
    const SafeInsets sides = SafeInsets::compute(phone, true, false);
    EXPECT_DOUBLE_EQ(sides.left, 30);
    EXPECT_DOUBLE_EQ(sides.right, 30);
    EXPECT_DOUBLE_EQ(sides.bottom, 0);
}

// Leading dashes are optional, and the text is split at its first "=", so the path keeps its
// second one. A bare flag reads as "1", and an entry with an empty name is dropped.
TEST(DevArgs, DashesFlagsAndRepeats) {
    const DevArgs args = DevArgs::parse({"--page=room", "shot=/tmp/a=b.png", "--fast", "--page=host", "=x", "--delay=2.5",
                                         "--members=lots"});
    EXPECT_EQ(args.text("page"), "host");  // the later one wins
    EXPECT_EQ(args.text("shot"), "/tmp/a=b.png");
    EXPECT_EQ(args.text("fast"), "1");
    EXPECT_TRUE(args.has("fast"));
    EXPECT_FALSE(args.has(""));
    EXPECT_DOUBLE_EQ(args.number("delay", 1.2), 2.5);
    // "lots" is no number, so the fallback of 3 is returned, just as for a missing name below.
    EXPECT_EQ(args.whole("members", 3), 3);
    EXPECT_DOUBLE_EQ(args.number("quit_after", 1.2), 1.2);
    EXPECT_EQ(DevArgs::parse({"page=room"}).text("page"), "room");
}

// The sizes straddle the border: 1050 by 1000 still counts as portrait, and one pixel more in
// width makes it landscape.
TEST_F(Lobby, OrientationChoosesTheRoomPage) {
    app.room = true;
    LobbyScreen* screen = open({1050, 1000});
    EXPECT_FALSE(screen->is_landscape());
    EXPECT_EQ(screen->page_name(), "room");
    screens->resize(1051, 1000);
    settle();
    EXPECT_TRUE(screen->is_landscape());
    EXPECT_EQ(screen->page_name(), "room_wide");
    // The window's shape decides between the two room pages, so asking for "room" in landscape
    // still gives the wide one.
    screen->show_page("room");
    EXPECT_EQ(screen->page_name(), "room_wide");
    screens->resize(500, 900);
    settle();
    EXPECT_EQ(screen->page_name(), "room");
    // The insets follow the resize as well: these are the portrait values, where landscape has 10
    // at the top.
    EXPECT_DOUBLE_EQ(screen->safe().top, 12);
    EXPECT_DOUBLE_EQ(screen->safe().bottom, 6);
}

TEST_F(Lobby, ShowPageFreesTheOldPageAndEmptiesTheLayers) {
    LobbyScreen* screen = open({400, 800});
    EXPECT_EQ(screen->page_name(), "home");
    QPointer<LobbyPage> first = screen->page();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), "Page");
    QPointer<QWidget> extra = screen->layer("ActionBar")->add(new QWidget);
    screen->show_page("create");
    // The old page is gone when show_page returns, but a widget in a layer goes with the deferred
    // deletes, hence the settle() before the next check.
    EXPECT_FALSE(first);
    settle();
    EXPECT_FALSE(extra);
    EXPECT_EQ(screen->page_name(), "create");
    EXPECT_EQ(screen->layer("Nope"), nullptr);
    // An unknown name leaves the current page in place.
    screen->show_page("nope");
    EXPECT_EQ(screen->page_name(), "create");
}

// The clicks go through the window's hit test, so the empty parts of the higher layers must let
// presses through to the button below them.
TEST_F(Lobby, PressesFallThroughLayersWherePicturesLieOnTop) {
    LobbyScreen* screen = open({400, 800});
    int pressed = 0;
    Pressable* button = UiKit::pressable([&] { ++pressed; });
    button->setGeometry(100, 100, 80, 80);
    screen->layer("PlayerAvatars")->add(button);
    // A picture over it, on a higher layer, takes no presses.
    PictureRect* picture = UiKit::texture_rect(QPixmap(), {300, 300});
    picture->move(0, 0);
    screen->layer("CentralTable")->add(picture);
    click_at({140, 140});
    EXPECT_EQ(pressed, 1);
    // A button on a higher layer does.
    int top = 0;
    Pressable* over = UiKit::pressable([&] { ++top; });
    over->setGeometry(120, 120, 100, 100);
    screen->layer("ActionBar")->add(over);
    // The lower button covers 100 to 179 both ways and the upper one 120 to 219, so 140 lies in
    // both and the higher layer gets the press.
    click_at({140, 140});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(top, 1);
    // 110 lies outside the upper button but still under the picture, so the lower button is
    // pressed again.
    click_at({110, 110});
    EXPECT_EQ(pressed, 2);
}

TEST_F(Lobby, ToastTranslatesReplacesAndFades) {
    // The fixture's destructor sets zh_CN again, so English doesn't leak into the next test.
    I18n::set_locale("en");
    LobbyScreen* screen = open({400, 800});
    // The Chinese text serves as the key for the translation; a text without an entry is shown as
    // it is, like the second toast.
    screen->toast("离开房间");
    QPointer<LobbyToast> first = screen->current_toast();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->caption()->text(), "Leave room");
    // The toast's upper edge lies at 42% of the window's height.
    EXPECT_EQ(first->y(), static_cast<int>(800 * 0.42));
    EXPECT_NEAR(first->geometry().center().x(), 200, 1);
    EXPECT_TRUE(first->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The first toast is now 1000 ms old. Its successor must not inherit that age, or it would be
    // gone before the checks below.
    step(1000);
    screen->toast("Already translated");
    settle();
    EXPECT_FALSE(first);  // replaced at once
    QPointer<LobbyToast> second = screen->current_toast();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->caption()->text(), "Already translated");
    save("lobby_toast");
    // A toast stays opaque for 1600 ms and then fades over 300 ms: 150 ms into the fade the
    // opacity is 0.5, and after 300 ms it is freed.
    step(1600);  // its own 1.6 s
    EXPECT_DOUBLE_EQ(second->opacity(), 1.0);
    step(150);
    EXPECT_NEAR(second->opacity(), 0.5, 0.01);
    step(150);
    EXPECT_FALSE(second);
    EXPECT_EQ(screen->current_toast(), nullptr);
}

TEST_F(Lobby, OfflineCoverWhileReconnecting) {
    LobbyScreen* screen = open({400, 800});
    int beneath = 0;
    Pressable* button = UiKit::pressable([&] { ++beneath; });
    button->setGeometry(0, 0, 400, 120);
    screen->layer("ActionBar")->add(button);
    emit app.connection_changed("reconnecting");
    // The repeated signal must find the existing cover and not stack a second one, which the count
    // below proves.
    emit app.connection_changed("reconnecting");
    settle();
    EXPECT_EQ(screen->findChildren<OfflineCover*>().size(), 1);
    OfflineCover* cover = screen->offline_cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->geometry(), screen->rect());
    save("lobby_offline_cover");
    screen->toast("正在重新连接房主…");
    // The point lies on the button in the action bar, but the cover above it takes the press.
    click_at({50, 50});
    EXPECT_EQ(beneath, 0);
    // A panel opened meanwhile stays beneath the cover.
    screen->open_modal(ModalScripts::by_name("confirm"));
    // Siblings later in children() are drawn on top, so the required order from below is modal
    // layer, cover, toast.
    EXPECT_GT(screen->children().indexOf(cover), screen->children().indexOf(screen->modal_layer()));
    EXPECT_GT(screen->children().indexOf(screen->current_toast()), screen->children().indexOf(cover));
    click_at(cover->leave_button()->mapTo(screens.get(), cover->leave_button()->rect().center()));
    EXPECT_TRUE(app.called("leave_room"));
    emit app.connection_changed("online");
    settle();
    EXPECT_EQ(screen->offline_cover(), nullptr);
    EXPECT_TRUE(screen->findChildren<OfflineCover*>().isEmpty());
    // The confirm panel opened under the cover is closed first, so that the last click meets the
    // button alone.
    screen->close_all_modals();
    settle();
    click_at({50, 50});
    EXPECT_EQ(beneath, 1);
}

// Entering and leaving a room both close the open panels. Leaving also lifts the cover, without
// waiting for "online".
TEST_F(Lobby, RoomEventsMovePagesAndClosePanels) {
    LobbyScreen* screen = open({400, 800});
    screen->open_modal(ModalScripts::by_name("confirm"));
    screen->open_modal(ModalScripts::by_name("sheet"));
    EXPECT_EQ(screen->open_panels().size(), 2);
    // The flag changes before the signal, so a lobby that asks the app while handling it finds the
    // new state.
    app.room = true;
    emit app.room_entered();
    EXPECT_TRUE(screen->open_panels().isEmpty());
    EXPECT_EQ(screen->page_name(), "room");
    screen->open_modal(ModalScripts::by_name("confirm"));
    emit app.connection_changed("reconnecting");
    app.room = false;
    emit app.room_left("kicked");
    EXPECT_TRUE(screen->open_panels().isEmpty());
    EXPECT_EQ(screen->offline_cover(), nullptr);
    EXPECT_EQ(screen->page_name(), "home");
    // A failed join carries an error code, which the lobby turns into text; a notice below carries
    // the text itself.
    emit app.join_failed("room_full");
    ASSERT_NE(screen->current_toast(), nullptr);
    EXPECT_EQ(screen->current_toast()->caption()->text(), "房间已满");
    emit app.notice("房主已关闭房间");
    EXPECT_EQ(screen->current_toast()->caption()->text(), "房主已关闭房间");
}

// The start signal is not enough to leave the lobby: the local member must be seated, and the
// snapshot names the game whose screen is opened.
TEST_F(Lobby, GameStartEntersOnlyWhenSeated) {
    app.room = true;
    app.room_snapshot = {{"game", "mahjong"}};
    QPointer<LobbyScreen> screen = open({400, 800});
    emit app.game_started({{"matchId", "1-2"}});
    settle();
    EXPECT_EQ(screens->current(), screen.data());
    EXPECT_EQ(screen->page_name(), "room");
    app.seated = true;
    emit app.game_started({{"matchId", "1-2"}});
    EXPECT_EQ(screens->current_id(), "mahjong_table");
    settle();
    EXPECT_FALSE(screen);  // freed with the change
}

// Room and seat are both given, so the game's name is the one thing left to hold the lobby back.
// Each open() replaces the switcher, which destroys the lobby of the pass before.
TEST_F(Lobby, GamesWithoutAScreenAreNotEntered) {
    app.room = true;
    app.seated = true;
    for (const char* game : {"undercover", "no_such_game", "aeroplane"}) {
        app.room_snapshot = {{"game", game}};
        QPointer<LobbyScreen> screen = open({400, 800});
        settle();
        // Called directly, so the refusal is tested apart from the lobby's own attempt on arrival.
        screen->_enter_game();
        EXPECT_EQ(screens->current(), screen.data()) << game;
    }
}

// The flag holds for one arrival: the lobby clears it while it stays, so the next arrival finds it
// unset and enters the match.
TEST_F(Lobby, ArrivalDuringAMatchRespectsTheStayFlagOnce) {
    app.room = true;
    app.seated = true;
    app.stay = true;
    app.room_snapshot = {{"game", "mahjong"}};
    QPointer<LobbyScreen> screen = open({400, 800});
    // Gives queued work and one frame the chance to run, since a move to the table could come
    // late.
    step();
    EXPECT_EQ(screens->current(), screen.data());
    EXPECT_EQ(screen->page_name(), "room");
    EXPECT_FALSE(app.stay);
    // The next arrival without the flag goes straight back to the table.
    screens->change_to(ScreenSwitcher::LOBBY);
    step();
    EXPECT_EQ(screens->current_id(), "mahjong_table");
}

TEST_F(Lobby, FailedStartToastsItsErrorText) {
    app.room = true;
    LobbyScreen* screen = open({400, 800});
    app.start_result = {{"ok", false}, {"error", "not_enough_players"}};
    screen->request_start_game();
    ASSERT_NE(screen->current_toast(), nullptr);
    // The general failure text is shown with the raw error code in brackets.
    EXPECT_EQ(screen->current_toast()->caption()->text(), "操作失败（not_enough_players）");
    EXPECT_EQ(screen->page_name(), "room");
}

TEST_F(Lobby, LanguageChangeRebuildsPagesOutsideRooms) {
    LobbyScreen* screen = open({400, 800});
    QPointer<LobbyPage> before = screen->page();
    I18n::set_locale("en");
    // The page is replaced inside set_locale itself, with no events processed, and the new one has
    // the same name.
    EXPECT_FALSE(before);
    EXPECT_EQ(screen->page_name(), "home");
}

TEST_F(Lobby, DemonstrationOfTheRoomThenAShot) {
    LobbyScreen* screen = open({400, 800}, {"page=room", "--shot=/tmp/x.png", "--modal=nope", "--bubble"});
    // Without "--name", "--capacity" and "--members" the defaults are used: Weekend Party, 8
    // places and 3 demo members.
    EXPECT_TRUE(app.called("create:Weekend Party:8:visible:mahjong"));
    EXPECT_TRUE(app.called("demo:3:chat"));
    EXPECT_EQ(screen->page_name(), "room");
    // The unknown panel name opens nothing and doesn't stop the steps after it.
    EXPECT_TRUE(screen->open_panels().isEmpty());
    EXPECT_EQ(app.chats, std::vector<std::string>{"Ready to play? 🎮"});
    ASSERT_EQ(app.shots.size(), 1u);
    EXPECT_EQ(app.shots[0].path, "/tmp/x.png");
    EXPECT_DOUBLE_EQ(app.shots[0].delay_s, 1.2);
    EXPECT_EQ(app.shots[0].window, screens.get());
}

// Calls are compared as whole lists, so their order counts too. A host page makes a room without
// demo members, "room_wide" ends as "room" in a portrait window, and an unknown page stays at home
// but still opens its panel.
TEST_F(Lobby, DemonstrationTargets) {
    struct Case {
        QStringList args;
        std::vector<std::string> calls;
        QString page;
        size_t panels;
    };
    const Case cases[] = {
        {{"--page=host", "--name=Friday", "--capacity=6"}, {"create:Friday:6:visible:mahjong"}, "room", 0},
        {{"--page=room_wide", "--members=5", "--capacity=12", "--modal=confirm"},
         {"create:Weekend Party:12:visible:mahjong", "demo:5:chat"}, "room", 1},
        {{"--page=create"}, {}, "create", 0},
        {{"--page=elsewhere", "--modal=sheet"}, {}, "home", 1},
        {{"--page=mahjong", "--setup", "--fast", "--variant=northeast", "--no_timer"},
         {"create:Mahjong Night:4:visible:mahjong", "start_game", "instant", "mj_config"}, "room", 0},
    };
    for (const Case& c : cases) {
        // The fake lives through all cases. A room left over from the case before would keep the
        // next demonstration from running.
        app.calls.clear();
        app.room = false;
        LobbyScreen* screen = open({400, 800}, c.args);
        EXPECT_EQ(app.calls, c.calls) << c.args.join(' ').toStdString();
        EXPECT_EQ(screen->page_name(), c.page) << c.args.join(' ').toStdString();
        EXPECT_EQ(static_cast<size_t>(screen->open_panels().size()), c.panels) << c.args.join(' ').toStdString();
    }
    // Holds the settings of the last case, the one that sends a configuration: the variant is
    // passed on and "--no_timer" becomes false.
    EXPECT_EQ(app.last_config, (nlohmann::json{{"variant", "northeast"}, {"timer", false}}));
}

TEST_F(Lobby, MahjongDemonstrationBeginsAfterTheLobbyHasGone) {
    app.room_snapshot = {{"game", "mahjong"}};
    QPointer<LobbyScreen> screen = open({400, 800}, {"--page=mahjong", "--members=1", "--begin_after=0.3"});
    EXPECT_EQ(app.chats, std::vector<std::string>{"开局前打个招呼 👋"});
    // With a single member asked for, there are no demo members to add.
    EXPECT_FALSE(app.called("demo:1:quiet"));
    // Seated in the started match: the table takes the window, and the begin still comes.
    app.seated = true;
    emit app.game_started({});
    settle();
    EXPECT_EQ(screens->current_id(), "mahjong_table");
    EXPECT_FALSE(screen);
    // The delay runs on real time, not on the manual clock, so the test polls every 20 ms for up
    // to about 5 s. The lobby is already freed, so the pending begin must not depend on it.
    for (int waited = 0; waited < 5000 && !app.called("mj_begin"); waited += 20) QTest::qWait(20);
    EXPECT_TRUE(app.called("mj_begin"));
}

// Joining replaces creating a room, and the chat lines are held back until the room is entered.
// The picture alone is requested beforehand.
TEST_F(Lobby, JoinDemonstrationWaitsForTheRoom) {
    LobbyScreen* screen = open({400, 800}, {"--page=room", "--join=192.168.1.5:8787", "--say=hi", "--shot=/tmp/j.png",
                                            "--bubble"});
    EXPECT_EQ(app.calls, std::vector<std::string>{"join:192.168.1.5:8787"});
    ASSERT_EQ(app.shots.size(), 1u);  // scheduled before joining, 6 s by default
    EXPECT_DOUBLE_EQ(app.shots[0].delay_s, 6.0);
    EXPECT_TRUE(app.chats.empty());
    app.room = true;
    emit app.room_entered();
    // The text of "--say" goes out first, then the fixed line of "--bubble".
    EXPECT_EQ(app.chats, (std::vector<std::string>{"hi", "Ready to play? 🎮"}));
    EXPECT_EQ(app.shots.size(), 1u);
    emit app.room_entered();
    EXPECT_EQ(app.chats.size(), 2u);  // once only
    EXPECT_EQ(screen->page_name(), "room");
}

// "--join" alone joins from the home page; "--quit_after" without "--shot" quits without a picture.
TEST_F(Lobby, JoinFromTheHomePageAndQuitWithoutAPicture) {
    // A request with an empty path means quitting after the delay without a picture.
    open({400, 800}, {"--join=192.168.1.5:8787", "--quit_after=2.5"});
    settle();
    EXPECT_EQ(app.calls, std::vector<std::string>{"join:192.168.1.5:8787"});
    ASSERT_EQ(app.shots.size(), 1u);
    EXPECT_EQ(app.shots[0].path, "");
    EXPECT_DOUBLE_EQ(app.shots[0].delay_s, 2.5);

    // The fake keeps the requests of both lobbies, so this one is the second in the list.
    open({400, 800}, {"--page=home", "--quit_after=1"});
    settle();
    ASSERT_EQ(app.shots.size(), 2u);
    EXPECT_EQ(app.shots[1].path, "");
    EXPECT_DOUBLE_EQ(app.shots[1].delay_s, 1.0);
}

// A lobby opened while already in a room ignores its demonstration arguments, the picture
// included, so coming back from a match doesn't create another room.
TEST_F(Lobby, NoDemonstrationInsideARoom) {
    app.room = true;
    open({400, 800}, {"--page=host", "--shot=/tmp/x.png"});
    EXPECT_TRUE(app.calls.empty());
    EXPECT_TRUE(app.shots.empty());
}

}  // namespace
}  // namespace jz::test
