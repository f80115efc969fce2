/*
 * Builds the island scene as a tree of named groups and primitive meshes, and writes the facility
 * placements as JSON text. The scene goes up in layers, from sea and land through route tiles and
 * plot pads to scenery and landmarks, with child offsets relative to the parent group. Tiles, pads
 * and placements take their positions from IslandLayoutTable, while trees and landmarks use fixed
 * coordinates in this code. The two entry points share no mutable state, only the table and the
 * ground height.
 */
#include "IslandMapModel.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "IslandLayoutTable.h"
#include "ModelKit.h"

namespace assetgen {
namespace {

using jz::ProceduralMesh;

// Tied to the grass disc in build(): its centre at 3.5 plus half its 0.2 height gives 3.6, so the
// two must change together.
constexpr float kGround = 3.6f;   // the grass top, where the plots stand
constexpr float kTileDepth = 0.37f;

// The pattern must hold exactly one int conversion: "02_Route_Tile_%02d" with 7 gives
// "02_Route_Tile_07". Text past 63 characters is cut off.
std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

Vec3 at(const IslandRouteCell& c) { return {float(c.x), float(c.y), float(c.z)}; }

// A point `distance` toward the island's middle (negative: out to sea) from a route cell.
Vec3 inward(const IslandRouteCell& c, float distance, float height) {
    // Scales x and z along the line to the island's centre: at radius 30, a distance of 5 lands at
    // radius 25 and -5 at 35. The cell must not lie on the centre itself, because r is the
    // divisor.
    const float r = std::hypot(float(c.x), float(c.z));
    return {float(c.x) * (1 - distance / r), height, float(c.z) * (1 - distance / r)};
}

// `where` is the foot of the trunk. At size 1 the trunk spans 0 to 1.2 and the crown 1.1 to 2.9,
// so they overlap and no gap shows at any positive size.
void tree(ModelKit& k, SceneNode* parent, Vec3 where, float size) {
    SceneNode* t = k.group("Tree", where, parent);
    k.part("Trunk", ProceduralMesh::cylinder(0.12f * size, 0.16f * size, 1.2f * size, 8, k.material("Trunk", "#8a5a3b")),
           {0, 0.6f * size, 0}, t);
    k.part("Crown", ProceduralMesh::cylinder(0, 0.9f * size, 1.8f * size, 10, k.material("Leaves", "#3fae6a")),
           {0, 2.0f * size, 0}, t);
}

}  // namespace

jz::SceneModel IslandMapModel::build() {
    ModelKit k("kuloo_island");
    SceneNode* land = k.group("01_Land", {});
    k.part("01_Sea", ProceduralMesh::cylinder(90, 90, 0.2f, 48, k.material("Sea", "#2f9fd6", 0.3f)), {0, -0.1f, 0}, land);
    k.part("01_Beach", ProceduralMesh::cylinder(37.5f, 40.5f, 3.5f, 48, k.material("Sand", "#f3dca2")), {0, 1.75f, 0}, land);
    k.part("01_Grass", ProceduralMesh::cylinder(35.0f, 36.0f, 0.2f, 48, k.material("Grass", "#8fd36a")), {0, 3.5f, 0}, land);
    // Spans 3.51 to 3.61, so its top clears the grass by 0.01; two faces in the same plane would
    // flicker.
    k.part("01_Meadow", ProceduralMesh::cylinder(26.0f, 26.5f, 0.1f, 40, k.material("Meadow", "#a6e07c")),
           {0, kGround - 0.04f, 0}, land);

    // Route tiles: each node at its cell's centre, its slab reaching down to the grass.
    SceneNode* route = k.group("02_Route", {});
    const auto tile_top = k.material("Route tile", "#fff6de");
    const auto tile_edge = k.material("Route edge", "#e2c98f");
    for (std::size_t i = 0; i < IslandLayoutTable::ROUTE.size(); ++i) {
        const IslandRouteCell& c = IslandLayoutTable::ROUTE[i];
        // The table's rotation_y is in radians, unlike the degrees given to turn_z further down.
        SceneNode* tile = k.group(numbered("02_Route_Tile_%02d", int(i)), at(c), route, Quat::from_axis_angle({0, 1, 0}, float(c.rotation_y)));
        // Odd and even cells alternate in colour. The count of 40 is even, so the pattern still
        // alternates where cell 39 meets cell 0.
        k.part("Slab", ProceduralMesh::box({float(c.width), kTileDepth, float(c.depth)}, i % 2 ? tile_top : tile_edge),
               {0, -kTileDepth / 2, 0}, tile);
    }

    // Plot pads where the buildings stand.
    SceneNode* plots = k.group("03_Plots", {});
    const auto pad = k.material("Plot pad", "#cfe6ae");
    for (std::size_t j = 0; j < IslandLayoutTable::PLOTS.size(); ++j) {
        const IslandPlot& p = IslandLayoutTable::PLOTS[j];
        SceneNode* node = k.group(numbered("03_Plot_Pad_%02d", int(j)), {float(p.x), float(p.y), float(p.z)}, plots,
                                  Quat::from_axis_angle({0, 1, 0}, float(p.rotation_y)));
        // The pad's top ends 0.01 above the plot's own height and the rest sinks below it.
        k.part("Pad", ProceduralMesh::box({4.4f, 0.08f, 3.6f}, pad), {0, -0.03f, 0}, node);
    }

    // Trees on the meadow and along the beach.
    SceneNode* decor = k.group("05_Scenery", {});
    for (int i = 0; i < 14; ++i) {
        // 0.4488 is about a fourteenth of a full turn in radians, so 14 trees close the circle.
        // Odd ones stand on the sand at radius 36.5, even ones on the meadow at 15.5.
        const float a = float(i) * 0.4488f + 0.2f;
        const float r = i % 2 ? 36.5f : 15.5f;
        tree(k, decor, {std::cos(a) * r, i % 2 ? 3.5f : kGround, std::sin(a) * r}, i % 2 ? 0.8f : 1.0f);
    }

    // The landmarks, tall enough to hide a piece behind them from the board's camera.
    SceneNode* marks = k.group("06_Landmarks", {});
    k.part("06_Landmarks_Volcano", ProceduralMesh::cylinder(2.5f, 10.0f, 9.0f, 24, k.material("Volcano rock", "#8c6f5c")),
           {0, kGround + 4.5f, 0}, marks);
    // Spans 8.9 to 9.2 above the ground, so it starts inside the cone, whose top is at 9.0, and
    // shows 0.2 above the rim.
    k.part("06_Landmarks_Lava", ProceduralMesh::cylinder(2.2f, 2.4f, 0.3f, 20, k.material("Lava", "#ff8a3d", 0.4f)),
           {0, kGround + 9.05f, 0}, marks);
    SceneNode* lighthouse = k.group("Lighthouse", {-17.0f, kGround, -8.0f}, marks);
    k.part("06_Landmarks_LighthouseTower",
           ProceduralMesh::cylinder(0.9f, 1.4f, 7.0f, 16, k.material("Lighthouse white", "#fbf7ef")), {0, 3.5f, 0},
           lighthouse);
    k.part("LighthouseLamp", ProceduralMesh::cylinder(0.7f, 0.7f, 0.8f, 16, k.material("Lamp glass", "#ffe27a", 0.2f)),
           {0, 7.4f, 0}, lighthouse);
    k.part("LighthouseRoof", ProceduralMesh::cylinder(0, 1.1f, 0.9f, 16, k.material("Lighthouse red", "#e8483f")),
           {0, 8.25f, 0}, lighthouse);
    // One landmark nested inside a group of its own, as imported sub-scenes are.
    SceneNode* windmill = k.group("Windmill", {13.0f, kGround, 9.0f}, decor);
    k.part("06_Landmarks_WindmillTower",
           ProceduralMesh::cylinder(1.1f, 1.7f, 5.5f, 12, k.material("Windmill wall", "#f0d9b5")), {0, 2.75f, 0}, windmill);
    // The tower's radius at this height is about 1.15, so an offset of 1.5 keeps the blades in
    // front of the wall.
    SceneNode* hub = k.group("WindmillHub", {0, 5.0f, 1.5f}, windmill);
    for (int blade = 0; blade < 4; ++blade)
        k.part("WindmillBlade", ProceduralMesh::box({0.5f, 3.2f, 0.08f}, k.material("Sail", "#ffffff")), {0, 0, 0}, hub,
               turn_z(45.0f + 90.0f * blade), {1, 1, 1});
    k.part("06_Landmarks_ClockTower", ProceduralMesh::box({2.4f, 7.5f, 2.4f}, k.material("Clock stone", "#d9cbb0")),
           {8.0f, kGround + 3.75f, -14.0f}, marks);
    // k.model is a member, not a local variable, so a plain return would copy it.
    return std::move(k.model);
}

std::string IslandMapModel::placements_json() {
    using ordered = nlohmann::ordered_json;
    struct Facility {
        const char* id;
        const char* asset;
        int cell;
        const char* status;
        float distance;     // toward the middle; negative out to sea
        float scale;
        float turn;         // on top of the cell's own turn
    };
    // `cell` indexes ROUTE without a bounds check and must stay within 0 to 39.
    const Facility facilities[] = {{"item_shop", "item_shop", 1, "active", 5.2f, 0.9f, 3.14159265f},
                                   {"bank", "bank", 12, "planned", 5.4f, 0.95f, 3.14159265f},
                                   {"ferry_west", "ferry", 14, "planned", -5.0f, 0.85f, 0},
                                   {"ferry_east", "ferry", 26, "planned", -5.0f, 0.85f, 0}};
    ordered list = ordered::array();
    for (const Facility& f : facilities) {
        const IslandRouteCell& c = IslandLayoutTable::ROUTE[std::size_t(f.cell)];
        // The sign of the distance also picks the height: 3.75 for the seaward ferries, 3.7 for
        // the inland buildings.
        const Vec3 p = inward(c, f.distance, f.distance < 0 ? 3.75f : kGround + 0.1f);
        double turn = c.rotation_y + f.turn;
        // Brings a half-turned building back to at most pi: 1.5708 + 3.1416 = 4.7124 becomes
        // -1.5708. One subtraction is enough while the cell's own turn does not exceed pi.
        if (turn > 3.14159265) turn -= 2 * 3.14159265;
        // Floats widened to double print stray digits: 0.9f would come out as 0.8999999761581421,
        // and rounding to five places restores 0.9.
        const auto round5 = [](double v) { return std::round(v * 1e5) / 1e5; };
        list.push_back({{"id", f.id},
                        {"asset", f.asset},
                        {"routeIndex", f.cell},
                        {"status", f.status},
                        {"position", {round5(p.x), round5(p.y), round5(p.z)}},
                        {"rotationY", round5(turn)},
                        {"scale", round5(f.scale)}});
    }
    // The ordered JSON type keeps keys as inserted, so this order is the order in the written
    // text.
    const ordered file{{"version", 1}, {"mapId", "kuloo_island"}, {"placements", list}};
    return file.dump(2) + "\n";
}

}  // namespace assetgen
