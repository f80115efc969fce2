#pragma once
// The six items as 3D nodes: the item's model standing on the origin with its longest side a
// given length (the board's roadblocks), and the scene of an item's still picture.
#include <memory>
#include <string>

#include "IslandPreviewScene.h"

namespace jz {

class IslandItemVisual {
public:
    static std::string model_path(const std::string& kind);
    // An empty holder for an unknown kind; else a holder with the normalised model.
    static std::unique_ptr<SceneNode> model(const std::string& kind, float extent = 1.4f);
    // The 200 × 200 picture of the item.
    static IslandPreviewScene preview_scene(const std::string& kind);
    // Normalises a model so its longest side is `extent`; one without meshes or without size stays as it is.
    static void fit(SceneNode& instance, float extent);
    // Scales `node` by k and shifts it so its bounds `b` stand on y = 0 centred on the y axis.
    static void normalise(SceneNode& node, const Box3& b, float k);
};

}  // namespace jz
