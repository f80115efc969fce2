#include "IslandMapScenery.h"

#include "JsonRead.h"
#include "BillboardText.h"
#include "IslandFacilities.h"
#include "IslandModelLibrary.h"
#include "SceneFlatten.h"
#include "Stage3D.h"

namespace jz {

void IslandMapScenery::light(Stage3D& stage) {
    stage.set_ambient(Rgba::hex("#d8edff"), 0.17f);
    stage.add_sun(Quat::from_euler_degrees(-62, -30, 0), Rgba::hex("#fff4e1"), 0.38f, 200);
}

std::unique_ptr<SceneNode> IslandMapScenery::load(const json& definition, const json&) {
    const std::string path = read_string(definition, "modelPath");
    if (path.empty()) return nullptr;
    const auto model = IslandModelLibrary::shared().instance(path);
    // The library answers a missing or broken file with an empty node.
    if (model->children().empty() && !model->mesh()) return nullptr;
    // The map stands still: its parts draw as one mesh a material, but the landmarks keep their
    // own nodes so that each can fade on its own.
    return SceneFlatten::flatten(*model, [](const SceneNode& n) { return IslandSceneryOcclusion::is_landmark(n); });
}

void IslandMapScenery::attach(SceneNode& model, const std::string& map_id) {
    _model = &model;
    _captions.clear();
    if (SceneNode* layer = IslandFacilities::attach(model, map_id))
        for (const auto& holder : layer->children())
            if (SceneNode* label = holder->find("PlannedLabel")) _captions.push_back(label);
    _occlusion.collect(model);
}

void IslandMapScenery::apply_ruleset(SceneNode& model, bool active) { IslandFacilities::apply_ruleset(model, active); }

void IslandMapScenery::place_captions(const OrthoRig& rig, bool visible) {
    for (SceneNode* label : _captions) {
        label->set_visible(visible);
        // The caption's text node is made again on every language change.
        if (SceneNode* text = visible ? label->find("CaptionText") : nullptr) BillboardText::face(*text, rig);
    }
}

void IslandMapScenery::refresh_language() {
    if (_model) IslandFacilities::refresh_language(*_model);
}

void IslandMapScenery::update_occlusion(const OrthoRig& rig, const std::vector<Vec3>& targets) {
    _occlusion.update(rig, targets);
}

}  // namespace jz
