/*
 * Drives an orbit camera with wheel, drag and pinch input and reads back its yaw, elevation and
 * zoom. place() then carries that state over to an OrthoRig, whose viewport is set beforehand
 * because the view height depends on its aspect.
 */
#include "IslandPreviewOrbit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace jz {
namespace {

TEST(IslandPreviewOrbit, ViewHeightWidensNarrowViewsAndFollowsTheZoom) {
    const struct {
        float aspect, zoom, height;
    } cases[] = {{1.0f, 1, 99.097f}, {1.5f, 1, 66.065f}, {16.0f / 9, 1, 66.065f}, {0.5f, 1, 198.19f}, {1.5f, 0.3f, 19.819f}};
    // Below an aspect of 1.5 the height grows to keep the width: 66.065 × 1.5 / 0.5 = 198.19.
    // Wider views keep 66.065, and zoom multiplies the result.
    for (const auto& c : cases)
        EXPECT_NEAR(IslandPreviewOrbit::view_height(c.aspect, c.zoom), c.height, 1e-2) << c.aspect << " " << c.zoom;
    OrthoRig rig;
    rig.set_viewport(800, 0);  // a collapsed window counts as one pixel high
    IslandPreviewOrbit().place(rig);
    EXPECT_NEAR(rig.view_height(), IslandPreviewOrbit::REFERENCE_HEIGHT, 1e-3);
    EXPECT_EQ(rig.far_plane(), 350);
}

TEST(IslandPreviewOrbit, WheelDragAndPinchStayWithinTheirLimitsAndRResets) {
    IslandPreviewOrbit orbit;
    orbit.wheel(true);
    EXPECT_NEAR(orbit.zoom(), 0.92f, 1e-6);
    orbit.wheel(false);
    EXPECT_NEAR(orbit.zoom(), 0.92f * 1.08f, 1e-6);
    for (int i = 0; i < 40; ++i) orbit.wheel(true);
    EXPECT_EQ(orbit.zoom(), IslandPreviewOrbit::MIN_ZOOM);
    for (int i = 0; i < 40; ++i) orbit.wheel(false);
    EXPECT_EQ(orbit.zoom(), IslandPreviewOrbit::MAX_ZOOM);
    orbit.magnify(0);  // a pinch factor of 0 counts as 0.01
    EXPECT_EQ(orbit.zoom(), IslandPreviewOrbit::MAX_ZOOM);
    orbit.magnify(2);
    // A pinch divides the zoom, so 2 halves the maximum to 0.9.
    EXPECT_NEAR(orbit.zoom(), 0.9f, 1e-6);

    orbit.drag(10, 20);
    // Each pixel turns the yaw by -0.006 and raises the elevation by 0.004.
    EXPECT_NEAR(orbit.yaw(), -0.06f, 1e-6);
    EXPECT_NEAR(orbit.elevation(), IslandPreviewOrbit::REFERENCE_ELEVATION + 0.08f, 1e-6);
    orbit.drag(0, 1000);
    EXPECT_EQ(orbit.elevation(), IslandPreviewOrbit::MAX_ELEVATION);
    orbit.drag(0, -1000);
    EXPECT_EQ(orbit.elevation(), IslandPreviewOrbit::MIN_ELEVATION);
    // A drag that is not a number must leave the yaw unchanged, or it would stay NaN.
    orbit.drag(NAN, 5);
    EXPECT_NEAR(orbit.yaw(), -0.06f, 1e-6);

    orbit.reset();
    EXPECT_EQ(orbit.yaw(), 0);
    EXPECT_EQ(orbit.zoom(), 1);
    EXPECT_NEAR(orbit.elevation(), 35 * M_PI / 180, 1e-6);
}

TEST(IslandPreviewOrbit, TheCameraCirclesTheOriginAtItsDistance) {
    OrthoRig rig;
    rig.set_viewport(1280, 720);
    IslandPreviewOrbit orbit;
    orbit.drag(-M_PI / 2 / 0.006, 0);  // yaw a quarter turn: the camera stands on the +x side
    orbit.place(rig);
    const Vec3 eye = rig.position();
    EXPECT_NEAR(eye.length(), 120, 1e-3);
    EXPECT_NEAR(eye.y, 120 * std::sin(IslandPreviewOrbit::REFERENCE_ELEVATION), 1e-3);
    EXPECT_NEAR(eye.x, 120 * std::cos(IslandPreviewOrbit::REFERENCE_ELEVATION), 1e-2);
    EXPECT_NEAR(eye.z, 0, 1e-2);
    // The camera looks at the origin, which therefore lands mid-viewport: 1280 / 2 and 720 / 2.
    const auto centre = rig.project({0, 0, 0});
    EXPECT_NEAR(centre[0], 640, 1e-2);
    EXPECT_NEAR(centre[1], 360, 1e-2);
}

}  // namespace
}  // namespace jz
