#pragma once
// What a tap or click on the board selects: a facility's hit box first, then an owner badge in
// the order the properties were made, then the plot drawn nearest to the point.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OrthoRig.h"
#include "SceneNode.h"

namespace jz {

// An owner badge as drawn: its screen rectangle in pixels.
struct BoardBadge {
    int route_index = -1;
    bool visible = false;
    float x = 0, y = 0, width = 0, height = 0;
};

struct BoardPlot {
    int route_index = -1;
    Vec3 position;
};

struct BoardPick {
    enum Kind { NONE, FACILITY, PLOT } kind = NONE;
    int route_index = -1;
    friend bool operator==(const BoardPick&, const BoardPick&) = default;
};

class IslandBoardPicker {
public:
    static constexpr std::uint32_t FACILITY_LAYER = 2;
    static constexpr float RAY_LENGTH = 500;
    static constexpr float PLOT_REACH = 38;    // px

    // Marks a hit box as the facility of a route cell.
    static void tag_facility(SceneNode& body, int route_index);
    // The route cell of a facility's hit box, or nothing.
    static std::optional<int> facility_route(const SceneNode& body);

    // `facilities` may be null (no map).
    static BoardPick pick(const OrthoRig& rig, SceneNode* facilities, const std::vector<BoardBadge>& badges,
                          const std::vector<BoardPlot>& plots, float x, float y);
};

}  // namespace jz
