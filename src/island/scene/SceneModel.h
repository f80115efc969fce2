#pragma once
// A loaded or generated model: its node tree and its motions.
#include <memory>
#include <vector>

#include "island/scene/SceneClip.h"
#include "island/scene/SceneNode.h"

namespace jz {

struct SceneModel {
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>();
    std::vector<SceneClip> clips;

    // True for what a failed load answers: a root without mesh or children, and no clips.
    bool empty() const { return !root->mesh() && root->children().empty() && clips.empty(); }
};

}  // namespace jz
