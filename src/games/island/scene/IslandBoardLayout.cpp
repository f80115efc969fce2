/*
 * Reads the board's layout from JSON into route tiles and plot spots, and answers where a
 * property's events are anchored. Only a missing or non-array route or plots fails the read; bad
 * details within an entry fall back to defaults.
 */
#include "IslandBoardLayout.h"

#include <cmath>

#include "JsonRead.h"

namespace jz {

Vec3 IslandBoardLayout::point(const json& v) {
    if (!v.is_array() || v.size() != 3) return {};
    float out[3];
    for (size_t i = 0; i < 3; ++i) {
        // Components fail one by one: [1, "x", 3] gives (1, 0, 3).
        const double d = v[i].is_number() ? v[i].get<double>() : 0.0;
        out[i] = std::isfinite(d) ? float(d) : 0.0f;
    }
    return {out[0], out[1], out[2]};
}

std::optional<IslandBoardLayout> IslandBoardLayout::read(const json& layout) {
    const json* route = field(layout, "route");
    const json* plots = field(layout, "plots");
    if (!route || !plots || !route->is_array() || !plots->is_array()) return std::nullopt;
    IslandBoardLayout out;
    out._record = layout;
    for (const json& cell : *route) {
        BoardTile t;
        if (const json* p = field(cell, "position")) t.position = point(*p);
        t.rotation_y = float(read_number(cell, "rotation_y"));
        if (const json* size = field(cell, "card_size"); size && size->is_array() && size->size() == 2 &&
                                                          (*size)[0].is_number() && (*size)[1].is_number()) {
            t.width = (*size)[0].get<float>();
            t.depth = (*size)[1].get<float>();
        }
        // A tile is added even for a cell with bad fields, because event_anchor() uses the route
        // index as the position in this list.
        out._tiles.push_back(t);
    }
    for (const json& plot : *plots) {
        BoardPlotSpot s;
        s.route_index = int(read_whole(plot, "route_index", 0, 1 << 20).value_or(-1));
        s.group = read_string(plot, "group");
        if (const json* p = field(plot, "position")) s.position = point(*p);
        s.rotation_y = float(read_number(plot, "rotation_y"));
        out._plots.push_back(std::move(s));
    }
    return out;
}

// The first match wins if several plots share an index.
const BoardPlotSpot* IslandBoardLayout::plot_of(int route_index) const {
    for (const BoardPlotSpot& p : _plots)
        if (p.route_index == route_index) return &p;
    return nullptr;
}

// A plot takes precedence over the tile of the same index. The fallback for an unknown index is
// not lifted.
Vec3 IslandBoardLayout::event_anchor(int route_index) const {
    const Vec3 lift{0, 0.2f, 0};
    if (const BoardPlotSpot* p = plot_of(route_index)) return p->position + lift;
    if (on_route(route_index)) return _tiles[size_t(route_index)].position + lift;
    return {};
}

}  // namespace jz
