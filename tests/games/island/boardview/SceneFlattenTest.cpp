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
    SceneNode* roof = wall->add_child("Roof");
    roof->set_mesh(ProceduralMesh::box({1, 1, 1}, blue));
    roof->set_position({0, 3, 0});
    SceneNode* door = model.add_child("Door");
    door->set_mesh(ProceduralMesh::box({1, 1, 1}, blue));
    door->set_scale({2, 2, 2});
    SceneNode* hit = model.add_child("Hit");
    hit->set_mesh(ProceduralMesh::box({1, 1, 1}, red));
    hit->set_collision(2, Box3::from({0, 0, 0}, {1, 1, 1}));

    const Box3 before = scene_bounds(model);
    auto flat = SceneFlatten::flatten(model);
    ASSERT_NE(flat->mesh(), nullptr);
    EXPECT_EQ(flat->mesh()->surfaces.size(), 2u);
    EXPECT_EQ(flat->position(), (Vec3{100, 0, 0}));
    ASSERT_EQ(flat->children().size(), 1u);  // only the pickable part keeps its node
    EXPECT_EQ(flat->children()[0]->name(), "Hit");
    const Box3 after = scene_bounds(*flat);
    EXPECT_EQ(after, before);
    EXPECT_EQ(model.find("Roof")->mesh(), roof->mesh());  // the source is untouched
}

}  // namespace
}  // namespace jz
