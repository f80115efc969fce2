// The landscape room page: its measures, seat points and grid, the buttons by role, and the
// inline chat and member list (over a real app controller where the room's own rules matter).
#include <QGridLayout>
#include <QScrollArea>

#include "PanelFixture.h"
#include "PictureChecks.h"
#include "RoomPageFixture.h"
#include "UiKit.h"
#include "WideRoomPage.h"
#include "ScrollColumn.h"
#include "JZModal.h"
#include "SegmentedControl.h"

namespace jz::test {
namespace {

// The expected values follow from the screen size. The left column is a fifth of the width (256),
// the right panel 22 percent (281.6) and the strip a fifth of the height (144). The band between
// the columns keeps 32 clear on both sides: 256 + 32 = 288, and 1280 - 281.6 - 32 = 966.4. The
// floor lies 28 above the strip: 720 - 144 - 28 = 548.
TEST(WideRoomLayout, MeasuresOfA1280By720ScreenWithoutInsets) {
    const WideRoomLayout l = WideRoomLayout::make({1280, 720}, {});
    EXPECT_DOUBLE_EQ(l.left_w, 256);
    EXPECT_DOUBLE_EQ(l.right_w, 281.6);
    EXPECT_DOUBLE_EQ(l.strip_h, 144);
    EXPECT_DOUBLE_EQ(l.x0, 288);
    EXPECT_DOUBLE_EQ(l.x1, 966.4);
    EXPECT_DOUBLE_EQ(l.floor_y, 548);
    EXPECT_DOUBLE_EQ(l.card_width(3), 150);
    EXPECT_DOUBLE_EQ(l.card_width(20), 84);
    EXPECT_EQ(l.grid_columns(), 6);
    // Seats 4 and 5 form the front row, so their feet lie exactly on the floor line; seat 0
    // belongs behind them and left of the centre.
    for (int i : {4, 5}) {
        EXPECT_TRUE(l.seat(i).front);
        EXPECT_DOUBLE_EQ(l.seat(i).foot.y(), 548);
    }
    EXPECT_FALSE(l.seat(0).front);
    EXPECT_LT(l.seat(0).foot.x(), l.cx());
    EXPECT_GT(l.seat(5).foot.x(), l.seat(3).foot.x());
    // Insets move the band and the floor.
    const WideRoomLayout inset = WideRoomLayout::make({1280, 720}, {10, 6, 30, 20});
    // The second inset lifts the floor (548 - 6 = 542), the third pushes the left edge in (288 +
    // 30 = 318) and the fourth the right edge (966.4 - 20 = 946.4). The first one, 10, shows in
    // none of these three values.
    EXPECT_DOUBLE_EQ(inset.x0, 318);
    EXPECT_DOUBLE_EQ(inset.x1, 946.4);
    EXPECT_DOUBLE_EQ(inset.floor_y, 542);
}

// The arguments are the member count and the game's seat limit. A count equal to the limit still
// stands on seat points; one more switches to the grid, as with 5 members against a limit of 4.
TEST(WideRoomLayout, TheGridTakesOverBeyondSixOrTheSeatLimit) {
    EXPECT_FALSE(WideRoomLayout::uses_grid(6, 6));
    EXPECT_TRUE(WideRoomLayout::uses_grid(7, 6));
    EXPECT_TRUE(WideRoomLayout::uses_grid(5, 4));
    EXPECT_FALSE(WideRoomLayout::uses_grid(4, 4));
}

class WideRoomPageTest : public RoomPageTest {
protected:
    // The room flag and the snapshot are set before open(), so the lobby starts with the room
    // already there. The page name is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value; callers test the returned pointer instead.
    WideRoomPage* open_wide(const json& snapshot, QSize size = {1280, 720}) {
        app.room = true;
        app.room_snapshot = snapshot;
        LobbyScreen* screen = open(size);
        EXPECT_EQ(screen->page_name(), "room_wide");
        return wide();
    }
    // Asks the lobby for its present page at each call and gives null when that page is of another
    // type. Use it again after anything that may replace the page, instead of keeping an old
    // pointer.
    WideRoomPage* wide() const { return qobject_cast<WideRoomPage*>(lobby()->page()); }
    // Joins the captions of all descendants with a bar, so comparing the result for equality also
    // catches an extra caption, while contains() finds one among several. The widget must not be
    // null.
    static QString caption_of(QWidget* widget) {
        QStringList texts;
        for (Caption* caption : widget->findChildren<Caption*>()) texts << caption->text();
        return texts.join(QLatin1Char('|'));
    }
};

TEST_F(WideRoomPageTest, IslandOfTwoStandsOnSixSeatPointsWithSeatControls) {
    WideRoomPage* page = open_wide(room("monopoly", 8, 2, json::array({3})));
    ASSERT_NE(page, nullptr);
    // Only the two members are drawn as figures. Seat 3, named in the snapshot's last argument,
    // gets an AI seat control, and the free seats get an add button.
    EXPECT_EQ(lobby()->findChildren<QWidget*>("Figure").size(), 2);
    EXPECT_NE(control("AddAI_2"), nullptr);
    EXPECT_NE(control("AISeat_3"), nullptr);
    const WideRoomLayout& l = page->layout();
    for (int seat : {4, 5}) {
        SeatControl* add = control(QStringLiteral("AddAI_%1").arg(seat));
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->property("front").toBool());
        const QPoint square = add->mapTo(lobby(), add->square().topLeft());
        // The top of the add button's square lies 0.65 * 0.92 = 0.598 of a figure's height above
        // the floor. The tolerance of 1.5 absorbs the rounding of widget positions to whole
        // pixels.
        EXPECT_NEAR(square.y(), l.floor_y - 0.65 * 0.92 * l.fig_h, 1.5);
    }
    // Controls end with seat 5, since there are six seat points, even though the room was made
    // with 8.
    EXPECT_EQ(control("AddAI_6"), nullptr);
    EXPECT_EQ(lobby()->findChild<QWidget*>("SeatGrid"), nullptr);
    EXPECT_NE(lobby()->findChild<QWidget*>("Table"), nullptr);
    // The local member's own plate.
    bool own = false;
    // The plates are searched without relying on their order, so one match among them is enough.
    for (QWidget* labels : lobby()->findChildren<QWidget*>("Labels"))
        own = own || caption_of(labels).contains(QStringLiteral("Player 1（你）"));
    EXPECT_TRUE(own);
}

TEST_F(WideRoomPageTest, GridByMemberCountWithItsTagAndColumns) {
    open_wide(room("mahjong", 8, 5));
    ASSERT_NE(lobby()->findChild<QWidget*>("SeatGrid"), nullptr);
    // The second number is the game's own limit, not the 8 given to the room: 4 here, and 6 for
    // the island game below. Five members exceed 4, so this room already shows the grid.
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("PlayerCount")), QStringLiteral("玩家：5 / 4"));
    EXPECT_EQ(lobby()->findChildren<QWidget*>("Figure").size(), 0);
    save("wide_room_grid_mahjong5");

    update_room(room("monopoly", 8, 7));
    // The grid is looked up again after the update, because the earlier widget may have been
    // replaced.
    auto* grid = lobby()->findChild<QScrollArea*>("SeatGrid");
    ASSERT_NE(grid, nullptr);
    auto* cells = qobject_cast<QGridLayout*>(grid->widget()->layout());
    ASSERT_NE(cells, nullptr);
    // Seven cells over six columns fill the first row and wrap one cell into a second.
    EXPECT_EQ(cells->columnCount(), 6);
    EXPECT_EQ(grid->widget()->findChildren<QWidget*>("Cell").size(), 7);
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("PlayerCount")), QStringLiteral("玩家：7 / 6"));
}

TEST_F(WideRoomPageTest, ButtonsFollowTheRole) {
    open_wide(room("monopoly", 8, 3));
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("GameSettings")), QStringLiteral("游戏设置"));
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("MainButton")), QStringLiteral("开始游戏"));
    // The host switches the game by its card; the current card does nothing.
    click(lobby()->findChild<QWidget*>("GameCard_monopoly"));
    EXPECT_TRUE(app.configured.empty());
    click(lobby()->findChild<QWidget*>("GameCard_mahjong"));
    ASSERT_EQ(app.configured.size(), 1u);
    // The click sends only the changed key, not a whole configuration.
    EXPECT_EQ(app.configured[0], json({{"game", "mahjong"}}));

    // A ready guest (the second sample member is ready).
    app.host = false;
    app.local = "m-000000000002";
    lobby()->rebuild();
    settle();
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("GameSettings")), QStringLiteral("查看游戏"));
    EXPECT_EQ(caption_of(lobby()->findChild<QWidget*>("MainButton")), QStringLiteral("取消准备"));
    click(lobby()->findChild<QWidget*>("GameCard_mahjong"));
    // The one entry is still the host's earlier click: for a guest the card neither configures the
    // game nor opens a panel.
    EXPECT_EQ(app.configured.size(), 1u);
    EXPECT_TRUE(lobby()->open_panels().isEmpty());
    click(lobby()->findChild<QWidget*>("MainButton"));
    // The guest is ready, so the main button sends the opposite state, and exactly once.
    EXPECT_EQ(app.readies, std::vector<bool>{false});
    save("wide_room_guest");
}

TEST_F(WideRoomPageTest, MembersTabKicksAfterConfirmingAndSurvivesUpdatesNotResizes) {
    WideRoomPage* page = open_wide(room("monopoly", 8, 4));
    // The right panel holds either the chat or the members, so the chat input is gone while tab 1
    // is shown.
    page->set_tab(1);
    settle();
    ASSERT_EQ(page->right_tab, 1);
    EXPECT_EQ(page->chat_input(), nullptr);
    auto* tabs = lobby()->findChild<SegmentedControl*>("Tabs");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->caption(1)->text(), QStringLiteral("成员 (4)"));
    const QList<QWidget*> rows = lobby()->findChildren<QWidget*>("MemberRow");
    // This must stop the test on a wrong count, because the rows are indexed below.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->findChild<Caption*>("MemberName")->text(), QStringLiteral("Player 1（你）"));
    EXPECT_EQ(rows[0]->findChild<Pressable*>("Kick"), nullptr);
    for (int i = 1; i < 4; ++i) EXPECT_NE(rows[i]->findChild<Pressable*>("Kick"), nullptr);
    // Row 2 counts from zero, so it is Player 3, whose id ends in 3. The click alone only opens
    // the confirmation; the kick is recorded after the second button.
    click(rows[2]->findChild<Pressable*>("Kick"));
    ASSERT_EQ(lobby()->open_panels().size(), 1);
    JZModal* confirm = lobby()->open_panels().first();
    EXPECT_TRUE(caption_of(confirm).contains(QStringLiteral("确定把 Player 3 移出房间吗？")));
    Pressable* yes = nullptr;
    for (Pressable* button : confirm->findChildren<Pressable*>())
        if (caption_of(button) == QStringLiteral("移出")) yes = button;
    ASSERT_NE(yes, nullptr);
    click(yes);
    step(400);
    EXPECT_EQ(app.kicks, std::vector<std::string>{"m-000000000003"});

    // The update goes to the same page object, which is why its tab choice is still there and the
    // old pointer can still be read.
    update_room(room("monopoly", 8, 3));
    EXPECT_EQ(page->right_tab, 1);
    EXPECT_EQ(lobby()->findChildren<QWidget*>("MemberRow").size(), 3);

    // A guest has no kick buttons.
    app.host = false;
    app.local = "m-000000000002";
    update_room(room("monopoly", 8, 3));
    for (QWidget* row : lobby()->findChildren<QWidget*>("MemberRow"))
        EXPECT_EQ(row->findChild<Pressable*>("Kick"), nullptr);

    // A change of width alone, 1280 to 1300, is enough to reset the panel to the chat tab. From
    // here the page is asked for anew through wide(), not through the earlier pointer.
    screens->resize(1300, 720);
    settle();
    ASSERT_NE(wide(), nullptr);
    EXPECT_EQ(wide()->right_tab, 0);
    EXPECT_NE(wide()->chat_input(), nullptr);
}

TEST_F(WideRoomPageTest, LanguageSwitchKeepsTheUnsentTextAndCaret) {
    open_wide(room("monopoly", 8, 3));
    InputField* input = wide()->chat_input();
    ASSERT_NE(input, nullptr);
    input->setText(QStringLiteral("hello 你好"));
    // Position 3 is neither the start nor the end of the eight characters, so a caret left at
    // either end of a newly filled field would be noticed.
    input->setCursorPosition(3);
    I18n::set_locale("en");
    settle();
    InputField* again = wide()->chat_input();
    ASSERT_NE(again, nullptr);
    // The switch builds a new input field, so the text and caret must have been carried over. The
    // old pointer is compared only as an address and never followed.
    EXPECT_NE(again, input);
    EXPECT_EQ(again->text(), QStringLiteral("hello 你好"));
    EXPECT_EQ(again->cursorPosition(), 3);
    save("wide_room_en");
}

// Five members of the island game on the usual landscape screens: the night lobby drawn, every seat
// point and the table's foot on the painted rug or on the table picture.
TEST_F(WideRoomPageTest, FiveMembersAndTheTableStandOnTheRug) {
    const QImage bg = UiKit::tex(WideRoomPage::BG).toImage();
    const QImage table = UiKit::tex(WideRoomPage::TABLE).toImage();
    ASSERT_FALSE(bg.isNull() || table.isNull());
    const QColor rug("#4b6fb5");
    // Where the table's pedestal meets the floor, as a fraction of the table picture's side.
    const int pedestal = lowest_opaque(table, table.width() / 2);
    // Makes sure the opaque row found in the middle column is in the lower half, so it can be the
    // pedestal and not the table top.
    ASSERT_GT(pedestal, table.height() / 2);
    // Two pixels are added to get just below the last opaque row. For a picture 1000 high with
    // that row at 900, the foot is at 0.902 of the height. Both parts are later multiplied by the
    // table's width, which relies on the table being square.
    const QPointF table_foot(0.5, (pedestal + 2.0) / table.height());
    for (const QSize size : {QSize(844, 390), QSize(932, 430), QSize(1024, 768), QSize(1280, 720), QSize(1366, 768),
                             QSize(1920, 1080), QSize(2560, 1440)}) {
        const QString name = QStringLiteral("wide_room_five_%1x%2").arg(size.width()).arg(size.height());
        SCOPED_TRACE(name.toStdString());
        WideRoomPage* page = open_wide(room("monopoly", 8, 5), size);
        ASSERT_NE(page, nullptr);
        const QImage shot = save(name);
        EXPECT_EQ(page->bg_rect, UiKit::cover_rect(bg.size(), QSizeF(size)));
        const WideRoomLayout& l = page->layout();
        // Above the seat scene, between the left column and the right panel, the picture itself.
        EXPECT_TRUE(shows_picture(shot, QRectF(l.x0, 0, l.band_width(), l.table().top() - l.fig_h).toRect(), bg,
                                  page->bg_rect));
        // The five figures stand with their bottom centre on their seat points; the sixth holds the
        // add-AI button.
        ASSERT_EQ(page->anchors.size(), 5);
        // Five members leave the sixth seat without a figure to measure, so its foot is taken from
        // the layout.
        QList<QPointF> feet{l.seat(5).foot};
        for (const QPointer<QWidget>& figure : std::as_const(page->anchors)) {
            // The conversion matters: QRectF's bottom is top plus height, while QRect's is one
            // less. With a top of 100 and a height of 200, that is 300 against 299.
            const QRectF g(figure->geometry());
            feet << QPointF(g.center().x(), g.bottom());
        }
        for (const QPointF foot : feet) {
            SCOPED_TRACE(QString("foot (%1, %2)").arg(foot.x()).arg(foot.y()).toStdString());
            EXPECT_TRUE(stands_on_rug_or_table(bg, page->bg_rect, table, l.table(), foot, rug));
        }
        // The table itself stands on the rug, not on its own picture.
        const QRectF t = l.table();
        // The empty rectangle takes away the allowance for the table picture, so only the rug
        // counts.
        EXPECT_TRUE(stands_on_rug_or_table(bg, page->bg_rect, table, {}, t.topLeft() + table_foot * t.width(), rug))
            << "the table's foot";
    }
}

// The page over a real hosting controller, the lobby's view mirrored from it.
class WideRoomChat : public PanelFixture {
protected:
    WideRoomPage* open_hosted(int demo_members) {
        host_room(8, demo_members, "monopoly");
        app.room = true;
        app.local = real->local_id().toStdString();
        // The first snapshot is copied by hand before the page opens; later ones arrive through
        // the two connections below.
        app.room_snapshot = real->snapshot();
        QObject::connect(real.get(), &JorviZetApp::room_updated, &app, [this](const json& snapshot) {
            // Stored before the signal is passed on, so a listener that reads the snapshot from
            // the app finds the state it is being told about.
            app.room_snapshot = snapshot;
            emit app.room_updated(snapshot);
        });
        QObject::connect(real.get(), &JorviZetApp::chat_added, &app, [this](const json& message) {
            // This signal carries just the one message, so the whole snapshot is fetched again
            // before forwarding it.
            app.room_snapshot = real->snapshot();
            emit app.chat_added(message);
        });
        open({1280, 720});
        return qobject_cast<WideRoomPage*>(lobby()->page());
    }
    // Counts layout items, which equals the number of messages as long as the list holds one item
    // per message and no spacer.
    int rows(WideRoomPage* page) const { return page->chat_list->layout()->count(); }
};

TEST_F(WideRoomChat, InlineChatRefusesEmptyAndFloodsAndReadsArrivals) {
    WideRoomPage* page = open_hosted(4);
    ASSERT_NE(page, nullptr);
    press(lobby()->findChild<Pressable*>("SendButton"));
    EXPECT_EQ(toast_text(), "消息不能为空");
    EXPECT_TRUE(read_list(real->snapshot(), "chats").empty());

    const QList<Pressable*> quick = lobby()->findChildren<Pressable*>("Quick");
    ASSERT_EQ(quick.size(), 4);
    // Five sends from four phrases wrap around to the first (0, 1, 2, 3, 0). All five are
    // accepted; the sixth in a row, just below, is refused and adds no row.
    for (int i = 0; i < 5; ++i) press(quick[i % 4]);
    EXPECT_EQ(rows(page), 5);
    press(quick[2]);
    EXPECT_EQ(toast_text(), "发送太快了，稍等一下");
    EXPECT_EQ(rows(page), 5);

    // Arrivals from the others: appended and read at once; the chat never counts as open, so the
    // incoming cue still plays.
    real->populate_demo(5, true);
    settle();
    EXPECT_EQ(rows(page), int(read_list(real->snapshot(), "chats").size()));
    EXPECT_EQ(real->unread(), 0);
    EXPECT_FALSE(real->chat_open());
    save("wide_room_five_members");
}

}  // namespace
}  // namespace jz::test
