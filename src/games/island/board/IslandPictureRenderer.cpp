/*
 * Renders a world of nodes into an image on an off-screen target, sharing that target between
 * pictures whose size, samples, camera and lights are equal. `for_scene` searches a static list of
 * weak pointers and makes a renderer only when no live one matches. The callers hold the owning
 * pointers, so a target goes when its last picture does.
 */
#include "IslandPictureRenderer.h"

#include <algorithm>

#include "BoardViewport.h"
#include "OffscreenPicture.h"

namespace jz {

std::vector<std::weak_ptr<IslandPictureRenderer>>& IslandPictureRenderer::all() {
    static std::vector<std::weak_ptr<IslandPictureRenderer>> renderers;
    return renderers;
}

int IslandPictureRenderer::targets() {
    auto& list = all();
    // Expired entries are dropped while counting, which is why `for_scene` calls this just to tidy
    // the list.
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r.expired(); }), list.end());
    return int(list.size());
}

std::shared_ptr<IslandPictureRenderer> IslandPictureRenderer::for_scene(const IslandPreviewScene& scene) {
    if (!BoardViewport::gl_available()) return nullptr;
    targets();
    for (const auto& weak : all())
        if (auto r = weak.lock(); r && r->same_setup(scene)) return r;
    auto made = std::make_shared<IslandPictureRenderer>(scene);
    // The list keeps a weak pointer; a shared one would hold the target for the rest of the run.
    all().push_back(made);
    return made;
}

IslandPictureRenderer::IslandPictureRenderer(const IslandPreviewScene& scene)
    : _picture(std::make_unique<OffscreenPicture>(QSize(scene.width, scene.height), scene.samples)) {
    // Only the fields that `same_setup` compares are copied. A new setting must be added in both
    // places, or pictures that differ in it would share a target.
    _setup.width = scene.width;
    _setup.height = scene.height;
    _setup.samples = scene.samples;
    _setup.view_height = scene.view_height;
    _setup.eye = scene.eye;
    _setup.target = scene.target;
    _setup.ambient = scene.ambient;
    _setup.ambient_energy = scene.ambient_energy;
    _setup.sun = scene.sun;
    _setup.sun_energy = scene.sun_energy;
    Stage3D& stage = _picture->stage();
    stage.set_ambient(scene.ambient, scene.ambient_energy);
    stage.add_sun(scene.sun, Rgba::hex("#ffffff"), scene.sun_energy);
    _picture->rig().set_view_height(scene.view_height);
    _picture->rig().look_at(scene.eye, scene.target);
}

IslandPictureRenderer::~IslandPictureRenderer() = default;

bool IslandPictureRenderer::same_setup(const IslandPreviewScene& s) const {
    const IslandPreviewScene& m = _setup;
    return s.width == m.width && s.height == m.height && s.samples == m.samples && s.view_height == m.view_height &&
           s.eye == m.eye && s.target == m.target && s.ambient == m.ambient && s.ambient_energy == m.ambient_energy &&
           s.sun == m.sun && s.sun_energy == m.sun_energy;
}

// Ownership moves into the target's scene for one frame and back, so `world` is empty while the
// frame is drawn. Taking it out again also keeps it from appearing in the next picture that shares
// the target.
QImage IslandPictureRenderer::render(std::unique_ptr<SceneNode>& world) {
    SceneNode* lent = _picture->world().add_child(std::move(world));
    QImage image = _picture->render();
    world = _picture->world().take_child(lent);
    return image;
}

}  // namespace jz
