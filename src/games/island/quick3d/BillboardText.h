#pragma once
// Text standing in the 3D scene: a picture of the text with an outline on a quad that is turned
// toward the camera each frame. Lines break at "\n" and are centred.
#include <QString>
#include <memory>

#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

struct BillboardStyle {
    int pixel_size = 48;        // of the drawn text
    bool bold = true;
    Rgba fill = Rgba::hex("#ffffff");
    Rgba outline = Rgba::hex("#203040");
    float outline_px = 6;       // width of the outline around the glyphs
    float world_height = 1;     // height of the quad in scene units
    float pixel_world = 0;      // when set: scene units per drawn pixel, the quad's height following the text
};

class BillboardText {
public:
    // A node holding the text's quad, its lower edge centred on the node's origin.
    static std::unique_ptr<SceneNode> make(const QString& text, const BillboardStyle& style = {});
    // Turns `node` so its quad faces the camera, whatever its parents' turns.
    static void face(SceneNode& node, const OrthoRig& rig);
};

}  // namespace jz
