/*
 * Checks that SceneFlatten::flatten merges the meshes below a root into few surfaces without
 * changing the picture. The first test follows geometry: child offsets and scales go into the
 * vertices, while the root's position and a pickable child stay as nodes. The second follows
 * materials: parts that differ only in colour share a surface that takes its colours from a small
 * texture, and the rest keep the material they came with.
 */
#include "SceneFlatten.h"

#include <gtest/gtest.h>

#include "ProceduralMesh.h"
#include "SceneBounds.h"

namespace jz {
namespace {

TEST(SceneFlatten, StillPartsBakeIntoOneSurfacePerMaterialInTheRootsSpace) {
    const auto red = make_material("red", Rgba::hex("#ff0000")), blue = make_material("blue", Rgba::hex("#0000ff"));
    SceneNode model("House");
    model.set_position({100, 0, 0});  // the root's own place is kept, not baked
    SceneNode* wall = model.add_child("Wall");
    wall->set_mesh(ProceduralMesh::box({1, 1, 1}, red));
    wall->set_position({2, 0, 0});
    // Roof hangs below Wall, so its offset has to add up through two levels: (2, 0, 0) + (0, 3, 0)
    // puts it at (2, 3, 0) in the root's space.
    SceneNode* roof = wall->add_child("Roof");
    roof->set_mesh(ProceduralMesh::box({1, 1, 1}, blue));
    roof->set_position({0, 3, 0});
    SceneNode* door = model.add_child("Door");
    door->set_mesh(ProceduralMesh::box({1, 1, 1}, blue));
    // The door's node does not survive, so its scale has to end up in the vertices as well.
    door->set_scale({2, 2, 2});
    SceneNode* hit = model.add_child("Hit");
    hit->set_mesh(ProceduralMesh::box({1, 1, 1}, red));
    // Collision is what keeps this part out of the merge. It is red and added last, so the blue
    // last UV below also shows it was left out.
    hit->set_collision(2, Box3::from({0, 0, 0}, {1, 1, 1}));

    const Box3 before = scene_bounds(model);
    auto flat = SceneFlatten::flatten(model);
    ASSERT_NE(flat->mesh(), nullptr);
    // Red and blue differ only in colour: one surface over a two-texel palette.
    ASSERT_EQ(flat->mesh()->surfaces.size(), 1u);
    const SceneSurface& s = flat->mesh()->surfaces[0];
    ASSERT_NE(s.material->texture, nullptr);
    // Two RGBA texels, red then blue, in the order the parts were added. The colours now live in
    // the texture, so the material's own is white.
    EXPECT_EQ(s.material->texture->rgba, (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(s.material->color, (Rgba{1, 1, 1, 1}));
    ASSERT_EQ(s.uvs.size(), s.positions.size());
    // Each U points at the centre of its texel, (i + 0.5) / 2, which gives 0.25 and 0.75 and keeps
    // clear of the neighbouring colour.
    EXPECT_EQ(s.uvs.front(), (std::array<float, 2>{0.25f, 0.5f}));  // the wall: red
    EXPECT_EQ(s.uvs.back(), (std::array<float, 2>{0.75f, 0.5f}));   // the door: blue
    EXPECT_EQ(flat->position(), (Vec3{100, 0, 0}));
    ASSERT_EQ(flat->children().size(), 1u);  // only the pickable part keeps its node
    EXPECT_EQ(flat->children()[0]->name(), "Hit");
    const Box3 after = scene_bounds(*flat);
    EXPECT_EQ(after, before);
    EXPECT_EQ(model.find("Roof")->mesh(), roof->mesh());  // the source is untouched
}

TEST(SceneFlatten, OnlyLooksThatDifferInColourAloneSharePalettes) {
    // Copies, because the fields are changed afterwards and the material from make_material should
    // stay as it is.
    auto glass = std::make_shared<SceneMaterial>(*make_material("glass", Rgba::hex("#88ccff")));
    glass->alpha_blend = true;
    glass->color.a = 0.5f;
    auto lamp = std::make_shared<SceneMaterial>(*make_material("lamp", Rgba::hex("#ffee88")));
    lamp->emission = {1, 0.9f, 0.5f};
    auto picture = std::make_shared<SceneMaterial>(*make_material("sign", Rgba::hex("#ffffff")));
    picture->texture = std::make_shared<SceneTexture>();
    SceneNode model("Shop");
    const MaterialRef looks[] = {make_material("wall", Rgba::hex("#ffffff")), make_material("roof", Rgba::hex("#cc3333")),
                                 glass, lamp, picture};
    // The order of the parts matters: the merged wall and roof come out as surface 0, then glass,
    // lamp and picture follow in the order they were added.
    for (const MaterialRef& m : looks) model.add_child(m->name)->set_mesh(ProceduralMesh::box({1, 1, 1}, m));
    auto flat = SceneFlatten::flatten(model);
    ASSERT_EQ(flat->mesh()->surfaces.size(), 4u);
    EXPECT_EQ(flat->mesh()->surfaces[0].material->texture->width, 2);  // wall and roof
    // Compares pointers: a material that cannot join a palette is passed on as the same object.
    EXPECT_EQ(flat->mesh()->surfaces[1].material, glass);
    EXPECT_EQ(flat->mesh()->surfaces[2].material, lamp);
    EXPECT_EQ(flat->mesh()->surfaces[3].material, picture);
}

}  // namespace
}  // namespace jz
