#pragma once
// The one ring shape of the board: a flat torus of outer radius r and inner radius 0.86 r,
// 32 segments around and 6 around the tube, in one unshaded colour.
#include <memory>
#include <string>

#include "SceneNode.h"

namespace jz {

std::unique_ptr<SceneNode> make_board_ring(const std::string& name, float r, Rgba color);

}  // namespace jz
