#pragma once
// Draws still pictures of models. Making an off-screen 3D target costs far more than drawing one
// frame in it, so the pictures of one set-up (size, multisampling, camera and lights) that exist
// together share one target, made by the first and freed with the last: each picture's world is
// lent to it for the frame and handed back.
#include <QImage>
#include <memory>
#include <vector>

#include "IslandPreviewScene.h"

namespace jz {

class OffscreenPicture;

class IslandPictureRenderer {
public:
    // The renderer of the scene's set-up; null where there is no OpenGL.
    static std::shared_ptr<IslandPictureRenderer> for_scene(const IslandPreviewScene& scene);

    ~IslandPictureRenderer();
    // One frame of `world` (left with the caller afterwards).
    QImage render(std::unique_ptr<SceneNode>& world);
    // How many targets exist (one per set-up in use).
    explicit IslandPictureRenderer(const IslandPreviewScene& scene);
    static int targets();

private:
    bool same_setup(const IslandPreviewScene& scene) const;

    IslandPreviewScene _setup;   // its world unused
    std::unique_ptr<OffscreenPicture> _picture;
    static std::vector<std::weak_ptr<IslandPictureRenderer>>& all();
};

}  // namespace jz
