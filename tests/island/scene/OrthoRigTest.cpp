/*
 * Checks the orthographic camera's mapping between world and screen, its box tests, and picking of
 * scene nodes with a ray. The camera tests share board_rig(), whose view is 80 units high on 720
 * pixels, or 9 pixels a unit. The box tests are static and need no rig. ScenePicker is then tried
 * on a small tree where layer, visibility and rotation decide the result.
 */
#include "island/scene/OrthoRig.h"

#include <gtest/gtest.h>

#include "island/scene/ScenePicker.h"

namespace jz {
namespace {

OrthoRig board_rig() {
    OrthoRig rig;
    rig.set_viewport(1280, 720);
    rig.set_view_height(80);
    const float yaw = 0.4f, elevation = 0.6109f;
    // The sines and cosines form a unit vector, so the camera stands 120 units from the origin,
    // about 35° above the horizontal.
    rig.look_at(Vec3{std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation)} * 120,
                {0, 0, 0});
    return rig;
}

TEST(OrthoRig, ProjectsTheTargetToTheCentreAndTheViewEdgeToTheTop) {
    const OrthoRig rig = board_rig();
    const auto centre = rig.project({0, 0, 0});
    EXPECT_NEAR(centre[0], 640, 1e-3);
    EXPECT_NEAR(centre[1], 360, 1e-3);
    // Half the view height of 80 lies above the centre, so 40 units up is the top edge. Screen y
    // is 0 there and grows downwards.
    const auto top = rig.project(rig.up() * 40);
    EXPECT_NEAR(top[0], 640, 1e-3);
    EXPECT_NEAR(top[1], 0, 1e-3);
    // Ten units at 9 pixels each move the point 90 pixels to the right.
    const auto right = rig.project(rig.right() * 10);
    EXPECT_NEAR(right[0], 640 + 90, 1e-3);
    EXPECT_NEAR(rig.magnification(), 9, 1e-6);
    EXPECT_NEAR(OrthoRig::view_height_for(rig.magnification(), 720), 80, 1e-4);
}

TEST(OrthoRig, FlagsPointsBehindTheCamera) {
    const OrthoRig rig = board_rig();
    EXPECT_FALSE(rig.is_behind({0, 0, 0}));
    EXPECT_TRUE(rig.is_behind(rig.position() - rig.forward() * 5));
    EXPECT_TRUE(rig.is_behind(rig.position()));  // on the camera, before the near plane
}

TEST(OrthoRig, ScreenRayFollowsTheForwardAxisThroughTheTarget) {
    const OrthoRig rig = board_rig();
    const Ray ray = rig.screen_ray(640, 360);
    EXPECT_NEAR(ray.direction.dot(rig.forward()), 1, 1e-5);
    // The target lies on the ray.
    const Vec3 to_target = Vec3{} - ray.origin;
    EXPECT_NEAR((to_target - ray.direction * to_target.dot(ray.direction)).length(), 0, 1e-3);
    // A screen point off centre shifts the ray, not its direction, and projects back to itself.
    const Ray off = rig.screen_ray(100, 650);
    // The 50 is arbitrary: in an orthographic view, moving along the ray does not change the
    // screen point.
    const auto back = rig.project(off.origin + off.direction * 50);
    EXPECT_NEAR(back[0], 100, 1e-2);
    EXPECT_NEAR(back[1], 650, 1e-2);
}

// The edge case meets the box at the single point (0.5, 1, 0), so touching counts as a hit. On the
// diagonal miss x + y stays at 2.1 while the box reaches 2: the segment's x and y ranges both
// overlap the box, but not at the same time.
TEST(OrthoRig, SegmentAgainstBox) {
    const Box3 box = Box3::from({0, 0, 0}, {1, 1, 1});
    struct Case { const char* name; Vec3 a, b; bool hit; };
    const Case cases[] = {
        {"through", {-1, 0.5f, 0.5f}, {2, 0.5f, 0.5f}, true},
        {"inside", {0.2f, 0.2f, 0.2f}, {0.3f, 0.3f, 0.3f}, true},
        {"stops short", {-2, 0.5f, 0.5f}, {-0.1f, 0.5f, 0.5f}, false},
        {"passes above", {-1, 1.5f, 0.5f}, {2, 1.5f, 0.5f}, false},
        {"grazes an edge", {0.5f, 2, 1}, {0.5f, 0, -1}, true},
        {"diagonal miss", {-1, 3.1f, 0}, {3.1f, -1, 0.5f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(OrthoRig::segment_hits_box(c.a, c.b, box), c.hit) << c.name;
    // A default box holds nothing, so even a segment through the origin misses it.
    EXPECT_FALSE(OrthoRig::segment_hits_box({0, 0, 0}, {1, 1, 1}, Box3{}));
}

TEST(OrthoRig, RayAgainstBoxGivesTheEntryDistance) {
    const Box3 box = Box3::from({-1, -1, -1}, {1, 1, 1});
    EXPECT_NEAR(*OrthoRig::ray_hits_box({{0, 0, 10}, {0, 0, -1}}, box), 9, 1e-5);
    // A ray that starts inside enters at distance 0, not at the far wall.
    EXPECT_NEAR(*OrthoRig::ray_hits_box({{0, 0, 0}, {0, 0, -1}}, box), 0, 1e-5);
    EXPECT_FALSE(OrthoRig::ray_hits_box({{0, 0, 10}, {0, 0, 1}}, box));
    EXPECT_FALSE(OrthoRig::ray_hits_box({{3, 0, 10}, {0, 0, -1}}, box));
}

TEST(ScenePicker, PicksTheNearestBoxOnTheLayerAndSkipsHiddenOnes) {
    SceneNode root;
    auto add = [&](const char* name, Vec3 at, std::uint32_t layer) {
        SceneNode* n = root.add_child(name);
        n->set_position(at);
        n->set_collision(layer, Box3::from({-1, -1, -1}, {1, 1, 1}));
        return n;
    };
    // Added before the nearer box, so taking the first hit in tree order would fail.
    add("far", {0, 0, -10}, 1);
    SceneNode* near_node = add("near", {0, 0, -4}, 1);
    add("other layer", {0, 0, -2}, 2);
    SceneNode* turned = add("turned", {10, 0, -4}, 1);
    turned->set_rotation(Quat::from_euler_degrees(0, 45, 0));
    const Ray ray{{0, 0, 0}, {0, 0, -1}};
    // The near box spans z from -3 to -5, hence distance 3. The box on layer 2 is closer still but
    // must be passed over.
    ScenePick hit = ScenePicker::pick(root, ray, 1);
    EXPECT_EQ(hit.node, near_node);
    EXPECT_NEAR(hit.distance, 3, 1e-4);
    EXPECT_EQ(ScenePicker::pick(root, ray, 2).node->name(), "other layer");
    near_node->set_visible(false);
    EXPECT_EQ(ScenePicker::pick(root, ray, 1).node->name(), "far");
    // A box turned by 45° reaches √2 from its centre along x.
    EXPECT_EQ(ScenePicker::pick(root, {{11.3f, 0, 0}, {0, 0, -1}}, 1).node, turned);
    EXPECT_EQ(ScenePicker::pick(root, {{11.5f, 0, 0}, {0, 0, -1}}, 1).node, nullptr);
}

}  // namespace
}  // namespace jz
