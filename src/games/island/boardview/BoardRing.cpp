/*
 * Wraps a torus mesh in an unparented node that the caller owns. Each call makes its own material,
 * so rings share no colour.
 */
#include "BoardRing.h"

#include "ProceduralMesh.h"

namespace jz {

std::unique_ptr<SceneNode> make_board_ring(const std::string& name, float r, Rgba color) {
    auto material = std::make_shared<SceneMaterial>();
    material->name = name;
    material->color = color;
    material->unshaded = true;
    auto node = std::make_unique<SceneNode>(name);
    node->set_mesh(ProceduralMesh::torus(0.86f * r, r, 32, 6, material));
    return node;
}

}  // namespace jz
