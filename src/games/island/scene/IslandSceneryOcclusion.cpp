/*
 * Works in two steps: collect lists a map's landmark nodes, then update swaps each one between its
 * own materials and faded copies. One covered target is enough to fade a landmark. The camera pose
 * and targets of the last run are kept, so a call that changes neither returns at once.
 */
#include "IslandSceneryOcclusion.h"

namespace jz {

void IslandSceneryOcclusion::collect(SceneNode& map_root) {
    _landmarks.clear();
    // Without this reset, an unmoved camera would leave the new map's landmarks untested.
    _valid = false;
    gather(map_root);
}

bool IslandSceneryOcclusion::is_landmark(const SceneNode& node) {
    return node.mesh() && node.name().starts_with("06_Landmarks");
}

void IslandSceneryOcclusion::gather(SceneNode& node) {
    if (is_landmark(node)) _landmarks.push_back(Landmark{&node});
    for (const auto& child : node.children()) gather(*child);
}

// The view is orthographic, so the segment runs along the camera's back axis to the camera's
// plane, not to its position. It starts 0.3 off the target: at depth 5 it covers 0.3 to 5, and at
// 0.3 or less nothing would be left.
bool IslandSceneryOcclusion::blocked(const Landmark& l, const OrthoRig& camera, const std::vector<Vec3>& targets) {
    const Vec3 back = camera.rotation().rotate({0, 0, 1});
    const Mat4 to_local = l.node->global_transform().inverse_affine();
    const Box3 box = l.node->mesh()->bounds();
    for (const Vec3& target : targets) {
        if (camera.is_behind(target)) continue;
        const float depth = (camera.position() - target).dot(back);
        if (depth <= 0.3f) continue;
        ++_box_tests;
        if (OrthoRig::segment_hits_box(to_local.map_point(target + back * 0.3f), to_local.map_point(target + back * depth),
                                       box))
            return true;
    }
    return false;
}

void IslandSceneryOcclusion::prepare(Landmark& l) {
    const std::size_t surfaces = l.node->mesh()->surfaces.size();
    for (std::size_t i = 0; i < surfaces; ++i) {
        const auto& own = l.node->material_overrides();
        l.kept.push_back(i < own.size() ? own[i] : nullptr);
        const MaterialRef active = l.node->surface_material(i);
        // Materials are shared, so the fade goes on a copy; an opacity of 0.5 becomes 0.06.
        auto clear = active ? std::make_shared<SceneMaterial>(*active) : std::make_shared<SceneMaterial>();
        clear->alpha_blend = true;
        clear->color.a *= SEE_THROUGH;
        l.see_through.push_back(std::move(clear));
    }
}

void IslandSceneryOcclusion::update(const OrthoRig& camera, const std::vector<Vec3>& targets) {
    if (_valid && camera.position() == _eye && camera.rotation() == _turn && targets == _targets) return;
    _valid = true;
    _eye = camera.position();
    _turn = camera.rotation();
    _targets = targets;
    for (Landmark& l : _landmarks) {
        const bool now = blocked(l, camera, targets);
        // Overrides are written only when the state flips, because writing them stamps the node as
        // changed.
        if (now == l.faded) continue;
        if (now && l.see_through.empty()) prepare(l);
        for (std::size_t i = 0; i < l.see_through.size(); ++i)
            l.node->set_material_override(i, now ? l.see_through[i] : l.kept[i]);
        l.faded = now;
    }
}

}  // namespace jz
