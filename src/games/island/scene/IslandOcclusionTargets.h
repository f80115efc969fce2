#pragma once
// The points the scenery must not hide, chosen by the board before each fading update: the
// watched piece and, outside a dice close-up, the width of the linked plot.
#include <optional>
#include <vector>

#include "OrthoRig.h"

namespace jz {

struct OcclusionInputs {
    bool has_view = false;
    bool has_pieces = false;
    std::optional<Vec3> watched_piece;    // when that piece exists and shows
    std::optional<Vec3> linked_plot;
    float shot_weight = 0;
};

class IslandOcclusionTargets {
public:
    // Only a close camera fades scenery.
    static constexpr float FAR_VIEW_HEIGHT = 50;

    static std::vector<Vec3> choose(const OrthoRig& rig, const OcclusionInputs& in);
};

}  // namespace jz
