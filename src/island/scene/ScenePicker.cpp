#include "island/scene/ScenePicker.h"

namespace jz {
namespace {

void visit(SceneNode& node, const Mat4& parent, const Ray& ray, std::uint32_t mask, ScenePick& best) {
    if (!node.visible()) return;
    const Mat4 placement = parent * node.local_transform();
    if ((node.collision_layer() & mask) && node.collision_box()) {
        // Test in the node's own space so turned and scaled boxes stay exact.
        const Mat4 inverse = placement.inverse_affine();
        const Vec3 origin = inverse.map_point(ray.origin);
        const Vec3 far_point = inverse.map_point(ray.origin + ray.direction);
        const Ray local{origin, far_point - origin};
        if (auto t = OrthoRig::ray_hits_box(local, *node.collision_box())) {
            // The local direction is the world unit step, so t is already a world distance.
            if (!best.node || *t < best.distance) best = {&node, *t};
        }
    }
    for (const auto& child : node.children()) visit(*child, placement, ray, mask, best);
}

}  // namespace

ScenePick ScenePicker::pick(SceneNode& root, const Ray& ray, std::uint32_t mask) {
    ScenePick best;
    visit(root, Mat4::identity(), ray, mask, best);
    return best;
}

}  // namespace jz
