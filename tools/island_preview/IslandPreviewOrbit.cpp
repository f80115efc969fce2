/*
 * Turns drag, wheel and pinch input into a yaw, an elevation and a zoom, which place() turns into
 * an orthographic camera looking at the origin.
 */
#include "IslandPreviewOrbit.h"

#include <algorithm>
#include <cmath>

namespace jz {

void IslandPreviewOrbit::drag(float dx, float dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    _yaw -= dx * 0.006f;
    _elevation = std::clamp(_elevation + dy * 0.004f, MIN_ELEVATION, MAX_ELEVATION);
}

void IslandPreviewOrbit::wheel(bool up) { _zoom = std::clamp(_zoom * (up ? 0.92f : 1.08f), MIN_ZOOM, MAX_ZOOM); }

void IslandPreviewOrbit::magnify(float factor) {
    if (!std::isfinite(factor)) return;
    // The 0.01 floor keeps a zero or negative factor from dividing by zero or flipping the zoom's
    // sign.
    _zoom = std::clamp(_zoom / std::max(factor, 0.01f), MIN_ZOOM, MAX_ZOOM);
}

void IslandPreviewOrbit::reset() { *this = IslandPreviewOrbit{}; }

float IslandPreviewOrbit::view_height(float aspect, float zoom) {
    // Below an aspect of 1.5 the height grows so the visible width holds: at 0.75 it doubles.
    return REFERENCE_HEIGHT * std::max(1.0f, 1.5f / aspect) * zoom;
}

void IslandPreviewOrbit::place(OrthoRig& rig) const {
    const float aspect = rig.viewport_width() / std::max(rig.viewport_height(), 1.0f);
    rig.set_view_height(view_height(aspect, _zoom));
    rig.set_clip(rig.near_plane(), FAR_PLANE);
    const Vec3 toward{std::sin(_yaw) * std::cos(_elevation), std::sin(_elevation), std::cos(_yaw) * std::cos(_elevation)};
    rig.look_at(toward * DISTANCE, {0, 0, 0});
}

}  // namespace jz
