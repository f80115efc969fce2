#pragma once
// The island map: the 40 cells of the ring road and the 22 building plots beside it. Both the
// layout file the engine reads and the island model are made from this one table, so tiles and
// plots always agree.
#include <array>
#include <string>

namespace assetgen {

struct IslandRouteCell {
    const char* kind;  // a plot's cell says "property"; the engine takes its kind from the plot
    double x, y, z;    // centre of the cell's card
    double rotation_y;
    double width, depth;
};

struct IslandPlot {
    int route_index;
    const char* group;
    double x, y, z;  // where the plot's buildings stand
    double rotation_y;
};

struct IslandLayoutTable {
    static const std::array<IslandRouteCell, 40> ROUTE;
    static const std::array<IslandPlot, 22> PLOTS;

    // "kuloo_island/map_layout.json" as written: {"route": [...], "plots": [...]}, keys in a fixed order.
    static std::string json_text();
};

}  // namespace assetgen
