#include "IslandBoardMap.h"

#include "FileIO.h"
#include "JsonRead.h"
#include "PackagedFiles.h"
#include "IslandOptions.h"

#include "IslandBoardLayout.h"
#include "ProceduralMesh.h"

namespace jz {

json PackagedIslandMap::definition(const std::string& map_id) { return IslandOptions::map_definition(map_id); }

std::optional<json> PackagedIslandMap::layout(const json& definition) {
    const std::string relative = read_string(definition, "layoutPath");
    const std::string path = relative.empty() ? "" : packaged_path(relative);
    if (path.empty()) return std::nullopt;
    const auto text = read_file(path);
    return text ? parse_json(*text) : std::nullopt;
}

std::unique_ptr<SceneNode> IslandMapStandIn::load(const json&, const json& layout) {
    auto root = std::make_unique<SceneNode>("IslandMap");
    SceneNode* ground = root->add_child("Ground");
    ground->set_mesh(ProceduralMesh::cylinder(36, 38, 3, 48, make_material("sand", Rgba::hex("#f3dca0"))));
    ground->set_position({0, 2.1f, 0});
    const auto tile = make_material("tile", Rgba::hex("#fffaf0"));
    const auto lawn = make_material("plot", Rgba::hex("#8fd47a"));
    const auto board = IslandBoardLayout::read(layout);
    if (!board) return nullptr;
    for (const BoardTile& t : board->tiles()) {
        SceneNode* n = root->add_child("Tile");
        n->set_mesh(ProceduralMesh::box({t.width, 0.3f, t.depth}, tile));
        n->set_position(t.position - Vec3{0, 0.15f, 0});
        n->set_rotation(Quat::from_axis_angle({0, 1, 0}, t.rotation_y));
    }
    for (const BoardPlotSpot& p : board->plots()) {
        SceneNode* n = root->add_child("Plot");
        n->set_mesh(ProceduralMesh::box({3.6f, 0.2f, 3.6f}, lawn));
        n->set_position(p.position - Vec3{0, 0.1f, 0});
        n->set_rotation(Quat::from_axis_angle({0, 1, 0}, p.rotation_y));
    }
    return root;
}

}  // namespace jz
