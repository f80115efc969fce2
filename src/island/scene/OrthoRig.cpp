/*
 * Converts between world space and pixels for a parallel-projection camera. The setters store
 * placement, viewport and clip values, and the projection methods derive their axes and scale from
 * these at call time, so the setters may run in any order. The two box tests use no camera state
 * and share `slab`, differing in the parameter range they pass.
 */
#include "island/scene/OrthoRig.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace jz {
namespace {

// The parameter range [t0, t1] of p + t·d inside the box, or nothing.
std::optional<std::pair<float, float>> slab(Vec3 p, Vec3 d, const Box3& box, float t0, float t1) {
    if (box.empty()) return std::nullopt;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = p[axis], dir = d[axis], lo = box.min[axis], hi = box.max[axis];
        // Dividing by a near-zero component is avoided: on such an axis the line must already run
        // between the two planes.
        if (std::abs(dir) < 1e-12f) {
            if (o < lo || o > hi) return std::nullopt;
            continue;
        }
        // A negative direction gives the crossings in reverse: o = 0, dir = -1 and planes -3 and
        // -2 give 3 and 2, swapped to 2 and 3.
        float a = (lo - o) / dir, b = (hi - o) / dir;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return std::nullopt;
    }
    return std::make_pair(t0, t1);
}

}  // namespace

void OrthoRig::look_at(Vec3 eye, Vec3 target, Vec3 up) {
    _eye = eye;
    _rotation = Quat::looking(target - eye, up);
}

void OrthoRig::set_placement(Vec3 eye, Quat rotation) {
    _eye = eye;
    _rotation = rotation.normalized();
}

void OrthoRig::set_viewport(float width_px, float height_px) {
    _width = std::max(width_px, 1.0f);
    _height = std::max(height_px, 1.0f);
}

void OrthoRig::set_clip(float near_plane, float far_plane) {
    _near = near_plane;
    _far = far_plane;
}

float OrthoRig::magnification() const { return _height / std::max(_view_height, 1e-6f); }

float OrthoRig::view_height_for(float magnification, float viewport_height_px) {
    return viewport_height_px / std::max(magnification, 1e-6f);
}

std::array<float, 2> OrthoRig::project(Vec3 world) const {
    const Vec3 d = world - _eye;
    // One scale serves both axes: 720 px over a view height of 80 is 9 px per unit.
    const float k = magnification();
    return {_width / 2 + d.dot(right()) * k, _height / 2 - d.dot(up()) * k};
}

bool OrthoRig::is_behind(Vec3 world) const { return (world - _eye).dot(forward()) < _near; }

Ray OrthoRig::screen_ray(float x_px, float y_px) const {
    const float k = magnification();
    const Vec3 offset = right() * ((x_px - _width / 2) / k) + up() * ((_height / 2 - y_px) / k);
    return {_eye + offset + forward() * _near, forward()};
}

std::optional<float> OrthoRig::ray_hits_box(const Ray& ray, const Box3& box) {
    const auto range = slab(ray.origin, ray.direction, box, 0, std::numeric_limits<float>::infinity());
    if (!range) return std::nullopt;
    // Measured in lengths of `direction`, hence a world distance only for a unit direction.
    return range->first;
}

bool OrthoRig::segment_hits_box(Vec3 a, Vec3 b, const Box3& box) {
    return slab(a, b - a, box, 0, 1).has_value();
}

}  // namespace jz
