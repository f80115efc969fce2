/*
 * Loads an item's model under a holder node and sizes it from its measured bounds. The scale and
 * shift go on the model, leaving the holder's own transform free for the caller. The still picture
 * uses the same path with the default extent.
 */
#include "IslandItemVisual.h"

#include <algorithm>

#include "IslandItems.h"
#include "IslandModelLibrary.h"
#include "SceneBounds.h"

namespace jz {

std::string IslandItemVisual::model_path(const std::string& kind) {
    const auto& ids = IslandItems::IDS;
    if (std::find(ids.begin(), ids.end(), kind) == ids.end()) return {};
    return "assets/island_items/" + kind + ".glb";
}

void IslandItemVisual::normalise(SceneNode& node, const Box3& b, float k) {
    node.set_scale(node.scale() * k);
    // The old position is scaled too, because the bounds include it. With k = 2 and a lowest point
    // at -0.5, the node rises by 1 and its bottom lands on y = 0.
    node.set_position(node.position() * k - Vec3{b.centre().x, b.min.y, b.centre().z} * k);
}

std::unique_ptr<SceneNode> IslandItemVisual::model(const std::string& kind, float extent) {
    auto holder = std::make_unique<SceneNode>("ItemVisual");
    const std::string path = model_path(kind);
    if (path.empty()) return holder;
    fit(*holder->add_child(IslandModelLibrary::shared().instance(path)), extent);
    return holder;
}

void IslandItemVisual::fit(SceneNode& instance, float extent) {
    std::vector<Box3> boxes;
    collect_bounds(instance, Mat4::identity(), boxes);
    if (boxes.empty()) return;
    const Box3 b = scene_bounds(instance);
    const Vec3 size = b.size();
    const float longest = std::max({size.x, size.y, size.z});
    // Also guards the division below against a model of no size.
    if (longest <= 0.00001f) return;
    normalise(instance, b, extent / longest);
}

IslandPreviewScene IslandItemVisual::preview_scene(const std::string& kind) {
    IslandPreviewScene scene;
    scene.model = scene.root->add_child(model(kind));
    scene.view_height = 1.9f;
    scene.eye = {1.8f, 1.5f, 4};
    scene.target = {0, 0.65f, 0};
    scene.ambient = Rgba::hex("#ffffff");
    scene.ambient_energy = 0.8f;
    scene.sun = Quat::from_euler_degrees(-45, -25, 0);
    scene.sun_energy = 0.8f;
    return scene;
}

}  // namespace jz
