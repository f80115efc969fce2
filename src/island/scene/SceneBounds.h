#pragma once
// Mesh bounds of a node tree, expressed in the frame of the node's parent.
#include <vector>

#include "island/scene/SceneMath.h"
#include "island/scene/SceneNode.h"

namespace jz {

// Adds, for `node` and every node below it, the box around its mesh turned by its placement
// (`parent` × the node's own transform). Nodes without a mesh add nothing.
void collect_bounds(const SceneNode& node, const Mat4& parent, std::vector<Box3>& boxes);

// The merged mesh bounds of the tree, including the node's own transform; a tree without any
// mesh gives the box at the origin of size 1 × 1 × 1.
Box3 scene_bounds(const SceneNode& node);

}  // namespace jz
