#pragma once
// Colour and opacity that change every frame without new materials: a mesh node drawn as one
// instance whose colour multiplies its material's (white materials take the tint as it is).
#include <algorithm>

#include "SceneNode.h"

namespace jz {

inline void set_node_tint(SceneNode& node, Rgba tint) { node.set_instances({SceneInstance{{}, {}, {1, 1, 1}, tint}}); }

// The tint last set, white when none.
inline Rgba node_tint(const SceneNode& node) { return node.instances().empty() ? Rgba{} : node.instances()[0].color; }

inline Rgba mix_color(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// 3u² − 2u³ with u = (x − a) / (b − a) clamped to 0..1.
inline float smoothstep(float a, float b, float x) {
    const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

}  // namespace jz
