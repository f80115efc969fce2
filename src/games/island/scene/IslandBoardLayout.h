#pragma once
// The map layout as the board places things by it: route tiles and building plots with their
// positions, turns and sizes, read once from the layout record.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneMath.h"

namespace jz {

using json = nlohmann::json;

struct BoardTile {
    Vec3 position;
    float rotation_y = 0;
    float width = 3.63f, depth = 3.8f;   // "card_size"
};

struct BoardPlotSpot {
    int route_index = -1;
    std::string group;
    Vec3 position;
    float rotation_y = 0;
};

class IslandBoardLayout {
public:
    // Nothing unless `layout` is an object whose "route" and "plots" are arrays.
    static std::optional<IslandBoardLayout> read(const json& layout);
    // The point of an array of three numbers; the origin for anything else.
    static Vec3 point(const json& values);

    const std::vector<BoardTile>& tiles() const { return _tiles; }
    const std::vector<BoardPlotSpot>& plots() const { return _plots; }
    const json& record() const { return _record; }
    bool on_route(int index) const { return index >= 0 && index < int(_tiles.size()); }
    // The plot of a route cell, or null.
    const BoardPlotSpot* plot_of(int route_index) const;
    // The plot raised 0.2, else the tile raised 0.2, else (off the route) the origin.
    Vec3 event_anchor(int route_index) const;

private:
    json _record;
    std::vector<BoardTile> _tiles;
    std::vector<BoardPlotSpot> _plots;
};

}  // namespace jz
