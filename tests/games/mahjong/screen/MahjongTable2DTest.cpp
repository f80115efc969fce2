/*
 * Checks the painted mahjong table by feeding it sample JSON views, moving a manual clock, and
 * reading back either its geometry and timing queries or the pixels of a grabbed image. render()
 * gives the table its state, and start_deal() begins a deal on top of a rendered view. Timed
 * answers such as deal_active() and is_dropping() follow the clock at once, while frames.frame()
 * is the step that clears a finished deal. Seats count from the viewer: 0 below the compass, 1
 * right, 2 above, 3 left.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "FrameClock.h"
#include "ManualClock.h"
#include "MahjongTable2D.h"
#include "TableSamples.h"

namespace jz {
namespace {

using test::meld;
using test::seat_record;

// Colours equal within a small tolerance (antialiasing and smooth scaling).
bool near(QColor a, QColor b, int tolerance = 6) {
    // Each channel is compared on its own, so with the default 6 a red of 100 matches 106 but not
    // 107; alpha is ignored.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A table view already seat-local: the sample as wire seat 0 sees it.
json local_view() { return test::play_view(0); }

class TableTest : public ::testing::Test {
protected:
    TableTest() : frames(clock), table(frames) { table.resize(1280, 760); }

    // grab() paints the widget without showing it, so a shot runs the paint code even where the
    // returned image is ignored. A file is written only when JZ_SHOTS is set.
    QImage shot(const char* name) {
        QImage image = table.grab().toImage();
        if (qEnvironmentVariableIsSet("JZ_SHOTS")) image.save(name);
        return image;
    }
    QColor at(const QImage& image, QPointF point) { return image.pixelColor(point.toPoint()); }

    // Declaration order matters: the frame clock is built on the manual clock and the table on the
    // frame clock.
    ManualClock clock;
    FrameClock frames;
    MahjongTable2D table;
};

TEST_F(TableTest, DealOrderGivesThirteenTilesEachInTurnAndTheDealersFourteenthLast) {
    for (int dealer = 0; dealer < 4; ++dealer) {
        const auto order = MahjongTable2D::deal_order(dealer);
        ASSERT_EQ(order.size(), 53u);
        // Tiles go round one at a time from the dealer: with dealer 2, step 5 goes to seat (2 + 5)
        // % 4 = 3 as tile 5 / 4 = 1, that seat's second.
        for (int k = 0; k < 52; ++k) EXPECT_EQ(order[size_t(k)], std::make_pair((dealer + k) % 4, k / 4));
        EXPECT_EQ(order[52], std::make_pair(dealer, 13));
    }
}

TEST_F(TableTest, DealProgressFollowsTheStepsAndTheDealEndsAfter2168Ms) {
    EXPECT_EQ(table.deal_progress(10), 1.0);  // no deal
    EXPECT_FALSE(table.deal_active());
    table.render(local_view(), 0);
    table.start_deal(1);
    EXPECT_TRUE(table.deal_active());
    EXPECT_EQ(table.deal_progress(0), 0.0);
    // -1.0 marks a step that has not set off yet; 1.0 means landed, and is also the answer when no
    // deal runs.
    EXPECT_EQ(table.deal_progress(52), -1.0);  // clamped
    clock.advance(310);
    EXPECT_DOUBLE_EQ(table.deal_progress(5), 0.5);
    EXPECT_DOUBLE_EQ(table.deal_progress(0), 1.0);
    EXPECT_EQ(table.concealed_shown(1), 1);  // steps 0 (seat 1) and 1 (seat 2) have arrived
    EXPECT_EQ(table.concealed_shown(2), 1);
    EXPECT_EQ(table.concealed_shown(3), 0);  // step 2 is on its way
    shot("table_deal.png");
    clock.advance(2168 - 310 - 1);
    EXPECT_TRUE(table.deal_active());
    frames.frame();
    EXPECT_TRUE(table.deal_set());
    clock.advance(1);
    // The deal ends by the clock alone, before another frame runs. Seat 1 then shows the 10
    // concealed tiles of its record instead of a count of landed steps.
    EXPECT_FALSE(table.deal_active());
    EXPECT_EQ(table.concealed_shown(1), 10);
    frames.frame();
    EXPECT_FALSE(table.deal_set());  // the frame step empties it
    EXPECT_EQ(table.deal_progress(0), 1.0);
}

TEST_F(TableTest, DealerLineEndsWithFourteenTilesAndTheOthersWithThirteen) {
    json view = local_view();
    for (int seat = 0; seat < 4; ++seat) view["players"][size_t(seat)] = seat_record(seat == 2 ? 14 : 13, json::array());
    table.render(view, 0);
    table.start_deal(2);
    // One millisecond before the end the deal is still active, yet the dealer's fourteenth tile,
    // the last to fly, already counts as landed.
    clock.advance(2167);
    EXPECT_EQ(table.concealed_shown(2), 14);
    EXPECT_EQ(table.concealed_shown(1), 13);
    EXPECT_EQ(table.concealed_shown(3), 13);
    EXPECT_EQ(table.line_slots(2).concealed.size(), 14u);
}

TEST_F(TableTest, RiverRowsHoldSevenTilesAndTurnWithTheSeat) {
    const QSizeF tile = table.tile_size();
    EXPECT_DOUBLE_EQ(tile.height(), 760 * 0.064);
    EXPECT_DOUBLE_EQ(tile.width(), 760 * 0.064 * 0.78);
    const qreal w = tile.width(), t = tile.height(), h = table.compass_half();
    const QPointF c = table.layout().center;
    // discard_transform() maps from a tile's own coordinates, with the origin at its centre, to
    // the table. Seat 0's first discard touches the lower-left corner of the compass square with
    // its top-left corner.
    const QPointF first = table.discard_transform(0, 0).map(QPointF(-w / 2, -t / 2));  // top-left corner
    EXPECT_NEAR(first.x(), c.x() - h, 1e-9);
    EXPECT_NEAR(first.y(), c.y() + h, 1e-9);
    // The eighth discard starts the second row, the fifteenth the third.
    const QPointF eighth = table.discard_transform(0, 7).map(QPointF());
    const QPointF fifteenth = table.discard_transform(0, 14).map(QPointF());
    EXPECT_NEAR(eighth.x(), table.discard_transform(0, 0).map(QPointF()).x(), 1e-9);
    // Index 6 ends the first row and 7 begins the second, so they differ by one row pitch: 48.64 +
    // 2 = 50.64.
    EXPECT_NEAR(eighth.y() - table.discard_transform(0, 6).map(QPointF()).y(), t + 2, 1e-9);
    EXPECT_NEAR(fifteenth.y() - eighth.y(), t + 2, 1e-9);
    // Seat 1's river lies right of the compass, seat 2's above it, seat 3's left of it.
    EXPECT_GT(table.discard_transform(1, 0).map(QPointF()).x(), c.x() + h);
    EXPECT_LT(table.discard_transform(2, 0).map(QPointF()).y(), c.y() - h);
    EXPECT_LT(table.discard_transform(3, 0).map(QPointF()).x(), c.x() - h);
    EXPECT_NEAR(table.discard_transform(3, 7).map(QPointF()).x() - table.discard_transform(3, 0).map(QPointF()).x(),
                -(t + 2), 1e-9);
}

TEST_F(TableTest, ADropStartsOnlyWhenARiverGrewByOneTowardTheNamedSeat) {
    json view = local_view();  // seat 3 discarded last
    table.render(view, 0);
    EXPECT_EQ(table.drop_seat(), -1);  // the first render of a table starts no drop

    view["players"][3]["discards"].push_back(205);
    view["players"][1]["discards"].push_back(206);  // another river grew, but the last discard is seat 3's
    view["last_discard"] = {{"seat", 3}, {"tile", 205}};
    table.render(view, 0);
    EXPECT_EQ(table.drop_seat(), 3);
    EXPECT_TRUE(table.is_dropping(3));
    EXPECT_FALSE(table.is_dropping(1));
    // A drop lasts 220 ms: it still runs at 219 and is over at 220, with no frame() needed.
    clock.advance(219);
    EXPECT_TRUE(table.is_dropping(3));
    clock.advance(1);
    EXPECT_FALSE(table.is_dropping(3));

    struct Case {
        const char* name;
        int grow;
        bool named;
    };
    for (const Case& c : {Case{"grew by two", 2, true}, Case{"shrank", -1, true}, Case{"grew, last discard empty", 1, false}}) {
        // A drop is found by comparing with the previous render, so each case gets a new table
        // whose baseline is its own first view.
        MahjongTable2D fresh(frames);
        fresh.resize(1280, 760);
        json before = local_view();
        fresh.render(before, 0);
        json after = before;
        json& river = after["players"][0]["discards"];
        // Needs at least one discard in seat 0's sample river. The push loop below then runs zero
        // times.
        if (c.grow < 0) river.erase(river.end() - 1);
        for (int i = 0; i < c.grow; ++i) river.push_back(101);
        after["last_discard"] = c.named ? json{{"seat", 0}, {"tile", 101}} : json::object();
        fresh.render(after, 0);
        EXPECT_EQ(fresh.drop_seat(), -1) << c.name;
    }
}

TEST_F(TableTest, SideLineLongerThanItsRangeIsSqueezedAndItsTilesOverlap) {
    json view = local_view();
    view["players"][1] = seat_record(
        5, json::array(),
        json::array({meld("gang", {1, 1, 1, 1}), meld("gang", {2, 2, 2, 2}), meld("gang", {3, 3, 3, 3}),
                     meld("gang", {4, 4, 4, 4})}));
    // Five concealed tiles and four kongs make 21 tiles, about 797 long at full tile width, while
    // this layout leaves only 600 - 200 = 400.
    TableLayout layout;
    layout.side_min_y = 200;
    layout.side_max_y = 600;
    table.set_layout(layout);
    table.render(view, 0);
    const auto line = table.line_slots(1);
    ASSERT_EQ(line.concealed.size(), 5u);
    ASSERT_EQ(line.melds.size(), 16u);
    const qreal step = line.concealed[1].y() - line.concealed[0].y();
    EXPECT_LT(step, table.tile_size().width());  // the tiles overlap
    // Slots hold tile centres, so half a step back from the first one is the start of the line,
    // which must meet side_min_y.
    EXPECT_NEAR(line.concealed[0].y() - step / 2, 200, 1e-6);
    EXPECT_LE(line.melds.back().second, 4);
    EXPECT_LT(line.melds.back().first.y(), 600);
    EXPECT_EQ(line.concealed[0].x(), layout.right_x);
    // Seat 3 walks upward: its melds stand at the upper end.
    const auto left = table.line_slots(3);
    ASSERT_FALSE(left.concealed.empty());
    EXPECT_LT(left.concealed[1].y(), left.concealed[0].y());
}

TEST_F(TableTest, CountdownReadsTwoDigits) {
    EXPECT_EQ(MahjongTable2D::countdown_text(5), "05");
    EXPECT_EQ(MahjongTable2D::countdown_text(12), "12");
}

TEST_F(TableTest, PixelsShowFrameFeltCompassAndTheCurrentSeatsBar) {
    table.render(local_view(), 9);
    const QImage image = shot("table_play.png");
    const QPointF c = table.layout().center;
    const qreal h = table.compass_half();
    EXPECT_TRUE(near(at(image, {1, 380}), MahjongTable2D::FRAME_DARK));
    EXPECT_TRUE(near(at(image, {4, 380}), MahjongTable2D::FRAME));
    EXPECT_TRUE(near(at(image, {60, 720}), MahjongTable2D::FELT));
    EXPECT_TRUE(near(at(image, {14, 380}), MahjongTable2D::FELT_EDGE));
    EXPECT_TRUE(near(at(image, c + QPointF(-h + 2, 0)), MahjongTable2D::GOLD));          // rim
    EXPECT_TRUE(near(at(image, c + QPointF(-h + 20, -h * 0.5)), MahjongTable2D::PLATE));  // plate
    // The two bar points mirror each other about the centre, so a highlight on the opposite seat's
    // bar would fail here.
    EXPECT_TRUE(near(at(image, c + QPointF(0, h - 10)), MahjongTable2D::GOLD));           // seat 0's bar
    EXPECT_TRUE(near(at(image, c + QPointF(0, -(h - 10))), MahjongTable2D::BAR_IDLE));    // seat 2's bar

    // Over: every bar idle and no countdown.
    json over = local_view();
    // The 9 seconds are passed again below, so it is the phase that must suppress the countdown,
    // not a zero.
    over["phase"] = 4;
    table.render(over, 9);
    const QImage done = shot("table_over.png");
    EXPECT_TRUE(near(at(done, c + QPointF(0, h - 10)), MahjongTable2D::BAR_IDLE));
    int gold = 0;
    for (int dy = -10; dy <= 10; ++dy)
        for (int dx = -20; dx <= 20; ++dx) gold += near(at(done, c + QPointF(dx, dy)), MahjongTable2D::GOLD);
    EXPECT_EQ(gold, 0);
}

TEST_F(TableTest, CountdownShowsOnlyInPlay) {
    auto gold_in_centre = [&](const QImage& image) {
        int gold = 0;
        const QPointF c = table.layout().center;
        for (int dy = -12; dy <= 12; ++dy)
            for (int dx = -24; dx <= 24; ++dx) gold += near(at(image, c + QPointF(dx, dy)), MahjongTable2D::GOLD);
        return gold;
    };
    table.render(local_view(), 5);
    EXPECT_GT(gold_in_centre(shot("table_countdown.png")), 20);
    json setup = {{"setup", true}, {"players", json::array({json::object(), json::object(), json::object(), json::object()})}};
    table.render(setup, 5);
    EXPECT_EQ(gold_in_centre(shot("table_setup.png")), 0);
    table.render(local_view(), 0);
    EXPECT_EQ(gold_in_centre(table.grab().toImage()), 0);
}

TEST_F(TableTest, AnotherSeatsConcealedKongShowsFourBacksBesideItsOpenMeld) {
    table.render(local_view(), 0);  // seat 2: an_gang [-1 x4], then chi 104-105-106
    const QImage image = shot("table_melds.png");
    const auto line = table.line_slots(2);
    ASSERT_EQ(line.melds.size(), 7u);
    const QSizeF tile = table.tile_size();
    // Depth of the visible side strip, here max(3, 4.864) = 4.864. The sample point lies a quarter
    // of it beyond the tile's edge, 24.32 + 1.216 = 25.54 from the centre.
    const qreal d = std::max(3.0, 0.1 * tile.height());
    for (size_t i = 0; i < line.melds.size(); ++i) {
        // Seat 2's tiles are turned half a turn: the side strip lies above the slot on screen.
        QTransform frame = QTransform::fromTranslate(line.melds[i].first.x(), line.melds[i].first.y());
        frame.rotate(180);
        const QColor side = at(image, frame.map(QPointF(0, tile.height() / 2 + d / 4)));
        const bool hidden = i < 4;
        EXPECT_EQ(line.melds[i].second < 0, hidden);
        // A face-down tile shows its ivory side and a face-up one its dark back, so the strip's
        // colour tells them apart.
        EXPECT_TRUE(near(side, hidden ? MahjongTable2D::IVORY_SIDE : MahjongTable2D::BACK_DARK, 10))
            << i << " " << side.name().toStdString();
        if (hidden) EXPECT_TRUE(near(at(image, line.melds[i].first), MahjongTable2D::BACK_DARK.lighter(115), 10));
    }
}

TEST_F(TableTest, WildcardTilesCarryTheMarkAndFacesAreCutOnce) {
    json view = local_view();
    view["wildcard"] = {{"indicatorTileId", 8}, {"tileId", 9}, {"public", true}};
    table.render(view, 0);
    EXPECT_EQ(table.wildcard_id(), 9);
    shot("table_wildcard.png");
    const QPixmap face = MahjongTable2D::face_texture(9);
    ASSERT_FALSE(face.isNull());
    EXPECT_EQ(face.size(), QSize(201, 255));
    // Equal cache keys mean the second call returned the same pixmap data instead of cutting the
    // face again.
    EXPECT_EQ(MahjongTable2D::face_texture(9).cacheKey(), face.cacheKey());
    EXPECT_TRUE(MahjongTable2D::face_texture(-1).isNull());
    EXPECT_TRUE(MahjongTable2D::face_texture(17).isNull());
    const QRectF inner = MahjongTable2D::face_rect(QRectF(0, 0, 100, 200));
    // Opposite margins are equal: 4.5 + 91 + 4.5 = 100 across and 7 + 186 + 7 = 200 down.
    EXPECT_DOUBLE_EQ(inner.left(), 4.5);
    EXPECT_DOUBLE_EQ(inner.top(), 7);
    EXPECT_DOUBLE_EQ(inner.width(), 91);
    EXPECT_DOUBLE_EQ(inner.height(), 186);
}

TEST_F(TableTest, MalformedRecordsPaintWithoutCrashing) {
    // One table takes the bad views in turn: wrong types for the players, a seat or its fields,
    // seat numbers 9 and 77 outside 0 to 3, and a count of a million tiles.
    for (const json& view : {json::object(), json{{"players", 3}}, json{{"players", json::array({1, "x", nullptr})}},
                             json{{"players", json::array({{{"discards", "abc"}, {"concealed", -5}, {"melds", {1, 2}}}})},
                                  {"last_discard", {{"seat", 9}}}, {"current_seat", "x"}, {"dealer_seat", 77}},
                             json{{"players", json::array({json::object(), {{"concealed", 1000000}}})}}}) {
        table.render(view, 3);
        // grab() makes the widget paint the view just given; getting through the loop is the whole
        // test.
        table.grab();
    }
    SUCCEED();
}

}  // namespace
}  // namespace jz
