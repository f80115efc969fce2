#pragma once
// Bakes the still parts of a model into one mesh on its root, one surface per material and
// vertex layout, so a many-part model draws in a few calls. Skinned, instanced, hidden, tagged
// and pickable parts keep their own nodes, as do those `keep` names; parts left empty are dropped.
#include <functional>
#include <memory>

#include "SceneNode.h"

namespace jz {

class SceneFlatten {
public:
    static std::unique_ptr<SceneNode> flatten(const SceneNode& model,
                                              const std::function<bool(const SceneNode&)>& keep = {});
};

}  // namespace jz
