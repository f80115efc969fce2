/*
 * Checks what the board puts on and around plots as match views arrive: buildings, owner frames,
 * flags, roadblocks, target rings, activity rings, links and badges. Much of it depends on the
 * difference between two views, so tests often set one view as a baseline and a second one as the
 * change. A new match id starts a new baseline. Frames of the manual clock then run out the timed
 * parts, such as construction effects and picked links.
 */
#include <QApplication>
#include <cmath>
#include <gtest/gtest.h>

#include "ViewBuilder.h"
#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "IslandBoard.h"

namespace jz {
namespace {

using island_test::ViewBuilder;

struct Dressing : ::testing::Test {
    ManualClock time;
    FrameClock clock{time};
    IslandBoard board{clock};
    void SetUp() override { board.resize(1280, 720); }
    SceneNode* node(const std::string& name) { return board.world().find(name); }
    const BoardTile& tile(int cell) { return board.layout()->tiles()[size_t(cell)]; }
    // Returns null for a cell without an entry. The pointer leads into the board's own list, so
    // look it up again after a new view instead of keeping it.
    const PropertyEntry* entry(int cell) {
        for (const PropertyEntry& e : board.property_nodes())
            if (e.route_index == cell) return &e;
        return nullptr;
    }
    void frame(int ms) {
        time.advance(ms);
        clock.frame();
    }
    static json buy_event(int id, int cell, int age = 100) {
        return {{"id", id}, {"type", "buy"}, {"routeIndex", cell}, {"ageMs", age}};
    }
};

void expect_near(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(Dressing, OwnedPlotsGetTheirBuildingAndUnownedOnesLoseIt) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(7, 1, 1)));
    SceneNode* plot = node("Property_07");
    ASSERT_NE(plot, nullptr);
    const BoardPlotSpot& spot = board.layout()->plots()[3];
    expect_near(plot->position(), spot.position + Vec3{0, 0.025f, 0});
    // Compares a rotated axis rather than the quaternions, because q and -q are the same rotation.
    expect_near(plot->rotation().rotate({1, 0, 0}), Quat::from_axis_angle({0, 1, 0}, spot.rotation_y).rotate({1, 0, 0}));
    SceneNode* building = plot->find("Building");
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->position(), (Vec3{0, 0.1f, 0}));
    ASSERT_NE(building->mesh(), nullptr);  // the packaged resort model, baked
    EXPECT_GT(building->mesh()->surfaces.size(), 1u);
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(7, 1, 0)));
    EXPECT_EQ(node("Property_07"), nullptr);
    EXPECT_NE(node("TileOwner_07"), nullptr);  // still owned: the frame stays
    // Level 4 on cell 8 and an unknown group on cell 10 both have no building to show. Ownership
    // does not depend on that, so the frames must still appear.
    json odd = ViewBuilder(2).own(8, 0, 4).own(10, 0, 1);
    odd["board"][10]["group"] = "moon_base";
    ASSERT_TRUE(board.set_view(odd));
    EXPECT_EQ(node("Property_08"), nullptr);
    EXPECT_EQ(node("Property_10"), nullptr);
    EXPECT_NE(node("TileOwner_08"), nullptr);
    EXPECT_NE(node("TileOwner_10"), nullptr);
}

TEST_F(Dressing, FlagsAreClaimedOnlyForAPlotBoughtSinceTheLastViewOfTheMatch) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(2, 0, 1)));  // mid-match arrival
    EXPECT_FALSE(entry(2)->marker->claiming());
    // Cell 3 is new compared with the view before, so its flag is claimed. Cell 2 was owned on
    // arrival and counted as old.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(2, 0, 1).own(3, 1, 1)));
    EXPECT_TRUE(entry(3)->marker->claiming());
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "m2").own(5, 1, 1)));
    EXPECT_FALSE(entry(5)->marker->claiming());
    EXPECT_EQ(entry(2), nullptr);
    board.reduced_motion = true;
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "m2").own(5, 1, 1).own(7, 0, 1)));
    EXPECT_FALSE(entry(7)->marker->claiming());
}

TEST_F(Dressing, ConstructionPlaysOnlyForAFreshRise) {
    // An effect needs an event of a building type for this cell, with an id above the last
    // sequence seen, here 3, and an age of at most 1800 ms. So 1800 plays and 1801 does not. The
    // coupon names its cell in target instead of routeIndex.
    struct Case { const char* name; json event; bool effect; } cases[] = {
        {"buy", buy_event(5, 7), true},
        {"upgrade", {{"id", 5}, {"type", "upgrade"}, {"routeIndex", 7}, {"ageMs", 1800}}, true},
        {"coupon", {{"id", 5}, {"type", "item_used"}, {"itemType", "build_coupon"}, {"target", 7}, {"ageMs", 0}}, true},
        {"too old", buy_event(5, 7, 1801), false},
        {"already counted", buy_event(3, 7), false},
        {"another cell", buy_event(5, 8), false},
        {"rent", {{"id", 5}, {"type", "rent"}, {"routeIndex", 7}, {"ageMs", 0}}, false},
    };
    for (const Case& c : cases) {
        // Each case uses its name as match id, so its first view is a clean baseline at level 1
        // and the second one raises it to 2.
        ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", c.name).set("eventSequence", 3).own(7, 0, 1)));
        ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", c.name).set("eventSequence", 5).own(7, 0, 2).event(c.event)));
        EXPECT_EQ(entry(7)->effect != nullptr, c.effect) << c.name;
        EXPECT_EQ(node("ConstructionEffect") != nullptr, c.effect) << c.name;
        // Without an effect the old building is gone at once.
        if (!c.effect) EXPECT_EQ(node("Property_07")->children().size(), node("Property_07")->find("PropertyMarker") ? 2u : 1u) << c.name;
    }
    // A drop swaps at once; another change ends a running effect.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 5).own(7, 0, 2)));
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 6).own(7, 0, 3).event(buy_event(6, 7))));
    ASSERT_NE(entry(7)->effect, nullptr);
    // The event is fresh and fits the cell, but the level falls from 3 to 1. The drop wins, and
    // the effect still running from the view before ends.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 7).own(7, 0, 1).event(buy_event(7, 7))));
    EXPECT_EQ(entry(7)->effect, nullptr);
    EXPECT_EQ(node("ConstructionEffect"), nullptr);
    // After a lost connection the next view is a new baseline, and running effects finish.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 8).own(7, 0, 2).event(buy_event(8, 7))));
    ASSERT_NE(entry(7)->effect, nullptr);
    board.suspend_construction();
    EXPECT_EQ(entry(7)->effect, nullptr);
    // Level 2 to 3 with a fresh event would play an effect, had suspend_construction not dropped
    // the baseline.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 9).own(7, 0, 3).event(buy_event(9, 7))));
    EXPECT_EQ(entry(7)->effect, nullptr);
    // Reduced motion plays none.
    board.reduced_motion = true;
    // Lowers the level first, so that the next view is a real rise and reduced motion is the one
    // thing holding the effect back.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 10).own(7, 0, 1).event(buy_event(10, 7))));
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("matchId", "d").set("eventSequence", 11).own(7, 0, 2).event(buy_event(11, 7))));
    EXPECT_EQ(entry(7)->effect, nullptr);
}

TEST_F(Dressing, TileFramesFollowTheOwner) {
    ASSERT_TRUE(board.set_view(ViewBuilder(3).own(7, 2, 1)));
    SceneNode* frame = node("TileOwner_07");
    ASSERT_NE(frame, nullptr);
    expect_near(frame->position(), tile(7).position + Vec3{0, 0.05f, 0});
    const float w = tile(7).width, d = tile(7).depth;
    ASSERT_EQ(frame->instances().size(), 4u);
    // The frame is four instanced bars, 0.24 wide. The first is longer than the tile by one bar
    // width and so fills the corners, while the third is exactly as long as the tile is deep.
    EXPECT_EQ(frame->instances()[0].scale, (Vec3{w + 0.24f, 0.08f, 0.24f}));
    EXPECT_EQ(frame->instances()[1].position, (Vec3{0, 0, d / 2}));
    EXPECT_EQ(frame->instances()[2].scale, (Vec3{0.24f, 0.08f, d}));
    EXPECT_EQ(frame->instances()[3].position, (Vec3{w / 2, 0, 0}));
    EXPECT_EQ(frame->instances()[0].color, Rgba::hex("#76d7aa"));
    EXPECT_TRUE(frame->surface_material(0)->unshaded);
    ASSERT_TRUE(board.set_view(ViewBuilder(3).own(7, 2, 2)));
    // A change of level keeps the node. After a change of owner it is looked up by name again,
    // since nothing here promises that the old pointer still holds.
    EXPECT_EQ(node("TileOwner_07"), frame);
    ASSERT_TRUE(board.set_view(ViewBuilder(3).own(7, 1, 2)));
    EXPECT_NE(node("TileOwner_07"), nullptr);
    EXPECT_EQ(node("TileOwner_07")->instances()[0].color, Rgba::hex("#58b5ff"));
    ASSERT_TRUE(board.set_view(ViewBuilder(3).own(7, 5, 2)));  // a seat beyond the players
    EXPECT_EQ(node("TileOwner_07"), nullptr);
}

TEST_F(Dressing, RoadblocksKeepTheirOwnersRing) {
    // Owner 9 is out of range and takes the last ring colour, that of index 5, instead of reading
    // past the end.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("roadblocks", {{{"index", 12}, {"owner", 9}}, {{"index", 4}, {"owner", 1}}})));
    SceneNode* block = node("Roadblock_12");
    ASSERT_NE(block, nullptr);
    expect_near(block->position(), tile(12).position + Vec3{0, 0.1f, 0});
    SceneNode* ring = block->find("RoadblockRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->position(), (Vec3{0, 0.03f, 0}));
    EXPECT_EQ(ring->surface_material(0)->color, Rgba::hex("#4fe2dd"));  // 9 clamps to 5
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("roadblocks", {{{"index", 12}, {"owner", 0}}})));
    // Blocks are matched by cell: 12 keeps its node even though its owner changed, and 4 goes
    // because the new list lacks it.
    EXPECT_EQ(node("Roadblock_12"), block);
    EXPECT_EQ(node("Roadblock_4"), nullptr);
}

TEST_F(Dressing, ItemTargetRingsOnlyForRouteCells) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2)));
    // Just the 3 is an integer on the route. Text, a fraction, an index past the end and a
    // negative one are skipped without disturbing it.
    board.show_item_targets(json::array({3, "x", 2.5, 99, -1}));
    SceneNode* targets = board.dressing().item_targets();
    ASSERT_EQ(targets->children().size(), 1u);
    expect_near(targets->children()[0]->position(), board.event_anchor(3));
    EXPECT_EQ(targets->children()[0]->surface_material(0)->color, Rgba::hex("#fff09b"));
    board.show_item_targets(json::array());
    EXPECT_TRUE(targets->children().empty());
}

TEST_F(Dressing, TourismRingsTheGroupUntilTheMatchEnds) {
    const json tourism{{"type", "tourism"}, {"group", "forest_house"}};
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("activeEvent", tourism)));
    SceneNode* layer = board.dressing().activity_layer();
    ASSERT_EQ(layer->children().size(), 3u);
    expect_near(layer->children()[0]->position(), board.layout()->plots()[6].position + Vec3{0, 0.22f, 0});
    // Buying a plot while the event runs must not replace the layer node.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("activeEvent", tourism).own(2, 0, 1)));
    EXPECT_EQ(board.dressing().activity_layer(), layer);
    board.begin_dice_shot(0);
    // The activity rings are already hidden at progress 0.12, where owner badges are still shown.
    board.set_dice_shot(0.12f, {}, 4.8f, 0);
    EXPECT_FALSE(board.dressing().activity_layer()->visible());
    board.end_dice_shot();
    ASSERT_TRUE(board.set_view(ViewBuilder(2, "finished").set("activeEvent", tourism)));
    EXPECT_TRUE(board.dressing().activity_layer()->children().empty());
}

TEST_F(Dressing, TheLinkFollowsFocusPickAndTurnAndPulses) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(0, "position", 7)));
    // The key reads match id, linked cell, owner seat, with -1 for none. The cell comes from the
    // piece whose turn it is.
    EXPECT_EQ(board.dressing().link_key(), "m1:7:-1");
    const Vec3 from = tile(7).position + Vec3{0, 0.3f, 0}, to = board.layout()->plots()[3].position + Vec3{0, 0.3f, 0};
    // The way is cut into n parts of about 0.9, at least 3, with a dot at each inner cut. A length
    // of 4 gives n = 4 and three dots, at 0.25, 0.5 and 0.75; the two ends stay free.
    const int n = std::max(3, int((to - from).length() / 0.9f));
    SceneNode* dots = board.dressing().link_dots();
    ASSERT_EQ(int(dots->instances().size()), n - 1);
    expect_near(dots->instances()[0].position, from + (to - from) * (1.0f / float(n)));
    expect_near(board.dressing().link_ring()->position(), to - Vec3{0, 0.2f, 0});
    EXPECT_EQ(board.dressing().link_ring()->surface_material(0)->color, Rgba::hex("#fff09b"));
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(0, "position", 7).own(7, 1, 1)));
    EXPECT_EQ(board.dressing().link_key(), "m1:7:1");
    EXPECT_EQ(board.dressing().link_ring()->surface_material(0)->color, Rgba::hex("#58b5ff"));

    // While a piece walks only a pick or a focus shows a link; the pick lasts 5 s.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).move(1, 0, {7, 8, 9}, 2100, 1800, 2100)));
    EXPECT_EQ(board.dressing().link_key(), "m1:-1:-1");
    board.link_property(13);
    frame(16);
    EXPECT_EQ(board.dressing().link_key(), "m1:13:-1");
    // With the 16 ms before, 5016 ms have passed since the pick, just over its lifetime.
    frame(5000);
    EXPECT_EQ(board.dressing().link_key(), "m1:-1:-1");
    ASSERT_TRUE(board.focus_property(20));
    frame(16);
    EXPECT_EQ(board.dressing().link_key(), "m1:20:-1");
    // The end of the match clears the link even though the focus on cell 20 was set just before.
    ASSERT_TRUE(board.set_view(ViewBuilder(2, "finished")));
    EXPECT_EQ(board.dressing().link_key(), "m1:-1:-1");
}

TEST_F(Dressing, LinkDotsPulseFromTheTileToThePlot) {
    // A link of four dots has phases 0.25, 0.5 and 0.75.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).player(0, "position", 7)));
    const SceneNode* dots = board.dressing().link_dots();
    const int n = int(dots->instances().size()) + 1;
    // The link needs n of at least 4. Below that, quarter is 0 and the index quarter - 1 would
    // wrap around.
    const int quarter = n / 4;  // the dot whose phase is nearest 0.25
    const float phase = float(quarter) / float(n);
    auto scale_at = [&](double t_ms) {
        board.dressing().update_link(board.view(), *board.layout(), -1, std::int64_t(t_ms));
        return dots->instances()[size_t(quarter - 1)].scale.x;
    };
    // A dot is largest a quarter of the 700 ms cycle after its phase and back at 0.7 after half.
    // Phase 0.25 peaks at 350 ms and phase 0.75 at 700, so the swelling travels towards the plot.
    // The times are cut to whole milliseconds, hence the wide tolerance.
    EXPECT_NEAR(scale_at(700 * (phase + 0.25)), 1.2f, 1e-2);
    EXPECT_NEAR(scale_at(700 * (phase + 0.5)), 0.7f, 1e-2);
}

TEST_F(Dressing, BadgesHideDuringACloseUpAndWhileBuilding) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("eventSequence", 1).own(7, 0, 1)));
    frame(16);
    const OwnerBadge& badge = entry(7)->marker->badge();
    EXPECT_TRUE(badge.visible());
    ASSERT_EQ(board.owner_badges().size(), 1u);
    EXPECT_EQ(board.owner_badges()[0].route_index, 7);
    board.begin_dice_shot(0);
    board.set_dice_shot(0.12f, tile(7).position, 4.8f, 0);
    EXPECT_TRUE(badge.visible());  // exactly 0.12 still shows badges
    board.set_dice_shot(0.13f, tile(7).position, 4.8f, 0);
    EXPECT_FALSE(badge.visible());
    EXPECT_FALSE(board.owner_badges()[0].visible);
    // Progress 0 lifts the close-up, so that the hidden badge below can be put down to the
    // construction alone.
    board.set_dice_shot(0, tile(7).position, 4.8f, 0);
    ASSERT_TRUE(board.set_view(ViewBuilder(2).set("eventSequence", 2).own(7, 0, 2).event(buy_event(2, 7))));
    frame(16);
    EXPECT_FALSE(entry(7)->marker->badge().visible());
    // 1600 ms are enough for the effect to finish, after which the entry drops it and the badge
    // returns.
    for (int i = 0; i < 100; ++i) frame(16);
    EXPECT_EQ(entry(7)->effect, nullptr);
    EXPECT_TRUE(entry(7)->marker->badge().visible());
}

TEST_F(Dressing, PropertyNodesKeepTheOrderTheyWereMadeIn) {
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(20, 0, 1)));
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(20, 0, 1).own(3, 1, 1)));
    // Cell 20 rises a level here and must keep its first place; the new cell 11 goes to the end
    // instead of being sorted in by number.
    ASSERT_TRUE(board.set_view(ViewBuilder(2).own(20, 0, 2).own(3, 1, 1).own(11, 0, 1)));
    std::vector<int> order;
    for (const PropertyEntry& e : board.property_nodes()) order.push_back(e.route_index);
    EXPECT_EQ(order, (std::vector<int>{20, 3, 11}));
}

}  // namespace
}  // namespace jz
