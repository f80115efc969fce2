#pragma once
// What a still picture of a model shows: its own small world, the camera and the lights, and the
// size of the picture. Plain data, so the scene can be checked without drawing it.
#include <memory>

#include "SceneNode.h"

namespace jz {

struct IslandPreviewScene {
    int width = 200, height = 200;     // of the render target, pixels
    int samples = 0;                   // multisampling
    std::unique_ptr<SceneNode> root = std::make_unique<SceneNode>("PreviewWorld");
    SceneNode* model = nullptr;        // the normalised model inside `root`
    float view_height = 1.9f;          // orthographic size
    Vec3 eye, target;
    Rgba ambient;
    float ambient_energy = 0.8f;
    Quat sun;
    float sun_energy = 0.8f;
};

}  // namespace jz
