// Building blocks of the generated 3D models: named parts made of the built-in meshes, shared
// named materials, and the encoding that makes the same model give the same bytes on every
// build (every float rounded to a multiple of 2^-16 before writing).
#pragma once

#include <QString>
#include <map>
#include <string>
#include <vector>

#include "island/scene/ProceduralMesh.h"
#include "island/scene/SceneModel.h"

namespace assetgen {

using jz::MaterialRef;
using jz::MeshRef;
using jz::Quat;
using jz::Rgba;
using jz::SceneNode;
using jz::Vec3;

class ModelKit {
public:
    explicit ModelKit(const std::string& root_name) { model.root->set_name(root_name); }

    // The material of this name, made on first use with the colour given then.
    MaterialRef material(const std::string& name, const char* hex, float roughness = 0.7f, float metallic = 0);
    // A node holding `mesh` under `parent` (the root when null).
    SceneNode* part(const std::string& name, MeshRef mesh, Vec3 at, SceneNode* parent = nullptr, Quat turn = {},
                    Vec3 scale = {1, 1, 1});
    // An empty node, for pivots and groups.
    SceneNode* group(const std::string& name, Vec3 at, SceneNode* parent = nullptr, Quat turn = {});
    SceneNode* root() { return model.root.get(); }

    jz::SceneModel model;

private:
    std::map<std::string, MaterialRef> _materials;
};

// Degrees about one axis.
Quat turn_x(float degrees);
Quat turn_y(float degrees);
Quat turn_z(float degrees);

// The file bytes of a model, rounded as described above.
std::vector<std::uint8_t> encode_model(const jz::SceneModel& model);

}  // namespace assetgen
