/*
 * Checks the board camera, which combines the player's orbit, zoom and follow mode with a
 * temporary close shot of the dice, and the choice of points that should not be hidden from view.
 * IslandBoardCamera holds the state and place() writes the resulting pose into an OrthoRig for a
 * given time, so the tests change the state, place a rig and measure it. A dice shot is opened by
 * begin_dice_shot(), weighted by set_dice_shot(), and closed by end_dice_shot() or by the player's
 * own drag.
 */
#include "IslandBoardCamera.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "IslandOcclusionTargets.h"

namespace jz {
namespace {

OrthoRig rig_of(float w, float h) {
    OrthoRig rig;
    rig.set_viewport(w, h);
    return rig;
}

void expect_near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(IslandBoardCamera, ViewHeightAndPlacementFollowTheOrbit) {
    IslandBoardCamera cam;
    EXPECT_EQ(cam.yaw(), 0);
    EXPECT_NEAR(cam.elevation(), 0.6109f, 1e-6);
    EXPECT_EQ(cam.zoom(), 1);
    // 80 is the height for a wide view. The square view needs 80 * 1.6 = 128 so that the sides of
    // the board are not cut off, and follow mode comes in to 30.
    struct Case { float w, h; bool follow; float height; } cases[] = {
        {1280, 720, false, 80}, {1000, 1000, false, 128}, {1280, 720, true, 30}};
    for (const Case& c : cases) {
        cam.set_follow(c.follow, false, -1, 0);
        OrthoRig rig = rig_of(c.w, c.h);
        cam.place(rig, 0);
        EXPECT_NEAR(rig.view_height(), c.height, 1e-3) << c.w << "x" << c.h;
        EXPECT_EQ(rig.far_plane(), 350);
    }
    cam.reset(0);
    cam.orbit(-100, 0, 0);  // yaw 0.5
    OrthoRig rig = rig_of(1280, 720);
    cam.place(rig, 0);
    // The eye sits 120 from the target, here the origin. Yaw turns it from the z axis towards x
    // and elevation lifts it, so at yaw 0 it would stand over the positive z side.
    const float y = 0.5f, e = cam.elevation();
    expect_near(rig.position(), Vec3{std::sin(y) * std::cos(e), std::sin(e), std::cos(y) * std::cos(e)} * 120);
    expect_near(rig.forward(), -rig.position().normalized());
}

TEST(IslandBoardCamera, ZoomAndElevationStayInRangeAndBadFactorsChangeNothing) {
    IslandBoardCamera cam;
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(cam.apply_zoom(bad, 0));
        EXPECT_EQ(cam.zoom(), 1);
    }
    // The factor divides the zoom, so 2 gives 1 / 2 = 0.5 and a smaller zoom value is a closer
    // view. The repeated calls below push far past both ends to reach the limits 0.3 and 1.8.
    EXPECT_TRUE(cam.apply_zoom(2, 0));
    EXPECT_FLOAT_EQ(cam.zoom(), 0.5f);
    for (int i = 0; i < 20; ++i) cam.apply_zoom(3, 0);
    EXPECT_FLOAT_EQ(cam.zoom(), 0.3f);
    for (int i = 0; i < 20; ++i) cam.apply_zoom(0.2f, 0);
    EXPECT_FLOAT_EQ(cam.zoom(), 1.8f);

    EXPECT_FALSE(cam.orbit(std::nanf(""), 1, 0));
    // A drag turns yaw by -0.005 per pixel and elevation by 0.003, so (10, 20) gives -0.05 and
    // +0.06. Yaw starting from exactly 0 also shows that the rejected NaN left nothing behind.
    cam.orbit(10, 20, 0);
    EXPECT_NEAR(cam.yaw(), -0.05f, 1e-6);
    EXPECT_NEAR(cam.elevation(), 0.6109f + 0.06f, 1e-5);
    cam.orbit(0, 10000, 0);
    EXPECT_FLOAT_EQ(cam.elevation(), 1.3f);
    cam.orbit(0, -10000, 0);
    EXPECT_FLOAT_EQ(cam.elevation(), 0.38f);
}

TEST(IslandBoardCamera, DiceShotBlendsInAndGlidesBackWhenInterrupted) {
    IslandBoardCamera cam;
    OrthoRig rig = rig_of(1280, 720);
    cam.place(rig, 0);
    const Vec3 p{3, 4, 5};
    cam.begin_dice_shot(1);
    // At weight 1 the shot alone decides the pose: 12 away from p, elevation 0.44, yaw 1.0 and a
    // view 4.8 high.
    cam.set_dice_shot(1, p, 4.8f, 1.0f, -1);
    cam.place(rig, 1000);
    EXPECT_NEAR((rig.position() - p).length(), 12, 1e-3);
    const Vec3 d = (rig.position() - p).normalized();
    EXPECT_NEAR(std::asin(d.y), 0.44f, 1e-4);
    EXPECT_NEAR(std::atan2(d.x, d.z), 1.0f, 1e-4);
    EXPECT_NEAR(rig.view_height(), 4.8f, 1e-4);
    OrthoRig tall = rig_of(500, 1000);
    cam.place(tall, 1000);
    // At an aspect of 0.5 the height grows by 1.6 / 0.5 = 3.2, the same widening for narrow views
    // as on the board.
    EXPECT_NEAR(tall.view_height(), 4.8f * 3.2f, 1e-3);
    // The tall rig was placed last, so the wide one is placed again to make its pose the latest
    // before the drag.
    cam.place(rig, 1000);

    const Vec3 shot_eye = rig.position();
    cam.orbit(10, 0, 1000);  // the player's drag
    EXPECT_TRUE(cam.shot_interrupted());
    OrthoRig orbit = rig_of(1280, 720);
    // A camera that never had a shot, given the same drag, supplies the pose where the glide must
    // end.
    IslandBoardCamera plain;
    plain.orbit(10, 0, 0);
    plain.place(orbit, 0);
    cam.place(rig, 1000);
    expect_near(rig.position(), shot_eye);
    EXPECT_NEAR(cam.shot_visibility(1000), 1, 1e-6);
    // The glide takes 280, so 140 after the drag the eye is midway between both poses and the
    // height is (4.8 + 80) / 2 = 42.4.
    cam.place(rig, 1140);
    expect_near(rig.position(), (shot_eye + orbit.position()) * 0.5f, 1e-2);
    EXPECT_NEAR(rig.view_height(), (4.8f + 80) / 2, 1e-3);
    EXPECT_NEAR(cam.shot_visibility(1140), 0.5f, 1e-5);
    // Later weights keep the player's orbit.
    cam.set_dice_shot(1, p, 4.8f, 1.0f, -1);
    cam.place(rig, 1280);
    expect_near(rig.position(), orbit.position());
    EXPECT_NEAR(rig.view_height(), 80, 1e-3);
    // An interrupted shot ignores further weights until a new begin_dice_shot(), which lets the
    // same weight take hold again.
    cam.begin_dice_shot(1);
    cam.set_dice_shot(1, p, 4.8f, 1.0f, -1);
    cam.place(rig, 2000);
    EXPECT_NEAR((rig.position() - p).length(), 12, 1e-3);
    // Ending glides back too.
    cam.end_dice_shot(2000);
    cam.place(rig, 2140);
    EXPECT_NEAR(rig.view_height(), (4.8f + 80) / 2, 1e-3);
    cam.place(rig, 2280);
    expect_near(rig.position(), orbit.position());
}

TEST(IslandBoardCamera, FollowingOnesOwnPieceKeepsOtherThrowsOut) {
    IslandBoardCamera cam;
    cam.set_follow(true, true, 2, 0);
    EXPECT_TRUE(cam.follow_self());
    cam.begin_dice_shot(0);
    // The last argument is the viewer's own seat. While following their own piece, the throw of
    // seat 0 gets no weight for seat 2, but seat 2's own throw does.
    cam.set_dice_shot(0.8f, {}, 4.8f, 0, 2);
    EXPECT_EQ(cam.shot_weight(), 0);
    cam.begin_dice_shot(2);
    cam.set_dice_shot(0.8f, {}, 4.8f, 0, 2);
    EXPECT_FLOAT_EQ(cam.shot_weight(), 0.8f);
    // Without an own seat "follow self" falls back to following the current seat.
    cam.set_follow(true, true, -1, 0);
    EXPECT_TRUE(cam.following());
    EXPECT_FALSE(cam.follow_self());
}

TEST(IslandBoardCamera, ModesAndTargetEasing) {
    IslandBoardCamera cam;
    cam.focus(7, {1, 2, 3}, 0);
    EXPECT_EQ(cam.focused_property(), 7);
    EXPECT_FLOAT_EQ(cam.zoom(), 0.45f);
    expect_near(cam.target(), {1, 2, 3});
    cam.orbit(40, 40, 0);
    cam.reset(0);
    EXPECT_EQ(cam.yaw(), 0);
    EXPECT_NEAR(cam.elevation(), 0.6109f, 1e-6);
    EXPECT_EQ(cam.zoom(), 1);
    EXPECT_EQ(cam.focused_property(), -1);
    // The reset restored the angles and zoom but left the target at the focused point, which is
    // where this easing starts. After 0.1 a share of exp(-0.5), about 0.61, of the distance
    // remains.
    cam.ease_target({}, 0.1f);
    expect_near(cam.target(), Vec3{1, 2, 3} * std::exp(-0.5f));
}

TEST(IslandOcclusionTargets, WatchedPieceAndLinkedPlotWidthOnlyForACloseCamera) {
    OrthoRig rig = rig_of(1280, 720);
    rig.look_at({0, 50, 50}, {0, 0, 0});
    rig.set_view_height(30);
    OcclusionInputs in{true, true, Vec3{1, 0, 1}, Vec3{5, 0, 0}, 0};
    auto targets = IslandOcclusionTargets::choose(rig, in);
    // One point is the watched piece and three span the linked plot, 1.3 to either side of its
    // centre. They are raised by 1.5, so the piece at (1, 0, 1) gives (1, 1.5, 1).
    ASSERT_EQ(targets.size(), 4u);
    expect_near(targets[0], {1, 1.5f, 1});
    expect_near(targets[1], {5 - 1.3f, 1.5f, 0});
    expect_near(targets[3], {5 + 1.3f, 1.5f, 0});
    // Even a light dice shot of 0.12 reduces the list to a single point, and a view height of 50
    // empties it.
    in.shot_weight = 0.12f;
    EXPECT_EQ(IslandOcclusionTargets::choose(rig, in).size(), 1u);
    in.shot_weight = 0;
    rig.set_view_height(50);
    EXPECT_TRUE(IslandOcclusionTargets::choose(rig, in).empty());
    rig.set_view_height(30);
    // Clears one flag at a time on a copy, so each is shown to empty the list by itself.
    for (auto off : {&OcclusionInputs::has_view, &OcclusionInputs::has_pieces}) {
        OcclusionInputs copy = in;
        copy.*off = false;
        EXPECT_TRUE(IslandOcclusionTargets::choose(rig, copy).empty());
    }
}

}  // namespace
}  // namespace jz
