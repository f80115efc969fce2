/*
 * Drives a whole IslandBoard through JSON match views and checks what ends up in its scene.
 * ViewBuilder makes a view, set_view applies it or refuses it, and a step of the manual clock then
 * moves walks, reactions, fades and captions along. Assertions read the scene nodes by name or go
 * through characters(), orbit() and layout(). Since time passes only when a test advances it,
 * positions in the middle of a walk can be computed exactly. The last test swaps in a map source
 * with a broken layout to show that a refused view changes nothing.
 */
#include <QApplication>
#include <QMouseEvent>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "ViewBuilder.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "IslandBoard.h"
#include "NodeTint.h"
#include "IslandSceneryOcclusion.h"
#include "I18nService.h"
#include "BoardViewport.h"

namespace jz {
namespace {

using island_test::ViewBuilder;

// The order of the members matters: the clock is built on time and the board on the clock, so each
// must exist before the next and outlive it. Sounds the board plays land in the vector, with cue
// and volume.
struct Board : ::testing::Test {
    ManualClock time;
    FrameClock clock{time};
    IslandBoard board{clock};
    std::vector<std::pair<std::string, double>> sounds;
    void SetUp() override {
        board.resize(1280, 720);
        board.play_sound = [this](const char* cue, double db) { sounds.push_back({cue, db}); };
    }
    // Time has to move before the frame runs, or the frame would see the old time. frame(0)
    // updates the scene without any time passing.
    void frame(int ms) {
        time.advance(ms);
        clock.frame();
    }
    SceneNode* node(const std::string& name) { return board.world().find(name); }
    // The cell is not range checked, so it must be a valid route index.
    Vec3 tile(int cell) { return board.layout()->tiles()[size_t(cell)].position; }
};

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Board, PiecesAppearAtTheFirstTurnAndANewMatchFreesTheOld) {
    EXPECT_EQ(board.map_id(), "kuloo_island");
    // In the characters phase there are no pieces yet and the focus ring is hidden; the roll view
    // below creates both seats' nodes and tags.
    ASSERT_TRUE(board.set_view(ViewBuilder(3, "characters")));
    EXPECT_EQ(node("Player_0"), nullptr);
    EXPECT_FALSE(board.focus_ring()->visible());
    ASSERT_TRUE(board.set_view(ViewBuilder(3, "roll")));
    ASSERT_EQ(board.characters().size(), 3);
    for (int seat = 0; seat < 3; ++seat) {
        SceneNode* piece = node("Player_" + std::to_string(seat));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->scale(), (Vec3{2.05f, 2.05f, 2.05f}));
        EXPECT_EQ(board.characters().piece(seat).figure->current_motion(), "wave");
        EXPECT_NE(piece->find("SeatTag"), nullptr);
    }
    EXPECT_EQ(node("Player_2"), board.characters().piece(2).node);
    EXPECT_TRUE(board.focus_ring()->visible());
    // Kept just to compare addresses. The piece belongs to the old match, so it must not be
    // dereferenced after the next view.
    SceneNode* old = node("Player_0");
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "m2")));
    EXPECT_EQ(board.characters().size(), 2);
    EXPECT_EQ(node("Player_2"), nullptr);
    EXPECT_NE(node("Player_0"), old);
}

TEST_F(Board, SeatsStandInAGridRaisedOnFacilityCards) {
    ViewBuilder six(6);
    for (int seat = 0; seat < 6; ++seat) six.player(seat, "position", 5);
    six.player(3, "position", 7).player(4, "position", 12).player(5, "position", 1);
    ASSERT_TRUE(board.set_view(six));
    // The odd seats 3 and 5 stand 0.475 to the right and seat 4 as far to the left. Seat 3 is in
    // the row at z 0, seats 4 and 5 in the row at 0.72. Cells with a facility card lift a piece by
    // 0.3, from 0.06 to 0.36.
    expect_near(board.characters().piece(3).node->position(), tile(7) + Vec3{0.475f, 0.06f, 0});
    expect_near(board.characters().piece(4).node->position(), tile(12) + Vec3{-0.475f, 0.36f, 0.72f});
    expect_near(board.characters().route_position(5, 1), tile(1) + Vec3{0.475f, 0.36f, 0.72f});
    // Rule set p1 has no card on cell 12, so seat 4 drops back to 0.06 there, while cell 1 stays
    // raised.
    ASSERT_TRUE(board.set_view(ViewBuilder(6, "roll", "p1").player(4, "position", 12).player(5, "position", 1)));
    expect_near(board.characters().piece(4).node->position(), tile(12) + Vec3{-0.475f, 0.06f, 0.72f});
    expect_near(board.characters().piece(5).node->position(), tile(1) + Vec3{0.475f, 0.36f, 0.72f});
    std::vector<Vec3> spots;
    for (int seat = 0; seat < 6; ++seat) spots.push_back(board.characters().route_position(seat, 20));
    for (size_t a = 0; a < 6; ++a)
        for (size_t b = a + 1; b < 6; ++b) EXPECT_GT((spots[a] - spots[b]).length(), 0.5f);
}

TEST_F(Board, ALateViewStartsTheWalkMidPathAndNeverRewinds) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2)));
    // Of 2400 ms the throw takes 1800, which leaves 600 for four segments, or 150 each. With 300
    // ms remaining, two segments are already walked and the piece belongs on cell 5. The steps it
    // skipped make no sound.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(1, 1, {3, 4, 5, 6, 7}, 2400, 1800, 300)));
    frame(0);
    expect_near(board.characters().piece(1).node->position(), board.characters().route_position(1, 5));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(board.characters().piece(1).figure->current_motion(), "walk");
    frame(150);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0], (std::pair<std::string, double>{"sfx_island_step", -4}));
    const Vec3 at = board.characters().piece(1).node->position();
    // The same move now claims 900 ms remaining, although 150 are left by the board's own count.
    // Obeying it would send the piece back to the start of the path.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(1, 1, {3, 4, 5, 6, 7}, 2400, 1800, 900)));
    frame(0);
    expect_near(board.characters().piece(1).node->position(), at);
    frame(400);
    expect_near(board.characters().piece(1).node->position(), board.characters().route_position(1, 7));
    EXPECT_EQ(board.characters().piece(1).figure->current_motion(), "idle");
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(Board, TheThrowPoseLeadsAndAShortPathWalksOneSegment) {
    // The walk after the 1800 ms throw lasts 150 ms, and two cells make one segment. The frames
    // below add up to 1875 ms, 75 into the walk, hence the halfway point.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(4, 0, {9, 10}, 1800 + 150, 1800, 1950)));
    const IslandCharacter& figure = *board.characters().piece(0).figure;
    frame(0);
    EXPECT_EQ(figure.current_motion(), "roll");
    expect_near(board.characters().piece(0).node->position(), board.characters().route_position(0, 9));
    frame(1000);
    EXPECT_EQ(figure.current_motion(), "idle");
    frame(875);
    EXPECT_EQ(figure.current_motion(), "walk");
    const Vec3 a = board.characters().route_position(0, 9), b = board.characters().route_position(0, 10);
    expect_near(board.characters().piece(0).node->position(), a + (b - a) * 0.5f, 1e-3f);
}

TEST_F(Board, ThePieceTurnsTowardEachSegmentAlongTheShorterArc) {
    // Cells 9, 10, 11 bend; the piece starts facing cell 10.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(5, 0, {9, 10, 11}, 1800 + 300, 1800, 300)));
    const auto& pieces = board.characters();
    const Vec3 a = pieces.route_position(0, 9), b = pieces.route_position(0, 10), c = pieces.route_position(0, 11);
    // No frame has run yet, so the facing must already be set by set_view itself.
    EXPECT_NEAR(pieces.piece(0).yaw, std::atan2(b.x - a.x, b.z - a.z), 1e-5);
    frame(140);  // still on the first segment
    const float before = pieces.piece(0).yaw, want = std::atan2(c.x - b.x, c.z - b.z);
    EXPECT_NEAR(before, std::atan2(b.x - a.x, b.z - a.z), 1e-5);
    frame(20);  // onto the second: a 20 ms frame turns 0.28 of the way
    // remainder wraps the difference into -pi to pi, which gives the shorter way round. A plain
    // subtraction could be off by a full turn. The check that follows makes sure the path really
    // bends here.
    const float turn = std::remainder(want - before, 2 * float(M_PI));
    EXPECT_GT(std::abs(turn), 0.05f);
    EXPECT_NEAR(pieces.piece(0).yaw, before + turn * 0.28f, 1e-4);
}

TEST_F(Board, HostilePathsAndSeatsWalkNobody) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(1, "position", 8)));
    // A path of one cell, an empty path, and a seat beyond the two players. Each is merged over a
    // valid move whose throw ends at 300 ms, so the frame at 500 ms falls into the time for
    // walking.
    for (const json& move : {json{{"seat", 1}, {"path", {8}}}, json{{"seat", 1}, {"path", json::array()}},
                             json{{"seat", 5}, {"path", {8, 9}}}}) {
        json view = ViewBuilder(2).player(1, "position", 8).move(2, 0, {}, 600, 300, 600).build();
        view["move"].update(move);
        ASSERT_TRUE(board.set_view(view)) << move;
        frame(500);
        EXPECT_EQ(board.characters().moving_seat(), -1);
        expect_near(board.characters().piece(1).node->position(), board.characters().route_position(1, 8));
    }
}

TEST_F(Board, ReactionsHoldsAndTheEventRing) {
    ASSERT_TRUE(board.set_view(ViewBuilder(3).player(2, "bankrupt", true)));
    frame(16);
    EXPECT_TRUE(board.react_to_event(1, "sad"));
    EXPECT_FALSE(board.react_to_event(1, "wave"));
    EXPECT_FALSE(board.react_to_event(7, "sad"));
    EXPECT_FALSE(board.characters().piece(2).node->visible());
    // Holding an actor brings a bankrupt, hidden piece back for a while. It is visible on the next
    // frame and hidden again by the time 2816 ms have passed.
    board.hold_event_actor(2);
    frame(16);
    EXPECT_TRUE(board.characters().piece(2).node->visible());
    EXPECT_EQ(board.characters().piece(2).figure->current_motion(), "wave");
    frame(1200);
    EXPECT_EQ(board.characters().piece(1).figure->current_motion(), "idle");
    frame(1600);
    EXPECT_FALSE(board.characters().piece(2).node->visible());

    board.mark_event_target(7, Rgba::hex("#000000"), 0.5f);
    EXPECT_TRUE(board.event_ring()->visible());
    expect_near(board.event_ring()->position(), board.event_anchor(7));
    EXPECT_NEAR(board.event_ring()->scale().x, 1.15f, 1e-5);
    // The given colour is black, yet red reads 0.4: the ring is lightened so that dark colours
    // still show.
    EXPECT_NEAR(node_tint(*board.event_ring()).r, 0.4f, 1e-5);
    const BoardPlotSpot* plot = board.layout()->plot_of(7);
    ASSERT_NE(plot, nullptr);
    // A property cell is anchored over its plot beside the route, a cell without a plot over its
    // own tile. Cell 99 does not exist and yields the zero vector.
    expect_near(board.event_anchor(7), plot->position + Vec3{0, 0.2f, 0});
    expect_near(board.event_anchor(0), tile(0) + Vec3{0, 0.2f, 0});
    expect_near(board.event_anchor(99), {});
    board.mark_event_target(99, Rgba::hex("#000000"), 0.5f);
    EXPECT_FALSE(board.event_ring()->visible());
    // Shown again so that clear_event_reactions has a ring to hide as well as a reaction to stop.
    board.mark_event_target(7, Rgba::hex("#000000"), 0.5f);
    EXPECT_TRUE(board.react_to_event(0, "celebrate"));
    board.clear_event_reactions();
    EXPECT_EQ(board.characters().piece(0).figure->current_motion(), "idle");
    EXPECT_FALSE(board.event_ring()->visible());
}

TEST_F(Board, WalkingSeatRefusesReactions) {
    // All 2100 ms remain, so seat 1 is still in the throw and has not taken a step. The move
    // already blocks its reactions.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(1, 1, {3, 4, 5}, 2100, 1800, 2100)));
    EXPECT_FALSE(board.react_to_event(1, "sad"));
    board.hold_event_actor(1);
    EXPECT_FALSE(board.characters().reacting(1));
}

TEST_F(Board, WinnersCelebrateAndTheFocusRingHides) {
    ASSERT_TRUE(board.set_view(ViewBuilder(3)));
    frame(16);
    EXPECT_TRUE(board.focus_ring()->visible());
    ASSERT_TRUE(board.set_view(ViewBuilder(3, "finished").set("winner", 0).set("winners", {0, 2})));
    EXPECT_EQ(board.characters().piece(0).figure->current_motion(), "celebrate");
    EXPECT_EQ(board.characters().piece(2).figure->current_motion(), "celebrate");
    EXPECT_NE(board.characters().piece(1).figure->current_motion(), "celebrate");
    EXPECT_FALSE(board.focus_ring()->visible());
    // Without a winners list the single winner field decides. The new match id gives fresh pieces,
    // so no celebration is left over from the view before.
    json only = ViewBuilder(3, "finished").set("winner", 1).set("matchId", "m9");
    only.erase("winners");
    ASSERT_TRUE(board.set_view(only));
    EXPECT_EQ(board.characters().piece(1).figure->current_motion(), "celebrate");
    EXPECT_NE(board.characters().piece(0).figure->current_motion(), "celebrate");
}

TEST_F(Board, ShieldRingShowsWhileTheShieldLasts) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(1, "shield", 2)));
    // Both pieces own a ring node; a shield count above zero makes it visible.
    EXPECT_TRUE(board.characters().piece(1).shield->visible());
    EXPECT_FALSE(board.characters().piece(0).shield->visible());
    EXPECT_EQ(board.characters().piece(1).shield->position(), (Vec3{0, 1, 0}));
}

TEST_F(Board, FocusOnAPropertyAndTheCloseUpHidesNeighbours) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(1, "position", 1)));
    ASSERT_TRUE(board.focus_property(2));
    EXPECT_FLOAT_EQ(board.orbit().zoom(), 0.45f);
    expect_near(board.orbit().target(), board.event_anchor(2));
    EXPECT_FALSE(board.focus_property(0));  // the start cell is no property
    board.reset_camera();
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(1, "position", 1).move(3, 0, {0, 1, 2}, 2100, 1800, 2100)));
    // begin_dice_shot names the thrower, and set_dice_shot then gives the progress, here the full
    // 1, and the spot looked at. Seat 1 on cell 1 stands next to that spot and would block the
    // view.
    board.begin_dice_shot(0);
    board.set_dice_shot(1, tile(0), 4.8f, 0);
    frame(16);
    EXPECT_TRUE(board.characters().piece(0).node->visible());
    EXPECT_FALSE(board.characters().piece(1).node->visible());  // near the thrower
    EXPECT_FALSE(board.characters().piece(0).tag->visible());
    board.end_dice_shot();
    frame(300);
    EXPECT_TRUE(board.characters().piece(1).node->visible());
    EXPECT_TRUE(board.characters().piece(0).tag->visible());
}

// The island model carries its facilities, and the bank's and piers' captions and route cards
// follow the view's rule set, back and forth during setup.
TEST_F(Board, TheFacilitiesFollowTheRuleSet) {
    ASSERT_NE(node("kuloo_island"), nullptr);
    ASSERT_NE(node("IslandFacilities"), nullptr);
    EXPECT_NE(node("ShopRouteCard"), nullptr);
    // The order makes the expected state flip at every step, so cards or captions left over from
    // the previous rule set fail the check.
    const struct {
        const char* ruleset;
        bool cards;
        const char* bank_line;
    } cases[] = {{"p1", false, "\n筹备中"}, {"all", true, "\n本金赎回"}, {"p3", false, "\n筹备中"}, {"p2", true, "\n本金赎回"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(board.set_view(ViewBuilder(2, "setup", c.ruleset)));
        for (const char* card : {"RouteCard12", "RouteCard14", "RouteCard26"})
            EXPECT_EQ(node(card) != nullptr, c.cards) << c.ruleset << " " << card;
        const std::string& text = node("bank")->find("PlannedLabel")->meta("text");
        EXPECT_TRUE(text.ends_with(c.bank_line)) << c.ruleset << ": " << text;
        EXPECT_NE(node("item_shop")->find("PlannedLabel")->meta("text").find("落格选购"), std::string::npos);
    }
    // The captions face the camera, and the dice close-up hides them.
    frame(16);
    SceneNode* caption = node("ferry_west")->find("CaptionText");
    // The caption's own z axis in world space must match the camera's backward axis, which means
    // the text lies parallel to the screen.
    const Vec3 normal = caption->global_transform().map_vector({0, 0, 1}).normalized();
    const Vec3 back = board.camera().rotation().rotate({0, 0, 1});
    EXPECT_GT(normal.dot(back), 0.999f);
    board.begin_dice_shot(0);
    board.set_dice_shot(1, tile(0), 4.8f, 0);
    frame(16);
    EXPECT_FALSE(node("ferry_west")->find("PlannedLabel")->visible());
}

TEST(BoardLanguage, FacilityCaptionsFollowALanguageSwitch) {
    I18nService i18n;
    I18nService::initialize("zh_CN");
    ManualClock time;
    FrameClock clock{time};
    IslandBoard board(clock);
    // No view has been set, so the captions exist from construction on and start with the planned
    // status.
    SceneNode* label = board.world().find("bank")->find("PlannedLabel");
    EXPECT_EQ(label->meta("text"), "金贝银行\n筹备中");
    I18n::set_locale("en");
    EXPECT_EQ(label->meta("text"), I18n::text("金贝银行") + I18n::text("\n筹备中"));
    // Guards against a missing translation, where the lookup could hand back the source text and
    // the check above would still pass.
    EXPECT_NE(label->meta("text"), "金贝银行\n筹备中");
    // The locale is shared by the whole process, so it is put back for the tests that follow.
    I18n::set_locale("zh_CN");
}

// The still map draws in one mesh a material; each landmark keeps a node of its own to fade.
TEST_F(Board, TheMapDrawsInFewCallsAndKeepsItsLandmarksApart) {
    SceneNode* map = node("kuloo_island");
    ASSERT_NE(map->mesh(), nullptr);
    int draws = 0, landmarks = 0;
    std::function<void(const SceneNode&)> visit = [&](const SceneNode& n) {
        // Facilities are left out with their whole subtree, since the limit of 24 covers just the
        // still map.
        if (n.name() == "IslandFacilities") return;
        if (n.mesh()) draws += int(n.mesh()->surfaces.size());
        landmarks += IslandSceneryOcclusion::is_landmark(n);
        for (const auto& c : n.children()) visit(*c);
    };
    visit(*map);
    EXPECT_EQ(landmarks, 5);
    EXPECT_LE(draws, 24);
}

// Following a piece into a landmark's shadow from the camera fades that landmark, walking out
// restores it, and the far overview fades nothing.
TEST_F(Board, LandmarksFadeOnlyWhileTheFollowedPieceIsBehindThem) {
    // Counts blended override materials on the landmarks and the windmill. Override slots may be
    // null. The tests below use the count just as zero or not zero.
    const auto faded = [&] {
        SceneNode* map = node("06_Landmarks");
        int n = 0;
        std::function<void(const SceneNode&)> visit = [&](const SceneNode& x) {
            for (MaterialRef m : x.material_overrides()) n += m && m->alpha_blend;
            for (const auto& c : x.children()) visit(*c);
        };
        visit(*map);
        visit(*node("Windmill"));
        return n;
    };
    // 120 frames of 16 ms give the camera and the fade 1.9 seconds to settle. A failed ASSERT in
    // here leaves the lambda, not the test.
    const auto stand_at = [&](int cell) {
        ASSERT_TRUE(board.set_view(ViewBuilder(2).player(0, "position", cell)));
        for (int i = 0; i < 120; ++i) frame(16);
    };
    std::vector<int> hidden, clear;
    board.set_follow(true);
    // Down to the lowest orbit, where a landmark can stand in front of a piece.
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // Qt move events name no button of their own; the held one is passed in buttons, and
        // without it the move would not count as a drag.
        QMouseEvent e(type, at, board.viewport()->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(board.viewport(), &e);
    };
    send(QEvent::MouseButtonPress, {600, 400}, Qt::LeftButton);
    for (int y = 390; y >= 100; y -= 10) send(QEvent::MouseMove, {600, double(y)}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {600, 100}, Qt::NoButton);
    ASSERT_NEAR(board.orbit().elevation(), IslandBoardCamera::MIN_ELEVATION, 1e-4);
    // Sorts the 40 cells by what the board does instead of naming cells, so the test survives a
    // change to the map as long as both groups have a member.
    for (int cell = 0; cell < 40; ++cell) {
        stand_at(cell);
        (faded() ? hidden : clear).push_back(cell);
    }
    ASSERT_FALSE(hidden.empty()) << "some cell lies behind a landmark";
    ASSERT_FALSE(clear.empty());
    stand_at(hidden[0]);
    EXPECT_GT(faded(), 0);
    stand_at(clear[0]);
    EXPECT_EQ(faded(), 0);
    stand_at(hidden[0]);
    board.set_follow(false);
    board.reset_camera();
    for (int i = 0; i < 120; ++i) frame(16);
    EXPECT_EQ(faded(), 0) << "overview";
}

// A map whose layout file is broken.
struct BrokenLayout final : PackagedIslandMap {
    json layout_record;
    json definition(const std::string& id) override {
        return id == "broken" ? json{{"layoutPath", "x"}} : PackagedIslandMap::definition(id);
    }
    std::optional<json> layout(const json& d) override {
        return read_string(d, "layoutPath") == "x" ? std::optional<json>(layout_record) : PackagedIslandMap::layout(d);
    }
    std::unique_ptr<SceneNode> load(const json&, const json&) override { return std::make_unique<SceneNode>("Map"); }
};

TEST(BoardMap, UnknownMapsAndBrokenLayoutsKeepThePreviousMap) {
    ManualClock time;
    FrameClock clock{time};
    auto owned = std::make_unique<BrokenLayout>();
    // The board takes ownership below, so this pointer is good only while the board lives.
    BrokenLayout* map = owned.get();
    IslandBoard board(clock, std::move(owned));
    ASSERT_TRUE(board.set_view(ViewBuilder(2)));
    // An array instead of an object, an empty route without plots, and a route that is a number.
    // The view must be checked before anything is stored: match id m5 must not replace m1.
    for (const json& layout : {json::array(), json{{"route", json::array()}}, json{{"route", 1}, {"plots", json::array()}}}) {
        map->layout_record = layout;
        json view = ViewBuilder(2).set("matchId", "m5");
        view["options"]["mapId"] = "broken";
        EXPECT_FALSE(board.set_view(view));
        view["options"]["mapId"] = "atlantis";
        EXPECT_FALSE(board.set_view(view));
        EXPECT_EQ(board.map_id(), "kuloo_island");
        EXPECT_EQ(read_string(board.view(), "matchId"), "m1");
    }
}

}  // namespace
}  // namespace jz
