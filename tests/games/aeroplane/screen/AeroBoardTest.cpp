// The board view: geometry and mapping, clusters, picking, hangar texts, the still layer's
// caching and pixel checks of what each layer draws.
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

#include "AeroBoard.h"
#include "FakeSound.h"
#include "PictureChecks.h"

namespace jz {
namespace {

using Pieces = AeroMatch::Pieces;

// Progress -1 means a plane on its hangar stand, the starting point from which each test places
// its own planes.
constexpr Pieces ALL_HOME{{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};

// The fixture holds a match and a board at a size where the scale is 1. Tests write straight into
// the match and the board's fields, call sync() when the still layer has to follow, and then read
// positions, picks or pixels from a grab. What is drawn live, such as the route preview, the rings
// and the turn marker, shows up in the next grab without a sync.
class AeroBoardTest : public ::testing::Test {
protected:
    AeroBoardTest() : match(7), board(frames) {
        board.match_state = &match;
        board.resize(746, 770);
    }
    void frame(int ms = 16) {
        // The time moves before the tick, so the frame sees the new time.
        time.now += ms;
        frames.frame();
    }
    // Team 0 to choose with a die of `die`, planes placed as given.
    void choose(const Pieces& pieces, int die) {
        match.pieces = pieces;
        match.phase = AeroMatch::Phase::Roll;
        match.turn = 0;
        ASSERT_EQ(match.accept_roll(die), die);
        // Stops a test whose planes and die leave team 0 nothing to choose, as picking and
        // previews would then have nothing to show.
        ASSERT_EQ(match.phase, AeroMatch::Phase::Choose);
        board.sync();
    }
    // Goes from design coordinates to whole widget pixels; at the fixture's size (400, 400)
    // becomes (373, 384).
    QPoint widget_at(QPointF design) const {
        return (board.board_origin() + design * board.board_scale()).toPoint();
    }
    QImage shot() { return board.grab().toImage(); }
    void save_on_request(const QString& name) {
        if (qEnvironmentVariableIsSet("JZ_SHOTS")) shot().save(name);
    }

    // The order of these members matters: the frame clock is built on the time source and the
    // board on the frame clock, and they are destroyed in reverse, so the board goes first.
    test::TestClock time;
    FrameClock frames{time};
    AeroMatch match;
    AeroBoard board;
};

TEST_F(AeroBoardTest, GeometryOfTheCells) {
    struct Case {
        int team, progress, piece;
        QPointF expected;
    };
    // Cells lie 38 apart starting at 96, so cell (1, 5) is at 96 + 38 = 134 and 96 + 5 × 38 = 286.
    // Stands and the finishing spots in the hub depend on the piece as well.
    const Case cases[] = {{0, 1, 0, {134, 286}},  {0, 0, 0, {96, 286}},   {1, 1, 0, {514, 134}},
                          {1, 50, 0, {400, 96}},  {0, 51, 0, {134, 400}}, {2, 51, 0, {666, 400}},
                          {3, 56, 0, {400, 476}}, {0, -1, 3, {211, 205}}, {0, -1, 0, {139, 145}},
                          {2, 57, 3, {412, 412}}, {1, 57, 0, {388, 388}}};
    for (const Case& c : cases)
        EXPECT_EQ(AeroBoard::point(c.team, c.progress, c.piece), c.expected)
            << c.team << " " << c.progress << " " << c.piece;
    // The finishing spots are shared: a piece has the same one whatever its team.
    for (int t = 0; t < 4; ++t) EXPECT_EQ(AeroBoard::point(t, 57, 3), QPointF(412, 412));

    // A set drops repeats, so a size of 52 shows that no ring cell is listed twice.
    std::set<std::pair<int, int>> cells;
    for (const QPoint& cell : AeroBoard::TRACK) cells.insert({cell.x(), cell.y()});
    EXPECT_EQ(cells.size(), 52u);
    EXPECT_EQ(AeroBoard::TRACK[13], QPoint(16, 6));
    EXPECT_EQ(AeroBoard::TRACK[51], QPoint(5, 1));
    // Progress 1 and 50 of every team, as the rules' table has them.
    const QPoint first[] = {{1, 5}, {11, 1}, {15, 11}, {5, 15}};
    // Written out by hand rather than taken from TRACK, so a shifted table or a wrong starting
    // offset for one team is noticed.
    const QPoint last[] = {{0, 8}, {8, 0}, {16, 8}, {8, 16}};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(AeroBoard::point(t, 1), AeroBoard::cell_point(first[t]));
        EXPECT_EQ(AeroBoard::point(t, 50), AeroBoard::cell_point(last[t]));
        EXPECT_EQ(AeroBoard::point(t, 0), AeroBoard::cell_point(AeroBoard::LAUNCH[size_t(t)]));
    }
}

TEST_F(AeroBoardTest, MappingKeepsProportionsAndCentres) {
    EXPECT_DOUBLE_EQ(board.board_scale(), 1.0);
    EXPECT_EQ(board.board_origin(), QPointF(-27, -16));
    EXPECT_EQ(widget_at({400, 400}), QPoint(373, 384));
    EXPECT_EQ(board.to_design({373, 384}), QPointF(400, 400));
    // Twice as wide but no taller: the height still holds the scale at 1, and the spare width is
    // shared by both sides, 1492 / 2 - 400 = 346.
    board.resize(1492, 770);
    EXPECT_DOUBLE_EQ(board.board_scale(), 1.0);
    EXPECT_DOUBLE_EQ(board.board_origin().x(), 346);
    // An empty widget keeps a small positive scale and a layer of one pixel, and painting it must
    // still work.
    board.resize(0, 0);
    EXPECT_DOUBLE_EQ(board.board_scale(), 0.01);
    board.sync();
    EXPECT_EQ(board.layer().size(), QSize(1, 1));
    board.grab();
}

TEST_F(AeroBoardTest, PlanesSharingACellCluster) {
    Pieces pieces = ALL_HOME;
    // Three planes share cell 20. The slot follows the order among the planes present, not the
    // piece number, so piece 3 takes the third slot while piece 2 stays on its stand.
    pieces[0] = {20, 20, -1, 20};
    pieces[1] = {57, 5, -1, -1};
    match.pieces = pieces;
    board.sync();
    const QPointF cell = AeroBoard::point(0, 20);
    EXPECT_EQ(board.plane_position(0, 0) - cell, QPointF(-8, -7));
    EXPECT_EQ(board.plane_position(0, 1) - cell, QPointF(8, -7));
    EXPECT_EQ(board.plane_position(0, 3) - cell, QPointF(-8, 7));
    EXPECT_EQ(board.plane_position(0, 2), AeroBoard::point(0, -1, 2));
    EXPECT_EQ(board.plane_position(1, 2), AeroBoard::point(1, -1, 2));  // hangars never cluster
    // A plane alone on its cell sits exactly in the middle, without a cluster offset.
    EXPECT_EQ(board.plane_position(1, 1), AeroBoard::point(1, 5));
    EXPECT_EQ(board.plane_position(1, 0), AeroBoard::point(1, 57, 0));
}

TEST_F(AeroBoardTest, ArrivedPlanesAreNotDrawn) {
    Pieces pieces = ALL_HOME;
    pieces[3] = {57, 57, 57, 57};
    match.pieces = pieces;
    board.sync();
    const QImage arrived = shot();
    match.active_teams = {0, 1, 2};  // the same hub with team 3 not drawn at all
    board.sync();
    const QImage absent = shot();
    // The hub's four finishing spots lie at 388 and 412 on each axis, well inside this square.
    const QRect hub(widget_at({370, 370}), widget_at({430, 430}));
    for (int y = hub.top(); y <= hub.bottom(); y += 3)
        for (int x = hub.left(); x <= hub.right(); x += 3)
            ASSERT_EQ(arrived.pixel(x, y), absent.pixel(x, y)) << x << "," << y;
    // Drawn on a ring cell, the same planes would show there.
    pieces[3] = {20, 20, 20, 20};
    match.pieces = pieces;
    match.active_teams = {0, 1, 2, 3};
    board.sync();
    // The counter-check: without it, a board that drew no planes at all would pass the comparison
    // above.
    EXPECT_NE(shot().pixel(widget_at(AeroBoard::point(3, 20))), absent.pixel(widget_at(AeroBoard::point(3, 20))));
}

TEST_F(AeroBoardTest, PressesPickTheNearestPickablePlane) {
    board.show();
    choose(ALL_HOME, 6);
    QSignalSpy picked(&board, &AeroBoard::piece_selected);
    QTest::mouseClick(&board, Qt::LeftButton, {}, widget_at(AeroBoard::point(0, -1, 2) + QPointF(5, 5)));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 2);
    // The reach is 34 design units, exclusive: 33.9 away still picks the plane and 34 does not.
    // The click at the board's centre hits nothing either.
    QTest::mouseClick(&board, Qt::LeftButton, {}, widget_at(AeroBoard::point(0, -1, 0) + QPointF(-34, 0)));
    QTest::mouseClick(&board, Qt::LeftButton, {}, widget_at({400, 400}));
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(board.piece_at(AeroBoard::point(0, -1, 0) + QPointF(33.9, 0)), 0);
    EXPECT_EQ(board.piece_at(AeroBoard::point(0, -1, 0) + QPointF(-34, 0)), -1);

    // Stacked: of two planes on one cell the nearer wins; on a tie the earlier one of the selection.
    Pieces stacked = ALL_HOME;
    // The two planes stand 8 to either side of the cell's middle and 7 above it, so a point 20
    // below the middle is equally far from both, about 28, and within reach.
    stacked[0] = {10, 10, -1, -1};
    choose(stacked, 3);
    const QPointF cell = AeroBoard::point(0, 10);
    EXPECT_EQ(board.piece_at(cell + QPointF(7, -7)), 1);
    EXPECT_EQ(board.piece_at(cell + QPointF(-7, -7)), 0);
    EXPECT_EQ(board.piece_at(cell + QPointF(0, 20)), 0);
    board.room_choices = true;
    // With room choices on, the order of this list settles the tie, so plane 1 now wins where
    // plane 0 did before.
    board.allowed_pieces = {1, 0};
    EXPECT_EQ(board.piece_at(cell + QPointF(0, 20)), 1);
    // A plane left out of the list cannot be picked, even when the press is almost on top of it;
    // the allowed neighbour gets it instead.
    board.allowed_pieces = {0};
    EXPECT_EQ(board.piece_at(cell + QPointF(7, -7)), 0);
    board.room_choices = false;

    // Each of the next three settings alone must block picking: interaction off, no local team,
    // and a local team whose turn it is not.
    board.interaction_enabled = false;
    EXPECT_EQ(board.piece_at(cell), -1);
    board.interaction_enabled = true;
    board.local_team = -1;
    EXPECT_EQ(board.piece_at(cell), -1);
    board.local_team = 1;  // not this team's turn
    EXPECT_EQ(board.piece_at(cell), -1);
    board.local_team = 0;
    // The list still holds just plane 0, so picking plane 1 also shows that the list is ignored
    // while room choices are off.
    EXPECT_EQ(board.piece_at(cell + QPointF(7, -7)), 1);

    QTest::mouseMove(&board, widget_at(cell + QPointF(7, -7)));
    EXPECT_EQ(board.hovered, 1);
    QTest::mouseMove(&board, widget_at({400, 700}));
    EXPECT_EQ(board.hovered, -1);
    EXPECT_EQ(board.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(AeroBoardTest, HangarTexts) {
    match.active_teams = {0, 2, 3};
    board.team_names = {"一二三四五六七八九十", "B", "Cee", "Dee"};
    board.sync();
    // Ten characters go in and the first eight come out.
    EXPECT_EQ(board.hangar_name(0), "一二三四五六七八");
    // Team 0 is the local team here without being set, so its hangar gets the text for one's own.
    EXPECT_EQ(board.hangar_label(0), "你的机库");
    EXPECT_EQ(board.hangar_label(1), "未入座");
    EXPECT_EQ(board.hangar_label(2), "AIRPORT");
    board.local_team = -1;
    board.sync();
    for (int t : {0, 2, 3}) EXPECT_EQ(board.hangar_label(t), "AIRPORT");

    // An inactive team's planes are not drawn: its stands stay white.
    const QImage image = shot();
    // The sample lies 12 above the stand's middle, where a parked plane would darken the white;
    // the active team 2 serves as the comparison.
    EXPECT_GT(image.pixelColor(widget_at(AeroBoard::point(1, -1, 0) + QPointF(0, -12))).lightness(), 245);
    EXPECT_LT(image.pixelColor(widget_at(AeroBoard::point(2, -1, 0) + QPointF(0, -12))).lightness(), 230);
}

TEST_F(AeroBoardTest, StillLayerRendersOncePerChange) {
    board.show();
    board.sync();
    EXPECT_EQ(board.layer_renders(), 1);
    // The frames and repaints here must all reuse the cached layer; drawing it again each time
    // would raise the count.
    for (int i = 0; i < 120; ++i) {
        frame();
        board.repaint();
    }
    EXPECT_EQ(board.layer_renders(), 1);
    board.sync();  // nothing it shows has changed
    EXPECT_EQ(board.layer_renders(), 1);
    board.local_team = 2;
    board.sync();
    EXPECT_EQ(board.layer_renders(), 2);
    // A new size renders the layer again by itself, with no sync() call.
    board.resize(800, 800);
    EXPECT_EQ(board.layer_renders(), 3);
    EXPECT_EQ(board.layer().size(), QSize(800, 800));

    // Neither side may exceed 2048 pixels: 1500 at ratio 2 would be 3000, so both sides shrink
    // together. Ratios below 1 count as 1, and an empty size still gives one pixel.
    EXPECT_EQ(AeroBoard::layer_size({1500, 1500}, 2), QSize(2048, 2048));
    EXPECT_EQ(AeroBoard::layer_size({746, 770}, 2), QSize(1492, 1540));
    EXPECT_EQ(AeroBoard::layer_size({300, 200}, 0.5), QSize(300, 200));
    EXPECT_EQ(AeroBoard::layer_size({0, 0}, 1), QSize(1, 1));
    // Scaled by 2048 / 3000 the height would be 68.27, which is rounded up to 69.
    EXPECT_EQ(AeroBoard::layer_size({3000, 100}, 1), QSize(2048, 69));
}

TEST_F(AeroBoardTest, RoutePreviewOnlyWhileChoosingOnTheLocalTurn) {
    Pieces pieces = ALL_HOME;
    pieces[0] = {12, -1, -1, -1};
    choose(pieces, 3);  // 13, 14, 15 - no jump from 15
    const QPointF last = AeroBoard::point(0, 15);
    // A spot on the ring drawn round the destination, 22 below its middle, which the later checks
    // use to tell whether the preview is showing.
    const QPoint on_ring = widget_at(last + QPointF(0, 22));
    const QColor before = shot().pixelColor(on_ring);
    board.hovered = 0;
    const QImage preview = shot();
    EXPECT_GT(test::colour_distance(preview.pixelColor(on_ring), before), 40);
    // The line runs from the plane through every step.
    const QPoint midway = widget_at((AeroBoard::point(0, 13) + AeroBoard::point(0, 14)) / 2 + QPointF(0, 12));
    EXPECT_EQ(preview.pixelColor(midway), shot().pixelColor(midway));
    save_on_request("aero_board_preview.png");

    board.interaction_enabled = false;
    EXPECT_LT(test::colour_distance(shot().pixelColor(on_ring), before), 8);
    board.interaction_enabled = true;
    board.local_team = 1;
    EXPECT_LT(test::colour_distance(shot().pixelColor(on_ring), before), 8);
    board.local_team = 0;
    // The preview needs a legal plan for the hovered plane, not just a hovered plane.
    board.hovered = 1;  // in the hangar on a 3: no plan
    EXPECT_LT(test::colour_distance(shot().pixelColor(on_ring), before), 8);
}

TEST_F(AeroBoardTest, PickableRingsAndTheTurnMarker) {
    choose(ALL_HOME, 5);
    const QPointF stand = AeroBoard::point(0, -1, 0);
    // Setting the clock by hand fixes the phase of the pulse, so the ring's radius is known
    // exactly: 27 here and 29 at its widest.
    board.clock = 0;
    const QImage at_rest = shot();
    // sin(0) = 0: the ring of radius 27 in coral, and "点击起飞" below.
    const QColor ring = at_rest.pixelColor(widget_at(stand + QPointF(27, 0)));
    EXPECT_GT(ring.red(), ring.blue() + 60);
    board.interaction_enabled = false;
    const QImage plain = shot();
    EXPECT_GT(test::colour_distance(plain.pixelColor(widget_at(stand + QPointF(27, 0))), ring), 40);
    board.interaction_enabled = true;
    board.clock = M_PI / 8;  // sin(4·clock) = 1: the ring now at 29
    EXPECT_GT(shot().pixelColor(widget_at(stand + QPointF(29, 0))).red(), 200);

    // The marker at the playing hangar's corner.
    board.clock = M_PI / 6;  // radius 5
    const QColor marker = shot().pixelColor(widget_at(AeroBoard::HANGARS[0] + QPointF(67, -64)));
    EXPECT_LT(test::colour_distance(marker, AeroBoard::COLORS[0]), 30);
    // Changed without a sync: the marker must follow the match's turn at the next paint.
    match.turn = 2;
    EXPECT_GT(test::colour_distance(shot().pixelColor(widget_at(AeroBoard::HANGARS[0] + QPointF(67, -64))),
                                    AeroBoard::COLORS[0]), 30);
    EXPECT_LT(test::colour_distance(shot().pixelColor(widget_at(AeroBoard::HANGARS[2] + QPointF(67, -64))),
                                    AeroBoard::COLORS[2]), 30);
}

TEST_F(AeroBoardTest, PixelsOfTheStillLayer) {
    board.sync();
    const QImage image = shot();
    save_on_request("aero_board_746.png");
    // Ties the raw pixel used below to its design point: 376 - 27 = 349 and 96 - 16 = 80.
    EXPECT_EQ(widget_at({376, 96}), QPoint(349, 80));
    const QColor tile = image.pixelColor(349, 80);
    EXPECT_GT(tile.red(), tile.green() + 30);  // coral-tinted, outside the white disc
    EXPECT_GT(tile.red(), tile.blue() + 30);
    for (int t = 0; t < 4; ++t) {
        // The hangar box between its stands: its team's tint.
        const QColor box = image.pixelColor(widget_at(AeroBoard::HANGARS[size_t(t)] + QPointF(0, 40)));
        EXPECT_LT(test::colour_distance(box, AeroTeams::lightened(AeroBoard::COLORS[size_t(t)], 0.72)), 40) << t;
    }

    // A board with no match paints plain background, so a pixel that would lie on a tile equals
    // the one in the corner.
    AeroBoard empty(frames);
    empty.resize(746, 770);
    const QImage blank = empty.grab().toImage();
    EXPECT_EQ(blank.pixelColor(349, 80), empty.grab().toImage().pixelColor(0, 0));
    empty.match_state = &match;  // no sync: nothing to draw yet
    EXPECT_EQ(empty.grab().toImage(), blank);
}

}  // namespace
}  // namespace jz
