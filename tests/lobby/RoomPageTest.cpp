// The page base and the portrait room page over a fake app controller: layouts, seat controls,
// member taps, speech bubbles, rebuilds, and screenshots of the room for checking by eye.
#include <QAbstractAnimation>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "AvatarView.h"
#include "LobbyLayer.h"
#include "LobbyToast.h"
#include "PictureChecks.h"
#include "RoomPageFixture.h"
#include "UiKit.h"
#include "RoomPage.h"

namespace jz::test {
namespace {

TEST_F(RoomPageTest, LayoutByGameCapacityAndMemberCount) {
    // Mahjong, capacity 8, the host alone: the table, the host's figure in front on the left,
    // seats 1 to 3 as AI cards where the room has them and add buttons elsewhere.
    RoomPage* p = open_room(room("mahjong", 8, 1, {2}));
    EXPECT_EQ(p->plan().layout, RoomSeatPlan::Layout::Table);
    ASSERT_TRUE(p->anchors.value("m-000000000001"));
    EXPECT_EQ(p->anchors.size(), 1);
    EXPECT_TRUE(control("AddAI_1"));
    EXPECT_TRUE(control("AISeat_2"));
    EXPECT_TRUE(control("AddAI_3"));
    EXPECT_EQ(on_layer<PictureRect>("CentralTable", "Table").size(), 1);
    EXPECT_EQ(on_layer("SeatMarkers", "SeatShadow").size(), 4);
    QWidget* host_figure = p->anchors.value("m-000000000001");
    EXPECT_LT(host_figure->geometry().center().x(), 200);
    // The host's own labels read "You" and "Host".
    QStringList texts;
    for (Caption* caption : lobby()->findChildren<Caption*>()) texts << caption->text();
    EXPECT_TRUE(texts.contains("You"));
    EXPECT_TRUE(texts.contains("Host"));
    save("room_table_host_alone");

    // Island game, capacity 8, two members: circle seats 0 to 5.
    update_room(room("monopoly", 8, 2, {2, 3}));
    EXPECT_EQ(p->plan().layout, RoomSeatPlan::Layout::Circle);
    EXPECT_EQ(p->anchors.size(), 2);
    EXPECT_TRUE(control("AISeat_2") && control("AISeat_3") && control("AddAI_4") && control("AddAI_5"));
    EXPECT_FALSE(control("AddAI_6"));
    save("room_circle_island");

    // Mahjong with six members: a circle of members without seat controls.
    update_room(room("mahjong", 8, 6));
    EXPECT_EQ(p->plan().layout, RoomSeatPlan::Layout::Circle);
    EXPECT_EQ(p->anchors.size(), 6);
    EXPECT_TRUE(lobby()->findChildren<SeatControl*>().isEmpty());

    // Nine members: the grid of four columns, members only.
    update_room(room("monopoly", 12, 9));
    EXPECT_EQ(p->plan().layout, RoomSeatPlan::Layout::Grid);
    EXPECT_EQ(p->anchors.size(), 9);
    EXPECT_EQ(on_layer("PlayerAvatars", "SeatGrid").size(), 1);
    EXPECT_TRUE(lobby()->findChildren<SeatControl*>().isEmpty());
    EXPECT_TRUE(lobby()->findChildren<Pressable*>("Invite").isEmpty());
    save("room_grid_nine");
}

TEST_F(RoomPageTest, LocalMemberStandsAtSeatZeroEvenWhenNotFirstInTheRoom) {
    app.local = "m-000000000003";
    app.host = false;
    RoomPage* p = open_room(room("mahjong", 4, 3));
    const RoomSeatPlan& plan = p->plan();
    ASSERT_EQ(plan.seats.size(), 4u);
    EXPECT_EQ(plan.seats[0].member["id"], "m-000000000003");
    EXPECT_EQ(plan.seats[1].member["id"], "m-000000000001");
}

TEST_F(RoomPageTest, SeatControlsFollowWhoMayChangeSeats) {
    // A guest: disabled, with the host-only tooltip.
    app.host = false;
    open_room(room("mahjong", 4, 2, {2}));
    ASSERT_TRUE(control("AddAI_3") && control("AISeat_2"));
    EXPECT_FALSE(control("AddAI_3")->button()->isEnabled());
    EXPECT_EQ(control("AddAI_3")->button()->toolTip(), "房主可添加 AI");
    EXPECT_FALSE(control("AISeat_2")->button()->isEnabled());
    EXPECT_EQ(control("AISeat_2")->button()->objectName(), "RemoveAI");
    click(control("AddAI_3")->button());
    EXPECT_TRUE(app.configured.empty());

    // The host while a game runs, or while reconnecting: disabled too.
    app.host = true;
    app.game = true;
    update_room(room("mahjong", 4, 2, {2}));
    EXPECT_FALSE(control("AddAI_3")->button()->isEnabled());
    EXPECT_EQ(control("AddAI_3")->button()->toolTip(), "添加一位 AI");
    app.game = false;
    app.connection = "reconnecting";
    update_room(room("mahjong", 4, 2, {2}));
    EXPECT_FALSE(control("AISeat_2")->button()->isEnabled());

    // The host with no game: a press sends the change; a refusal is toasted with its text.
    app.connection = "online";
    update_room(room("mahjong", 4, 2, {2}));
    click(control("AddAI_3")->button());
    ASSERT_EQ(app.configured.size(), 1u);
    EXPECT_EQ(app.configured[0], (json{{"addAISeat", 3}}));
    EXPECT_EQ(lobby()->current_toast(), nullptr);
    app.configure_result = {{"ok", false}, {"error", "invalid_ai_seat"}};
    click(control("AISeat_2")->button());
    ASSERT_EQ(app.configured.size(), 2u);
    EXPECT_EQ(app.configured[1], (json{{"removeAISeat", 2}}));
    ASSERT_TRUE(lobby()->current_toast());
    EXPECT_EQ(lobby()->current_toast()->caption()->text(), app.error_text("invalid_ai_seat"));
    // The card's empty corners let presses through to what lies beneath.
    SeatControl* card = control("AISeat_2");
    EXPECT_FALSE(card->mask().contains(QPoint(0, card->height() - 1)));
    EXPECT_TRUE(card->mask().contains(card->square().center()));
}

TEST_F(RoomPageTest, TappingOnesOwnFigureOpensTheProfileAnyoneElsesTheMembers) {
    RoomPage* p = open_room(room("monopoly", 6, 5));
    auto tap_of = [&](const char* id) { return p->anchors.value(id)->findChild<Pressable*>("Tap"); };
    ASSERT_TRUE(tap_of("m-000000000001") && tap_of("m-000000000004"));
    EXPECT_EQ(tap_of("m-000000000001")->property("panel").toString(), "profile");
    EXPECT_EQ(tap_of("m-000000000001")->toolTip(), "编辑资料");
    EXPECT_EQ(tap_of("m-000000000004")->property("panel").toString(), "members");
    EXPECT_EQ(tap_of("m-000000000004")->toolTip(), "Player 4");
    EXPECT_EQ(tap_of("m-000000000004")->size(), p->anchors.value("m-000000000004")->size());
    // The tap area is what a press on the figure reaches.
    QWidget* seat = p->anchors.value("m-000000000004");
    EXPECT_EQ(screens->childAt(seat->mapTo(screens.get(), seat->rect().center())), tap_of("m-000000000004"));
}

TEST_F(RoomPageTest, BackgroundCoversTheScreenAndPicturePointsMapOntoIt) {
    QTemporaryDir data;
    ASSERT_TRUE(QDir(data.path()).mkpath("assets/test"));
    QImage tall(1000, 2000, QImage::Format_RGB32);
    tall.fill(Qt::darkCyan);
    ASSERT_TRUE(tall.save(data.filePath("assets/test/tall.png")));
    const QByteArray old = qgetenv("JZ_DATA_DIR");
    RoomPage* p = open_room(room("mahjong", 4, 1), {400, 600});
    qputenv("JZ_DATA_DIR", data.path().toUtf8());
    p->set_background("assets/test/tall.png", {0.5, 0.3});
    EXPECT_EQ(p->bg_rect, QRectF(0, -60, 400, 800));
    EXPECT_EQ(p->uv(0.5, 0.5), QPointF(200, 340));
    EXPECT_EQ(lobby()->background()->geometry(), QRect(0, -60, 400, 800));
    p->set_background("assets/test/tall.png");
    EXPECT_EQ(p->bg_rect, QRectF(0, -100, 400, 800));
    p->set_background("assets/test/missing.png", {0.5, 0.3}, "assets/test/tall.png");
    EXPECT_EQ(p->bg_rect, QRectF(0, -60, 400, 800));
    p->set_background("assets/test/missing.png", {0.5, 0.3});
    EXPECT_EQ(p->bg_rect, QRectF(0, 0, 400, 600));
    EXPECT_EQ(p->uv(0.5, 0.5), QPointF(200, 300));
    qputenv("JZ_DATA_DIR", old);
    if (old.isEmpty()) qunsetenv("JZ_DATA_DIR");
}

TEST_F(RoomPageTest, NavItemShowsItsBadgeUpTo99) {
    RoomPage* p = open_room(room("mahjong", 4, 1));
    std::unique_ptr<Pressable> item(p->nav_item("chat", "聊天", [] {}, false, 150));
    item->resize(90, 62);
    item->show();
    settle();
    auto* icon = item->findChild<JZIcon*>("icon");
    ASSERT_NE(icon, nullptr);
    Panel* badge = nullptr;
    for (Panel* panel : item->findChildren<Panel*>())
        if (panel->findChild<Caption*>() && panel->findChild<Caption*>()->text() == "99") badge = panel;
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->pos(), icon->mapTo(item.get(), QPoint(18, -8)));
    std::unique_ptr<Pressable> quiet(p->nav_item("chat", "聊天", [] {}, true, 0));
    EXPECT_TRUE(quiet->findChildren<Panel*>().isEmpty());
}

TEST_F(RoomPageTest, ChatShowsBubblesOverSeatsThatSurviveRoomUpdates) {
    RoomPage* p = open_room(room("monopoly", 6, 5));
    emit app.chat_added(json{{"sender", "m-000000000002"}, {"kind", "text"}, {"text", "今晚谁来？"}, {"time", 0}});
    emit app.chat_added(json{{"sender", "m-000000000001"}, {"kind", "sticker"}, {"text", "E13"}, {"time", 0}});
    emit app.chat_added(json{{"sender", "m-00000000dead"}, {"kind", "text"}, {"text", "gone"}, {"time", 0}});
    settle();
    QList<SpeechBubble*> bubbles = on_layer<SpeechBubble>("SpeechBubbles");
    ASSERT_EQ(bubbles.size(), 2);
    QPointer<SpeechBubble> first = bubbles[0];
    QWidget* seat = p->anchors.value("m-000000000002");
    EXPECT_NEAR(first->box_geometry().bottom(), seat->y() - 6, 1);
    for (SpeechBubble* bubble : bubbles) bubble->life()->setCurrentTime(SpeechBubble::POP_MS);
    save("room_bubbles");
    update_room(room("monopoly", 6, 5));
    EXPECT_TRUE(first);
    EXPECT_EQ(on_layer<SpeechBubble>("SpeechBubbles").size(), 2);
    // The next message of a sender replaces their bubble over the rebuilt seat.
    emit app.chat_added(json{{"sender", "m-000000000002"}, {"kind", "text"}, {"text", "我来了"}, {"time", 0}});
    settle();
    EXPECT_FALSE(first);
    EXPECT_EQ(on_layer<SpeechBubble>("SpeechBubbles").size(), 2);
}

TEST_F(RoomPageTest, RebuildsLeakNoWidgetsAndAStalePageGoesHome) {
    open_room(room("monopoly", 8, 5, {5}));
    const int before = lobby()->findChildren<QWidget*>().size();
    for (int i = 0; i < 100; ++i) {
        emit app.room_updated(app.room_snapshot);
        settle();
    }
    EXPECT_EQ(lobby()->findChildren<QWidget*>().size(), before);
    // Outside a room the page hands over to the home page once the switch is over.
    app.room = false;
    emit app.room_updated(app.room_snapshot);
    lobby()->show_page("room");
    EXPECT_EQ(lobby()->page_name(), "room");
    settle();
    EXPECT_EQ(lobby()->page_name(), "home");
}

// The room with eight members on the usual portrait screens: every seat stands on the painted rug
// or on the table picture laid over the background.
TEST_F(RoomPageTest, EightMembersStandOnTheRugOrTheTable) {
    const QImage bg = UiKit::tex(RoomPage::BG).toImage();
    const QImage table = UiKit::tex(RoomPage::TABLE).toImage();
    ASSERT_FALSE(bg.isNull());
    ASSERT_FALSE(table.isNull());
    const QColor rug("#7fd3c4");
    for (const QSize size : {QSize(360, 640), QSize(390, 844), QSize(400, 760), QSize(430, 932), QSize(768, 1024)}) {
        RoomPage* p = open_room(room("monopoly", 8, 8), size);
        ASSERT_EQ(p->plan().layout, RoomSeatPlan::Layout::Circle);
        save(QStringLiteral("room_eight_%1x%2").arg(size.width()).arg(size.height()));
        for (const RoomSeatPlan::Seat& seat : p->plan().seats) {
            const QPointF foot = seat.point + QPointF(0, seat.size / 2);
            SCOPED_TRACE(QString("%1x%2 seat %3 foot (%4, %5)").arg(size.width()).arg(size.height()).arg(seat.index)
                             .arg(foot.x()).arg(foot.y()).toStdString());
            EXPECT_TRUE(stands_on_rug_or_table(bg, p->bg_rect, table, p->plan().table_rect, foot, rug));
        }
    }
}

}  // namespace
}  // namespace jz::test
