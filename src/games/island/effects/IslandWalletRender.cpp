/*
 * Sets up light and camera on an off-screen stage, loads the wallet model into it, then recolours
 * the leather and turns the lid on request. All loading happens in the constructor. If the file is
 * missing or holds no model, the node pointers stay null and the leather and lid setters do
 * nothing, while the image calls still work on the stage. Both pointers refer to nodes in the
 * picture's world, so they must not be used after the picture is gone.
 */
#include "IslandWalletRender.h"

#include <functional>

#include "PackagedFiles.h"
#include "FileIO.h"
#include "OffscreenPicture.h"
#include "GltfReader.h"
#include "SceneMesh.h"

namespace jz {

namespace {

void each_node(SceneNode& node, const std::function<void(SceneNode&)>& visit) {
    visit(node);
    for (const auto& child : node.children()) each_node(*child, visit);
}

}  // namespace

IslandWalletRender::IslandWalletRender() : _picture(std::make_unique<OffscreenPicture>(QSize(320, 240), 4)) {
    Stage3D& stage = _picture->stage();
    stage.set_transparent();
    stage.set_ambient(Rgba::hex("#ffffff"), 0.8f);
    stage.add_sun(Quat::from_euler_degrees(-40, -25, 0), Rgba::hex("#ffffff"), 1.2f);
    _picture->rig().set_view_height(2.75f);
    _picture->rig().look_at({1.9f, 1.75f, 4.8f}, {0, 0.45f, 0});
    const std::string path = packaged_path(MODEL);
    const auto bytes = path.empty() ? std::nullopt : read_file(path);
    if (!bytes) return;
    SceneModel model = GltfReader::read(*bytes);
    if (model.empty()) return;
    _model = _picture->world().add_child(std::move(model.root));
    _hinge = _model->find("LidHinge");
}

// Defined here because the header only forward-declares OffscreenPicture, and the unique_ptr needs
// the complete type to delete it.
IslandWalletRender::~IslandWalletRender() = default;

void IslandWalletRender::set_leather(QColor color) {
    if (!_model) return;
    const Rgba tint{float(color.redF()), float(color.greenF()), float(color.blueF()), 1.0f};
    each_node(*_model, [&](SceneNode& node) {
        if (!node.mesh()) return;
        node.clear_material_overrides();
        for (size_t i = 0; i < node.mesh()->surfaces.size(); ++i) {
            const MaterialRef own = node.mesh()->surfaces[i].material;
            // A prefix test: "Player leather.001" matches as well, and other materials keep their
            // look.
            if (!own || own->name.rfind(LEATHER, 0) != 0) continue;
            // The tint goes on a copy, so the mesh's own material stays unchanged and the next
            // call starts from it again.
            auto copy = std::make_shared<SceneMaterial>(*own);
            copy->color = tint;
            node.set_material_override(i, copy);
        }
    });
}

void IslandWalletRender::set_lid(double radians) {
    if (_hinge) _hinge->set_rotation(Quat::from_axis_angle({1, 0, 0}, float(radians)));
}

void IslandWalletRender::set_running(bool running) {
    _picture->set_mode(running ? OffscreenPicture::Mode::EveryFrame : OffscreenPicture::Mode::Never);
}

QImage IslandWalletRender::image() const { return _picture->image(); }

QImage IslandWalletRender::render() { return _picture->render(); }

}  // namespace jz
