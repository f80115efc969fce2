#pragma once
// An orthographic camera that keeps its view height when the aspect changes: placement,
// projection of points to the screen (pixels, y down), behind tests, the ray of a screen point,
// and ray and segment tests against boxes.
#include <array>
#include <optional>

#include "island/scene/SceneMath.h"

namespace jz {

struct Ray {
    Vec3 origin;
    Vec3 direction;     // unit length
};

class OrthoRig {
public:
    void look_at(Vec3 eye, Vec3 target, Vec3 up = {0, 1, 0});
    void set_placement(Vec3 eye, Quat rotation);
    void set_view_height(float world_units) { _view_height = world_units; }
    void set_viewport(float width_px, float height_px);
    void set_clip(float near_plane, float far_plane);

    Vec3 position() const { return _eye; }
    Quat rotation() const { return _rotation; }
    Vec3 forward() const { return _rotation.rotate({0, 0, -1}); }
    Vec3 up() const { return _rotation.rotate({0, 1, 0}); }
    Vec3 right() const { return _rotation.rotate({1, 0, 0}); }
    float view_height() const { return _view_height; }
    float near_plane() const { return _near; }
    float far_plane() const { return _far; }
    float viewport_width() const { return _width; }
    float viewport_height() const { return _height; }

    // Pixels per world unit on screen (what Quick 3D calls magnification), and back.
    float magnification() const;
    static float view_height_for(float magnification, float viewport_height_px);

    // The screen point of a world point, pixels from the viewport's top left.
    std::array<float, 2> project(Vec3 world) const;
    // The point lies behind the near plane.
    bool is_behind(Vec3 world) const;
    // The ray through a screen point, starting on the near plane, along the forward axis.
    Ray screen_ray(float x_px, float y_px) const;

    // The distance along the ray to the first point in the box (0 when the origin is inside).
    static std::optional<float> ray_hits_box(const Ray& ray, const Box3& box);
    // The segment from `a` to `b` touches the box (an edge or face counts).
    static bool segment_hits_box(Vec3 a, Vec3 b, const Box3& box);

private:
    Vec3 _eye{0, 0, 0};
    Quat _rotation;
    float _view_height = 80;
    float _width = 1280, _height = 720;
    float _near = 0.05f, _far = 350;
};

}  // namespace jz
