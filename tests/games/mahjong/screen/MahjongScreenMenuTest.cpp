// The mahjong screen's menu, its modal surface and its way back to the lobby.
#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include "JsonRead.h"
#include "ManualClock.h"
#include "AppTestParts.h"
#include "GameManifest.h"
#include "JorviZetApp.h"

#include "FakeSound.h"
#include "I18nService.h"
#include "FakeTableLink.h"
#include "HandTile.h"
#include "JorviZetAppLink.h"
#include "MahjongTableView.h"
#include "ScreenFixture.h"
#include "SeatLocalView.h"
#include "TableModalHost.h"
#include "TableSamples.h"
#include "TempDataFolder.h"
#include "Caption.h"
#include "JorviZetLobbyApp.h"
#include "LobbyScreen.h"
#include "Pressable.h"
#include "ScreenSwitcher.h"
#include "ActionSheet.h"
#include "InfoPanel.h"
#include "ModalDimmer.h"
#include "ModalScripts.h"

namespace jz {
namespace {

using test::play_view;
using test::settle;

// Takes the last open panel as the one just opened, and gives null if there is none or if it is no
// ActionSheet. A free function, because the test over the real app has no MenuTest fixture.
ActionSheet* open_menu_of(MahjongTableView& screen) {
    screen.menu_button()->click();
    settle();
    const auto panels = screen.modal_host().open_panels();
    return panels.empty() ? nullptr : qobject_cast<ActionSheet*>(panels.back());
}

// Presses the sheet's button with that caption.
bool press(ActionSheet* sheet, const QString& caption) {
    // Lets a test pass the result of open_menu() straight in: a menu that did not open fails the
    // assertion around press() and does not crash.
    if (!sheet) return false;
    for (Pressable* button : sheet->card()->findChildren<Pressable*>())
        for (Caption* label : button->findChildren<Caption*>())
            if (label->text() == caption) {
                button->click();
                settle();
                // Leaves both loops at once, because the press can close the sheet and destroy
                // buttons that the lists still point to.
                return true;
            }
    return false;
}

// Stands in for the history panel, which lives in a library of its own.
class HistoryStandIn : public JZModal {};

class MenuTest : public test::FakeSound {
protected:
    void SetUp() override {
        FakeSound::SetUp();
        I18n::set_locale("zh_CN");
        ModalScripts::provide(QStringLiteral("history"), &ModalScripts::make<HistoryStandIn>);
    }
    void TearDown() override {
        // The screen goes while the link and the frames it refers to still exist, and settle()
        // then clears what it left in the event queue. The wildcard is static and would otherwise
        // carry over into the next test.
        screen.reset();
        settle();
        HandTile::wildcard = -1;
    }
    void open(const json& view = play_view(0)) {
        screen = std::make_unique<MahjongTableView>(link, frames, nullptr, DevArgs());
        screen->resize(1280, 720);
        screen->show();
        // Sent after the screen exists, so the view reaches it by the signal, as in a running
        // game.
        link.send(view);
        settle();
    }
    std::vector<JZModal*> panels() const { return screen->modal_host().open_panels(); }
    ActionSheet* open_menu() { return open_menu_of(*screen); }
    static std::vector<std::string> entries(const ActionSheet* sheet) {
        std::vector<std::string> texts;
        for (const ActionSheetItem& item : sheet->args.items) texts.push_back(item.text.toStdString());
        return texts;
    }
    int stingers(const QString& id) {
        int count = 0;
        // contains() adds 1 or 0 per play. The count covers the whole test so far, so an unchanged
        // number later on means that no further stinger was played.
        for (const auto& play : player("stinger").plays) count += play.path.contains(id);
        return count;
    }

    I18nService i18n;
    test::TempDataFolder data;  // a finished hand goes to the history
    test::FakeTableLink link;
    std::unique_ptr<MahjongTableView> screen;
};

TEST_F(MenuTest, TheHostSeesFourEntriesAndAGuestThree) {
    open();
    const QRect button = screen->menu_button()->geometry();
    // The left edge lies at 1220 and the button is 44 wide, which leaves 16 pixels to the right
    // edge of the screen.
    EXPECT_EQ(button, QRect(1280 - 60, 14, 44, 44));
    ActionSheet* sheet = open_menu();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(entries(sheet), (std::vector<std::string>{"查看房间（牌局继续）", "战局记录", "声音", "结束牌局，全员返回大厅"}));
    EXPECT_TRUE(sheet->args.items[3].danger);
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen->grab().toImage().save("screen_menu.png");
    EXPECT_EQ(sheet->geometry(), screen->rect());
    ASSERT_TRUE(press(sheet, "取消"));
    EXPECT_TRUE(panels().empty());
    EXPECT_FALSE(screen->modal_host().modal_layer()->isVisible());  // the table takes presses again

    // Changed without sending a new view: the entries have to follow the link's answer at the
    // moment the menu opens.
    link.host = false;
    sheet = open_menu();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(entries(sheet), (std::vector<std::string>{"查看房间（牌局继续）", "战局记录", "声音"}));
}

TEST_F(MenuTest, EachEntryDoesItsAction) {
    json view = play_view(0);
    view["matchId"] = "m-42";
    open(view);
    ASSERT_TRUE(press(open_menu(), "战局记录"));
    ASSERT_EQ(panels().size(), 1u);  // the sheet closed, the history opened
    auto* history = dynamic_cast<HistoryStandIn*>(panels()[0]);
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->args.match_id, "m-42");
    // Closed and settled before the next entry, since the checks below expect exactly one open
    // panel.
    history->close();
    settle();

    ASSERT_TRUE(press(open_menu(), "声音"));
    ASSERT_EQ(panels().size(), 1u);
    auto* info = qobject_cast<InfoPanel*>(panels()[0]);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind(), "sound");
    info->close();
    settle();

    // A refused end still counts as a sent command. The sheet closes all the same, and the reason
    // appears as a toast.
    link.answer = {{"ok", false}, {"error", "forbidden"}};
    ASSERT_TRUE(press(open_menu(), "结束牌局，全员返回大厅"));
    EXPECT_EQ(link.commands, std::vector<std::string>{"mj_end_game"});
    EXPECT_EQ(screen->toast_text().toStdString(), "error:forbidden");
    EXPECT_TRUE(panels().empty());

    int back = 0;
    QObject::connect(screen.get(), &MahjongTableView::return_to_lobby, [&back] { ++back; });
    ASSERT_TRUE(press(open_menu(), "查看房间（牌局继续）"));
    settle();
    // The fake sets this when stay_in_room_lobby() is called while the room exists, so the screen
    // told the app about the stay as well as asking for the lobby.
    EXPECT_TRUE(link.staying);
    EXPECT_EQ(back, 1);
    // The one command is the refused mj_end_game from above; going to look at the room sends none.
    EXPECT_EQ(link.commands.size(), 1u);  // the match goes on
    EXPECT_EQ(stingers("mus_session_end"), 0);
}

TEST_F(MenuTest, TheHistoryOfTheSetupFormOpensOnTheNewestSession) {
    open({{"setup", true}, {"selfSeat", 0}, {"seats", test::seats_summary()}, {"options", {{"variant", "standard"}}},
          {"matchId", "m-42"}, {"decisionId", 1}, {"version", 1}});
    ASSERT_TRUE(read_bool(screen->view(), "setup"));
    ASSERT_TRUE(press(open_menu(), "战局记录"));
    ASSERT_EQ(panels().size(), 1u);
    // The view carries m-42, but during setup the menu passes no id. The panel opens the newest
    // session for an empty id and none for an id it does not know.
    EXPECT_EQ(panels()[0]->args.match_id, "");
}

TEST_F(MenuTest, TheOfflineCoverSwallowsTheMenuAndPanelsLieAboveIt) {
    open();
    emit link.connection_changed("reconnecting");
    settle();
    const QPoint menu = screen->menu_button()->geometry().center();
    // childAt() gives the topmost visible child at a point, so the cover and not the button would
    // receive a press there.
    EXPECT_EQ(screen->childAt(menu), screen->offline_cover());

    ModalArgs args;
    args.kind = "sound";
    JZModal* panel = screen->modal_host().open_modal(ModalScripts::by_name("info"), args);
    ASSERT_NE(panel, nullptr);
    screen->toast("x");  // a later toast keeps the panel above the cover
    QWidget* hit = screen->childAt(menu);
    // The point may fall on the panel itself or on something inside it, such as its dimmer; both
    // count as lying above the cover.
    EXPECT_TRUE(hit == panel || panel->isAncestorOf(hit));
    // Looks among direct children only, so a dimmer nested deeper in the panel would not be taken
    // for it.
    auto* dimmer = panel->findChild<ModalDimmer*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(dimmer, nullptr);
    screen->resize(1000, 600);
    settle();
    EXPECT_EQ(dimmer->geometry(), QRect(0, 0, 1000, 600));  // kept over the whole window
    EXPECT_EQ(screen->modal_host().size(), QSize(1000, 600));
}

TEST_F(MenuTest, AMatchEndingMidHandPlaysTheSessionEndAndGoesToTheLobby) {
    open();
    int back = 0;
    QObject::connect(screen.get(), &MahjongTableView::return_to_lobby, [&back] { ++back; });
    emit link.game_ended();
    EXPECT_EQ(stingers("mus_session_end"), 1);
    // The sound starts within the signal, but the way back waits for the event loop, so the count
    // moves to 1 only after settle().
    EXPECT_EQ(back, 0);  // at the end of the frame
    settle();
    EXPECT_EQ(back, 1);

    json over = play_view(0);
    over["phase"] = SeatLocalView::GAME_OVER;
    link.send(over);
    settle();
    emit link.game_ended();
    settle();
    // This match ended with its hand already over, so the stinger count stays at 1 while the
    // screen still goes back to the lobby.
    EXPECT_EQ(stingers("mus_session_end"), 1);
    EXPECT_EQ(back, 2);

    // Puts the screen back into a running hand, so the silence checked below comes from the way
    // the room was left and not from a finished hand.
    link.send(play_view(0));
    link.room = false;  // the room is gone already
    emit link.room_left();
    settle();
    EXPECT_EQ(stingers("mus_session_end"), 1);
    EXPECT_EQ(back, 3);
}

// Over the real app hosting a room on 127.0.0.1 (ports from 24710): the player who goes to look
// at the room stays on its page while the match goes on, and its button leads back to the table.
TEST(MenuOverApp, ViewingTheRoomKeepsTheMatchAndTheRoomPageLeadsBackToTheTable) {
    I18nService localisation;
    test::TempDataFolder data;
    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    AppSetup setup = test::loopback_setup(frames, dir.path().toStdString(), 24710);
    JorviZetApp app(frames, std::move(setup));
    I18n::set_locale("zh_CN");  // the controller chose the system's language
    JorviZetLobbyApp lobby_app(app);
    // Frames of 100 ms: the host sends its views on a frame.
    const auto run = [&](int frames_to_run) {
        // One turn moves the manual clock, runs the frame callbacks that depend on it and then
        // handles the events they caused. run(2) is 200 ms of game time, run(30) is 3 s.
        for (int i = 0; i < frames_to_run; ++i) {
            clock.advance(100);
            frames.frame();
            settle();
        }
    };
    ASSERT_FALSE(app.create_room_from_profile("Mahjong Night", 4, false, "mahjong").empty());

    const QString scene = QString::fromUtf8(GameManifest::MAHJONG_SCENE.data(), qsizetype(GameManifest::MAHJONG_SCENE.size()));
    // Declared after app, lobby_app and frames, so it is destroyed before them; its screens are
    // built on references to these.
    ScreenSwitcher screens;
    screens.add_screen(ScreenSwitcher::LOBBY, [&] { return new LobbyScreen(lobby_app, frames, DevArgs{}); });
    screens.add_screen(scene, mahjong_scene(app, frames));
    screens.resize(1280, 720);
    screens.show();
    screens.change_to(ScreenSwitcher::LOBBY);
    settle();
    ASSERT_TRUE(read_bool(app.start_game(), "ok"));
    settle();
    // Nothing here calls change_to(scene): starting the game has to bring up the table by itself.
    ASSERT_EQ(screens.current_id(), scene);
    run(2);
    auto* table = qobject_cast<MahjongTableView*>(screens.current());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(read_bool(table->view(), "setup"));
    // A temporary link is enough, because it works on the same app as the one behind the table.
    ASSERT_TRUE(read_bool(JorviZetAppLink(app).mj_begin(), "ok"));
    run(2);
    // Checked first because an empty view could also pass as one that is not in setup.
    ASSERT_FALSE(table->view().empty());
    ASSERT_FALSE(read_bool(table->view(), "setup"));

    ASSERT_TRUE(press(open_menu_of(*table), "查看房间（牌局继续）"));
    run(2);
    ASSERT_EQ(screens.current_id(), ScreenSwitcher::LOBBY);
    auto* lobby = qobject_cast<LobbyScreen*>(screens.current());
    ASSERT_NE(lobby, nullptr);
    EXPECT_TRUE(lobby->page_name().startsWith("room"));
    // The match runs on and this player keeps the seat, although the lobby is now on screen.
    EXPECT_TRUE(app.game_active());
    EXPECT_TRUE(app.seated_in_game());

    // The search also returns buttons on hidden pages, so the loop accepts only one that is
    // visible.
    Pressable* back = nullptr;
    for (Pressable* button : lobby->findChildren<Pressable*>())
        for (Caption* label : button->findChildren<Caption*>())
            if (label->text() == "回到牌桌" && button->isVisible()) back = button;
    ASSERT_NE(back, nullptr);
    // Remembered before three seconds of play. A higher id afterwards shows that the match moved
    // on without the table on screen.
    const int64_t decision = read_whole(app.game_view(), "decisionId", 0, INT64_MAX).value_or(-1);
    run(30);  // the match goes on meanwhile
    EXPECT_EQ(screens.current_id(), ScreenSwitcher::LOBBY);  // it stayed
    EXPECT_GT(read_whole(app.game_view(), "decisionId", 0, INT64_MAX).value_or(-1), decision);
    back->click();
    settle();
    ASSERT_EQ(screens.current_id(), scene);
    // Fetched again, since the switcher may have built a new table by now and the earlier pointer
    // must not be relied on.
    table = qobject_cast<MahjongTableView*>(screens.current());
    ASSERT_NE(table, nullptr);
    // The latest view at once.
    ASSERT_FALSE(table->view().empty());
    // No run() lies between the press and these checks, so the table must take the app's current
    // view when it opens and not wait for the host's next one.
    EXPECT_EQ(table->view()["decisionId"], app.game_view()["decisionId"]);
    EXPECT_EQ(table->view()["matchId"], app.game_view()["matchId"]);
    screens.change_to(ScreenSwitcher::LOBBY);
    settle();
}

}  // namespace
}  // namespace jz
