// The six island figures on one shared skeleton, and the shared motion file whose clips every
// figure plays. Rigid skinning: each body part follows one bone.
#pragma once

#include <string>
#include <vector>

#include "island/scene/SceneModel.h"

namespace assetgen {

class IslandCharacters {
public:
    // The model ids, in character order.
    static const std::vector<std::string>& ids();
    static jz::SceneModel figure(int index);
    // The skeleton alone, carrying the clips "idle", "walk", "wave", "celebrate", "sad", "roll".
    static jz::SceneModel motions();
};

}  // namespace assetgen
