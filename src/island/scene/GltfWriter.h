#pragma once
// Writes a model as a glTF binary file (.glb): nodes with their names and placements, meshes,
// materials with one base-colour texture, skins and motions. Shared meshes and materials are
// written once. The same model always gives the same bytes.
#include <cstdint>
#include <vector>

#include "island/scene/SceneModel.h"

namespace jz {

class GltfWriter {
public:
    static std::vector<std::uint8_t> write(const SceneModel& model);
};

}  // namespace jz
