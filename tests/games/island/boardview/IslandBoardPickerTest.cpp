/*
 * Checks how a screen point is turned into a pick: a facility's collision box comes first, then a
 * visible badge, then the nearest plot within reach. The scene looks straight down at a scale of
 * 10 px per unit, so distances between plots convert to pixels by eye. Each call gets its rig,
 * scene root, badges and plots as arguments.
 */
#include "IslandBoardPicker.h"

#include <gtest/gtest.h>

namespace jz {
namespace {

struct PickScene : ::testing::Test {
    OrthoRig rig;
    SceneNode root;
    void SetUp() override {
        rig.set_viewport(1280, 720);
        rig.look_at({0, 100, 0.001f}, {0, 0, 0});  // straight down: x right, z down the screen
        rig.set_view_height(72);                    // 10 px per unit
    }
    std::array<float, 2> at(Vec3 p) const { return rig.project(p); }
};

TEST_F(PickScene, FacilityBeatsBadgeBeatsNearestPlot) {
    SceneNode* hall = root.add_child("Hall");
    hall->set_collision(IslandBoardPicker::FACILITY_LAYER, Box3::from({-1, 0, -1}, {1, 2, 1}));
    IslandBoardPicker::tag_facility(*hall, 12);
    const auto c = at({0, 0, 0});
    // All three badges cover the same square around the point. Badge 5 is marked not visible and
    // is passed over, and 6 beats 7 by being listed first.
    std::vector<BoardBadge> badges{{5, false, c[0] - 20, c[1] - 20, 40, 40}, {6, true, c[0] - 20, c[1] - 20, 40, 40},
                                   {7, true, c[0] - 20, c[1] - 20, 40, 40}};
    std::vector<BoardPlot> plots{{9, {0, 0, 0}}};
    EXPECT_EQ(IslandBoardPicker::pick(rig, &root, badges, plots, c[0], c[1]), (BoardPick{BoardPick::FACILITY, 12}));
    hall->set_collision(1, hall->collision_box());  // another layer
    EXPECT_EQ(IslandBoardPicker::pick(rig, &root, badges, plots, c[0], c[1]), (BoardPick{BoardPick::PLOT, 6}));
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, plots, c[0], c[1]), (BoardPick{BoardPick::PLOT, 9}));
}

TEST_F(PickScene, NearestPlotWithinReachFirstListedOnATie) {
    // Seen from the origin, plots 3 and 4 are both 20 px away and plot 8 is 30 px away, so list
    // order decides between the first two.
    std::vector<BoardPlot> plots{{3, {-2, 0, 0}}, {4, {2, 0, 0}}, {8, {0, 0, 3}}};
    const auto mid = at({0, 0, 0});
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, plots, mid[0], mid[1]).route_index, 3);
    const auto near4 = at({1.5f, 0, 0});
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, plots, near4[0], near4[1]).route_index, 4);
    const auto p = at({2, 0, 0});
    // The reach ends just short of 38 px: 37.9 still hits plot 4, while exactly 38 finds nothing.
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, plots, p[0] + 37.9f, p[1]).route_index, 4);
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, {plots[1]}, p[0] + 38, p[1]).kind, BoardPick::NONE);
    // A plot behind the camera is skipped.
    std::vector<BoardPlot> behind{{1, {0, 150, 0}}};
    // The plot at height 150 is above the camera at 100 yet lines up with the middle of the
    // screen, so distance in pixels alone would have accepted it.
    EXPECT_EQ(IslandBoardPicker::pick(rig, nullptr, {}, behind, mid[0], mid[1]).kind, BoardPick::NONE);
}

}  // namespace
}  // namespace jz
