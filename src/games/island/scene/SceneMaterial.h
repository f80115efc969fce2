#pragma once
// How a surface is drawn. Shared between meshes and nodes; never changed once shared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SceneMath.h"

namespace jz {

// An encoded picture (PNG) kept as its bytes; the renderer decodes it.
struct SceneTexture {
    std::string name;
    std::string mime_type = "image/png";
    std::vector<std::uint8_t> bytes;
    // Pixels made at run time instead of a picture: width × height RGBA bytes, top row first.
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct SceneMaterial {
    std::string name;
    Rgba color;                     // multiplied with the texture; alpha is the opacity
    Vec3 emission;                  // added light, 0..1 per channel
    float metallic = 0;
    float roughness = 0.8f;
    bool unshaded = false;          // drawn in its own colour, no light
    bool alpha_blend = false;       // blended by its alpha rather than opaque
    bool alpha_scissor = false;     // pixels under half opacity cut away, the rest opaque
    std::shared_ptr<const SceneTexture> texture;
};

using MaterialRef = std::shared_ptr<const SceneMaterial>;

inline MaterialRef make_material(std::string name, Rgba color) {
    auto m = std::make_shared<SceneMaterial>();
    m->name = std::move(name);
    m->color = color;
    return m;
}

}  // namespace jz
