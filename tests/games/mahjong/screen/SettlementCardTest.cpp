// The settlement card of the mahjong screen: outcome texts, the winner's tiles, the score rows, the
// host's choices and the dimmer, on views as the host's match driver sends them.
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "MahjongHistory.h"
#include "DeviceContext.h"
#include "HandTile.h"
#include "ScreenFixture.h"
#include "SettlementCard.h"
#include "TableSamples.h"
#include "Caption.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {
namespace {

using test::meld;
using test::play_view;
using test::settle;

// A finished hand seen by wire seat `self`, with `result` in wire seats.
json over_view(int self, json result) {
    // Starts from a hand in progress and clears what belongs to a running turn, with -1 for
    // "none". The deal id stays 3 as in play_view(), so results sent one after another in a test
    // belong to the same deal.
    json view = play_view(self);
    view["phase"] = 4;
    view["pending_actions"] = json::array();
    view["drawnTile"] = -1;
    view["timer"] = {{"seat", -1}, {"remainingMs", 0}, {"mine", false}, {"unlimited", false}};
    view["round_result"] = std::move(result);
    return view;
}

// Wire seat 3 ("AI 2") wins on a discard of wire seat 1, with a pung of 7s beside the hand.
json discard_win() {
    // The winning tile is kept out of the hand: 3 melded tiles + 10 in hand + the claimed 9 = 14,
    // four sets and the pair 9 9. The score changes are indexed by wire seat and add up to 0.
    return {{"is_draw", false},
            {"is_self_draw", false},
            {"winner_seat", 3},
            {"loser_seat", 1},
            {"is_rob_gang", false},
            {"is_match_over", false},
            {"fan", 2},
            {"fan_names", {"平胡", "门清"}},
            {"score_changes", {0, -2000, 0, 2000}},
            {"winner_melds", json::array({meld("peng", {7, 7, 7})})},
            {"winner_hand", {1, 2, 3, 101, 102, 103, 201, 202, 203, 9}},
            {"win_tile", 9}};
}

class SettlementTest : public test::ScreenFixture {
protected:
    SettlementCard* card() { return screen->settlement_card(); }
    // A missing card, a missing label and an empty label all give "", so a check against "" cannot
    // tell them apart. Assert the card first.
    QString text(const char* name) {
        auto* label = card() ? card()->findChild<Caption*>(name) : nullptr;
        return label ? label->text() : QString();
    }
    // `seat` is a local seat, so Score0 is the viewer's row. The card and the row's `part` must
    // exist; a missing row gives an empty string.
    QString row_text(int seat, const char* part) {
        QWidget* row = card()->findChild<QWidget*>(QStringLiteral("Score%1").arg(seat));
        return row ? row->findChild<Caption*>(part)->text() : QString();
    }
};

TEST_F(SettlementTest, ADiscardWinShowsWinnerDiscarderTilesFansAndScores) {
    // Seen from wire seat 1, wire seat w sits at (w + 3) % 4: the winner 3 becomes local 2 and the
    // discarder 1 becomes local 0, hence "你" in the subtitle.
    send(over_view(1, discard_win()));
    ASSERT_NE(card(), nullptr);
    shot("settlement_win.png");
    EXPECT_EQ(text("Title").toStdString(), "AI 2 胡牌！");
    EXPECT_EQ(text("Subtitle").toStdString(), "你 点炮");
    EXPECT_EQ(text("Fans").toStdString(), "平胡 · 门清  ·  2 番");

    // The pung, a spacer, the hand, a spacer, then the winning tile tinted warm.
    const auto& tiles = card()->tiles();
    // Stops here on a wrong count, since indices up to 13 follow: 0 to 2 are the pung, 3 to 12 the
    // hand, 13 the winning tile.
    ASSERT_EQ(tiles.size(), 14u);
    ASSERT_EQ(card()->win_tile(), tiles.back());
    EXPECT_EQ(tiles.back()->tile_id(), 9);
    EXPECT_EQ(tiles.back()->tint(), HandTile::WARM);
    // Tile 12 is the hand's own 9, equal to the winning tile, so the tint must go by position and
    // not by tile id.
    EXPECT_EQ(tiles[12]->tint(), QColor(Qt::white));
    // 36 × 47, shrunk only as far as the card's width needs; 2 px apart, 8 px spacers.
    const QSize body = tiles[0]->body_size();
    // At 36 px the row takes 14 × 36 + 11 × 2 + 2 × 12 = 550 px of a face of 560, which leaves
    // little for padding; at 32 px it takes 494.
    EXPECT_LE(body.width(), 36);
    EXPECT_GE(body.width(), 32);
    EXPECT_NEAR(body.height(), body.width() * 47.0 / 36, 1);
    // Distance between the left edges of two neighbours. At 3 and 13 a spacer stands between them
    // with the 2 px gap on both of its sides, which gives 2 + 8 + 2.
    auto step = [&](size_t i) { return tiles[i]->body_pos().x() - tiles[i - 1]->body_pos().x(); };
    EXPECT_EQ(step(1), body.width() + 2);
    EXPECT_EQ(step(3), body.width() + 2 + 8 + 2);
    EXPECT_EQ(step(13), body.width() + 2 + 8 + 2);
    const QRect face = card()->card()->geometry().marginsRemoved(card()->card()->contentsMargins());
    const QRect first(tiles.front()->mapTo(card(), tiles.front()->body_rect().topLeft()), body);
    const QRect last(tiles.back()->mapTo(card(), tiles.back()->body_rect().topLeft()), body);
    EXPECT_TRUE(face.contains(first) && face.contains(last));
    EXPECT_NEAR(first.left() - face.left(), face.right() - last.right(), 2);  // centred
    const QImage grab = tiles.back()->grab().toImage();
    // A pixel near the body's left edge shows that the tint is painted and not just stored: blue
    // has to fall below 234 - 30 = 204.
    const QPoint ivory(tiles.back()->body_rect().left() + 2, tiles.back()->body_rect().center().y());
    EXPECT_LT(grab.pixelColor(ivory).blue(), 0xea - 30);  // the body's ivory, warmed

    // Local seat 0 is wire seat 1, the dealer and the discarder.
    EXPECT_EQ(row_text(0, "Name").toStdString(), "你（庄）");
    EXPECT_EQ(row_text(0, "Change").toStdString(), "-2000");
    EXPECT_EQ(card()->findChild<QWidget*>("Score0")->findChild<Caption*>("Change")->color(), UiKit::CORAL);
    // Local seat 1 is wire seat 2, who neither won nor paid. Its change of 0 carries no sign, and
    // its total is the same before and after the hand.
    EXPECT_EQ(card()->findChild<QWidget*>("Score1")->findChild<Caption*>("Change")->color(), UiKit::MUTED);
    EXPECT_EQ(row_text(2, "Name").toStdString(), "AI 2");
    EXPECT_EQ(row_text(2, "Change").toStdString(), "+2000");
    EXPECT_EQ(row_text(1, "Change").toStdString(), "0");
    EXPECT_EQ(row_text(1, "Total").toStdString(), "25000");

    // Centred, 560 px of face, under the info line; the dimmer covers the window.
    EXPECT_EQ(face.width(), 560);
    EXPECT_NEAR(face.center().x(), 640, 1);
    EXPECT_EQ(card()->geometry(), screen->rect());
    const QObjectList order = screen->children();
    // In Qt the child order is the stacking order, later children on top: the hand tiles, then the
    // card, then the info line.
    EXPECT_LT(order.indexOf(card()), order.indexOf(screen->info_line()));
    ASSERT_NE(screen->menu_button(), nullptr);  // the menu stays usable over the card
    // childAt() gives the deepest widget, which may be a part inside the button, so a descendant
    // counts as well.
    const QWidget* at_menu = screen->childAt(screen->menu_button()->geometry().center());
    EXPECT_TRUE(at_menu == screen->menu_button() || screen->menu_button()->isAncestorOf(at_menu));
    EXPECT_GT(order.indexOf(card()), order.indexOf(screen->hand_tiles().front()));
    EXPECT_EQ(card()->buttons().size(), 3u);
    // The hand went to the fixture's own history, not the user's.
    EXPECT_TRUE(QString::fromStdString(MahjongHistory::file_path(DeviceContext::current().data_path()).string()).startsWith(QDir::tempPath()));
    EXPECT_EQ(MahjongHistory::load_all(DeviceContext::current().data_path()).size(), 1u);
}

TEST_F(SettlementTest, OnALowScreenTheRowsScrollAndTheTitleAndChoicesStayOnIt) {
    // One screen goes through the sizes in turn and ends on the tall one, so a scroll range left
    // over from a low window would fail there.
    for (const QSize size : {QSize(844, 390), QSize(640, 360), QSize(1280, 720)}) {
        screen->resize(size);
        frame();
        send(over_view(0, discard_win()));
        ASSERT_NE(card(), nullptr);
        const QRect face = card()->card()->geometry().marginsRemoved(card()->card()->contentsMargins());
        EXPECT_TRUE(screen->rect().contains(face)) << size.height();
        for (Pressable* button : card()->buttons())
            EXPECT_TRUE(screen->rect().contains(QRect(button->mapTo(screen.get(), QPoint()), button->size())))
                << size.height();
        const auto* body = card()->findChild<QScrollArea*>(QStringLiteral("Body"));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->verticalScrollBar()->maximum() > 0, size.height() < 720) << size.height();
        EXPECT_GE(body->height(), SettlementCard::MIN_BODY);
    }
}

TEST_F(SettlementTest, TitlesAndSubtitlesFollowTheOutcome) {
    struct Case {
        const char* what;
        json result;
        const char* title;
        const char* subtitle;
        bool win_tile_apart;
    };
    // A self-drawn win has no discarder and no tile set apart: both are -1, and the drawn 9 joins
    // the hand, which makes 10 + 1 = 11 tiles.
    json self_draw = discard_win();
    self_draw["is_self_draw"] = true;
    self_draw["winner_seat"] = 0;
    self_draw["loser_seat"] = -1;
    self_draw["win_tile"] = -1;
    self_draw["winner_hand"].push_back(9);
    // The score changes still pay wire seat 3; these cases compare the texts and the winning tile,
    // not the rows.
    json last_hand = discard_win();
    last_hand["winner_seat"] = 2;
    last_hand["loser_seat"] = 1;
    last_hand["is_rob_gang"] = true;
    last_hand["is_match_over"] = true;
    // A draw's record has no hand, fan or winning tile, so the card must manage with those keys
    // missing.
    auto draw = [](const char* reason) {
        return json{{"is_draw", true}, {"winner_seat", -1}, {"loser_seat", -1}, {"draw_reason", reason},
                    {"score_changes", {0, 0, 0, 0}}, {"is_match_over", false}};
    };
    // The cases share one screen, and the draws come after the wins, so a subtitle or winning tile
    // kept from an earlier result would show up as a failure.
    const Case cases[] = {
        {"self-drawn", self_draw, "你 自摸胡牌！", "", false},
        {"last hand, robbed kong", last_hand, "Leo 胡牌！  全场结束", "AI 1 点炮 · 抢杠胡", true},
        {"nine terminals", draw("nine_terminals"), "流局", "九种九牌", false},
        {"wall", draw("wall_exhausted"), "流局", "牌墙已摸完", false},
        {"unknown reason", draw("meteor"), "流局", "", false},
    };
    for (const Case& c : cases) {
        send(over_view(0, c.result));
        ASSERT_NE(card(), nullptr) << c.what;
        EXPECT_EQ(text("Title").toStdString(), c.title) << c.what;
        EXPECT_EQ(text("Subtitle").toStdString(), c.subtitle) << c.what;
        EXPECT_EQ(card()->win_tile() != nullptr, c.win_tile_apart) << c.what;
    }
    // The self-drawn hand holds its drawn tile: 3 meld tiles and 11 in the hand, none tinted.
    send(over_view(0, self_draw));
    ASSERT_EQ(card()->tiles().size(), 14u);
    for (HandTile* tile : card()->tiles()) EXPECT_EQ(tile->tint(), QColor(Qt::white));
    // The dealer is wire seat 1, so from wire seat 0 the mark moves from the viewer's row to the
    // next one.
    EXPECT_EQ(row_text(0, "Name").toStdString(), "你");
    EXPECT_EQ(row_text(1, "Name").toStdString(), "AI 1（庄）");
}

TEST_F(SettlementTest, HostChoicesSendTheirCommandsAndARefusalKeepsTheCard) {
    send(over_view(0, discard_win()));
    ASSERT_EQ(card()->buttons().size(), 3u);
    // The commands are compared without a settle() in between: each click must reach the link at
    // once, in the order of the buttons.
    for (Pressable* button : card()->buttons()) button->click();
    EXPECT_EQ(link.commands, (std::vector<std::string>{"mj_next_round", "mj_setup", "mj_end_game"}));

    link.answer = {{"ok", false}, {"error", "round_not_over"}};
    // Kept to compare pointers later: after a refusal it must be the very same card, not one built
    // again with equal contents.
    SettlementCard* shown = card();
    card()->buttons().front()->click();
    settle();
    EXPECT_EQ(screen->toast_text().toStdString(), "error:round_not_over");
    EXPECT_EQ(card(), shown);
    EXPECT_TRUE(shown->isVisible());

    // The next deal and the setup form take the card away.
    json next = play_view(0);
    // play_view() and over_view() both carry deal 3, so a new deal needs another number.
    next["dealId"] = 4;
    send(next);
    EXPECT_EQ(card(), nullptr);
    // The deal id goes back from 4 to 3 here and the card must still appear, so showing it cannot
    // depend on rising ids.
    send(over_view(0, discard_win()));
    EXPECT_NE(card(), nullptr);
    send({{"setup", true}, {"selfSeat", 0}, {"seats", test::seats_summary()}, {"options", json::object()}});
    EXPECT_EQ(card(), nullptr);
}

TEST_F(SettlementTest, AGuestSeesTheWaitingLineInsteadOfButtons) {
    link.host = false;
    send(over_view(2, discard_win()));
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->buttons().empty());
    EXPECT_EQ(text("Waiting").toStdString(), "等待房主选择“再来一局”“调整玩法”或“返回大厅”…");
    EXPECT_EQ(text("Subtitle").toStdString(), "AI 1 点炮");  // wire seat 1 seen from seat 2
}

TEST_F(SettlementTest, TheDimmerSwallowsPressesMeantForTheTable) {
    json view = over_view(0, discard_win());
    send(view);
    ASSERT_FALSE(screen->hand_tiles().empty());
    HandTile* under = screen->hand_tiles().front();
    const QPoint at = under->geometry().center();
    // The hit is the settlement widget itself and not something inside it, because the hand lies
    // outside the inner card, where there is just the dimmer.
    EXPECT_EQ(screen->childAt(at), card());
    // The ivory tile shows through the dimmer at about 0.45 of its brightness.
    const QPoint ivory = under->mapTo(screen.get(), QPoint(under->body_rect().left() + 3, under->body_rect().bottom() - 10));
    const QColor seen = screen->grab().toImage().pixelColor(ivory);
    // The two bounds catch both failures: at 0.45 a red of 240 comes out as 108, without a dimmer
    // it would stay above 135, and under an opaque black cover it would be below 90.
    EXPECT_GT(seen.red(), 90);
    EXPECT_LT(seen.red(), 135);
    int presses = 0;
    QObject::connect(under, &QAbstractButton::pressed, [&presses] { ++presses; });
    // The click goes to the window, so Qt picks the widget under the point. Sent straight to the
    // tile, it would bypass the dimmer and prove nothing.
    QTest::mouseClick(screen->windowHandle(), Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(link.discards.empty());
    EXPECT_TRUE(link.commands.empty());
}

TEST_F(SettlementTest, AHostileResultRendersWithoutFailing) {
    json bad = {{"is_draw", "yes"},
                {"is_self_draw", 1},
                {"winner_seat", 2},
                {"fan", "many"},
                {"fan_names", {1, nullptr, "平胡", json::object()}},
                {"score_changes", {1.5, -1e300, 2, "x"}},
                {"winner_melds", {5, {{"tiles", "x"}}, {{"tiles", {1, "a", 9999, 2.5, -1}}}}},
                {"winner_hand", json::array()},
                {"win_tile", {{"a", 1}}},
                {"draw_reason", 5},
                {"is_match_over", "true"}};
    for (int i = 0; i < 5000; ++i) bad["winner_hand"].push_back(101);
    json view = over_view(0, bad);
    view["players"][1]["score"] = 1e300;
    // Seat 2 is the winner, so its unusable name ends up in the title checked below.
    view["seats"][2]["name"] = 7;
    send(view);  // "score_changes" of the wrong kind: the screen drops the view
    // With four numbers the view is let through, although 1.5 and -1e300 are no sensible scores;
    // the other bad fields now reach the card.
    view["round_result"]["score_changes"] = {1.5, -1e300, 2, 0};
    send(view);
    ASSERT_NE(card(), nullptr);
    EXPECT_LE(card()->tiles().size(), 24u);
    EXPECT_EQ(card()->win_tile(), nullptr);
    // The name is empty, and "yes", 1 and "true" do not count as true: otherwise the title would
    // be that of a draw, a self-drawn win or the end of the match.
    EXPECT_EQ(text("Title").toStdString(), " 胡牌！");
    send(over_view(0, "not a record"));
    // An empty record still brings up a card, and none of the tiles from the earlier result may
    // remain on it.
    send(over_view(0, json::object()));
    ASSERT_NE(card(), nullptr);
    EXPECT_TRUE(card()->tiles().empty());
}

}  // namespace
}  // namespace jz
