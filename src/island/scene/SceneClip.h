#pragma once
// A named motion: key frames of node translations, rotations and scales, aimed at nodes by
// name so one clip library can drive several figures built alike.
#include <string>
#include <vector>

namespace jz {

enum class ClipPath { Translation, Rotation, Scale };
enum class ClipInterpolation { Linear, Step };

struct ClipChannel {
    std::string target;                 // the node's name
    ClipPath path = ClipPath::Translation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times;           // seconds, not decreasing
    std::vector<float> values;          // 3 per key (x y z), 4 for rotations (x y z w)

    int width() const { return path == ClipPath::Rotation ? 4 : 3; }
};

struct SceneClip {
    std::string name;
    std::vector<ClipChannel> channels;

    // The last key's time over all channels.
    float duration() const;
};

}  // namespace jz
