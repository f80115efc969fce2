#pragma once
// Triangle meshes: each surface has its own vertex arrays, triangle list and material.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "island/scene/SceneMaterial.h"
#include "island/scene/SceneMath.h"

namespace jz {

struct SceneSurface {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;                          // empty or one per position
    std::vector<std::array<float, 2>> uvs;              // empty or one per position
    std::vector<Rgba> colors;                           // empty or one per position
    std::vector<std::array<std::uint16_t, 4>> joints;   // skinned: one per position
    std::vector<std::array<float, 4>> weights;          // skinned: one per position
    std::vector<std::uint32_t> indices;                 // three per triangle
    MaterialRef material;

    Box3 bounds() const;
};

struct SceneMesh {
    std::string name;
    std::vector<SceneSurface> surfaces;

    // The box around every surface's positions (empty for a mesh without vertices).
    Box3 bounds() const;
};

using MeshRef = std::shared_ptr<const SceneMesh>;

}  // namespace jz
