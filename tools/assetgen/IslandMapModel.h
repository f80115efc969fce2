// The island map model, built from the layout table so every route tile and plot pad stands where
// the engine's layout says: the sea, the beach and the grass, the tiles and pads, trees, and the
// tall landmarks (meshes named "06_Landmarks_…") that the board fades when they hide a piece.
// Also the facility placements beside cells 1, 12, 14 and 26.
#pragma once

#include <string>

#include "SceneModel.h"

namespace assetgen {

class IslandMapModel {
public:
    static jz::SceneModel build();
    // "island_facilities/placements.json" as written.
    static std::string placements_json();
};

}  // namespace assetgen
