#pragma once
// Picking by a ray against the collision boxes of a tree, filtered by collision layer.
#include <cstdint>

#include "island/scene/OrthoRig.h"
#include "island/scene/SceneNode.h"

namespace jz {

struct ScenePick {
    SceneNode* node = nullptr;
    float distance = 0;     // along the ray, in world units
};

class ScenePicker {
public:
    // The nearest visible node whose collision layer shares a bit with `mask` and whose box the
    // ray enters; no node when nothing is hit. Hidden subtrees are skipped.
    static ScenePick pick(SceneNode& root, const Ray& ray, std::uint32_t mask);
};

}  // namespace jz
