/*
 * Walks a node tree depth first, carrying the accumulated placement down, and merges the mesh
 * boxes it gathers.
 */
#include "island/scene/SceneBounds.h"

namespace jz {

void collect_bounds(const SceneNode& node, const Mat4& parent, std::vector<Box3>& boxes) {
    const Mat4 placement = parent * node.local_transform();
    if (node.mesh()) {
        const Box3 box = node.mesh()->bounds();
        // An empty box must stay out of the list, or `scene_bounds` would miss its fallback for a
        // tree without geometry.
        if (!box.empty()) boxes.push_back(box.transformed(placement));
    }
    for (const auto& child : node.children()) collect_bounds(*child, placement, boxes);
}

Box3 scene_bounds(const SceneNode& node) {
    std::vector<Box3> boxes;
    collect_bounds(node, Mat4::identity(), boxes);
    if (boxes.empty()) return Box3::from({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    Box3 out;
    for (const Box3& b : boxes) out.merge(b);
    return out;
}

}  // namespace jz
