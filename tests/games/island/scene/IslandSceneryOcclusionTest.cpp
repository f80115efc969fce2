/*
 * Checks that landmarks standing between the camera and a target turn nearly transparent, and get
 * back exactly the materials they had once they no longer hide anything. The fixture builds a
 * small map and collects its landmarks; each test then calls update with a camera and a list of
 * targets and reads the fade flags, the material overrides or the count of box tests. A last test
 * reads the packaged island model and compares its tiles and pads with the layout file.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FileIO.h"
#include "JsonRead.h"
#include "PackagedFiles.h"
#include "GltfReader.h"
#include "IslandSceneryOcclusion.h"
#include "ProceduralMesh.h"

namespace jz {
namespace {

// A map with one tower between the camera and the origin, one off to the side, and a plain hill.
class Occlusion : public ::testing::Test {
protected:
    Occlusion() {
        own = make_material("own override", Rgba::hex("#ff0000"));
        SceneNode* tower = map.add_child("06_Landmarks_Tower");
        // The box mesh is copied, because a second surface is added to it below.
        auto mesh = std::make_shared<SceneMesh>(*ProceduralMesh::box({2, 6, 2}, make_material("stone", Rgba::hex("#d0c0a0"))));
        SceneSurface bare = mesh->surfaces[0];
        bare.material = nullptr;
        mesh->surfaces.push_back(bare);   // a surface without a material
        tower->set_mesh(mesh);
        // The camera looks down 1 for every 3 along z. The sight line to a target at (0, 1.5, 0)
        // therefore passes z 10 at about 4.8, where this 6 high tower stands in its way.
        tower->set_position({0, 3, 10});
        // Slot 0 has an override and slot 1 has none, so both ways of fading and restoring a
        // surface are covered.
        tower->set_material_override(0, own);
        SceneNode* group = map.add_child("Scenery");
        group->add_child("06_Landmarks_Far")->set_mesh(ProceduralMesh::box({2, 6, 2}));
        group->children()[0]->set_position({40, 3, 0});
        map.add_child("06_Landmarks_Group");   // a group without a mesh is no landmark
        map.add_child("Hill")->set_mesh(ProceduralMesh::box({4, 8, 4}));
        camera.set_viewport(1280, 720);
        camera.set_view_height(30);
        camera.look_at({0, 20, 60}, {0, 0, 0});
        // Runs last, when the map is complete. The map is declared before the occlusion object and
        // so outlives it.
        occlusion.collect(map);
    }
    SceneNode* tower() { return map.find("06_Landmarks_Tower"); }

    SceneNode map{"map"};
    MaterialRef own;
    OrthoRig camera;
    IslandSceneryOcclusion occlusion;
};

// The order matters to the tests below: index 0 is the tower in the way, index 1 the far one.
TEST_F(Occlusion, CollectsNamedMeshesNestedOnesIncluded) {
    ASSERT_EQ(occlusion.landmarks(), 2u);
    EXPECT_EQ(occlusion.landmark(0)->name(), "06_Landmarks_Tower");
    EXPECT_EQ(occlusion.landmark(1)->name(), "06_Landmarks_Far");
}

TEST_F(Occlusion, FadesWhatHidesATargetAndRestoresExactlyItsOverrides) {
    occlusion.update(camera, {{0, 1.5f, 0}});
    EXPECT_TRUE(occlusion.faded(0));
    EXPECT_FALSE(occlusion.faded(1));
    const auto& faded = tower()->material_overrides();
    ASSERT_EQ(faded.size(), 2u);
    EXPECT_TRUE(faded[0]->alpha_blend);
    EXPECT_NEAR(faded[0]->color.a, 0.12f, 1e-6f);
    // Tells the override from the mesh's material: the override's red is 1.0, the stone's 0xd0 /
    // 255, about 0.82.
    EXPECT_EQ(faded[0]->color.r, 1.0f) << "a copy of the surface's own override";
    ASSERT_TRUE(faded[1]);
    EXPECT_TRUE(faded[1]->alpha_blend) << "a new plain material where the surface had none";
    // Kept in its own reference, since faded refers to the node's live list and the next update
    // changes that list.
    const MaterialRef copy = faded[0];

    occlusion.update(camera, {{20, 1.5f, 0}});   // walked out
    EXPECT_FALSE(occlusion.faded(0));
    // The list must shrink back to one entry; an empty second entry left behind would not be an
    // exact restore.
    ASSERT_EQ(tower()->material_overrides().size(), 1u);
    EXPECT_EQ(tower()->material_overrides()[0], own);
    EXPECT_EQ(tower()->surface_material(1), nullptr);

    occlusion.update(camera, {{0, 1.5f, 0}});
    EXPECT_EQ(tower()->material_overrides()[0], copy) << "made on the first fade only";
    occlusion.update(camera, {});
    EXPECT_FALSE(occlusion.faded(0)) << "an empty list restores every landmark";
    EXPECT_EQ(tower()->material_overrides()[0], own);
}

TEST_F(Occlusion, StillCameraCostsNothingAndUnseenTargetsAreSkipped) {
    occlusion.update(camera, {{0, 1.5f, 0}});
    // The counter shows whether update did any work. With the same camera and targets it must
    // stand still, and a camera raised by 0.5 must move it.
    const std::uint64_t tests = occlusion.box_tests();
    occlusion.update(camera, {{0, 1.5f, 0}});
    EXPECT_EQ(occlusion.box_tests(), tests);
    camera.look_at({0, 20.5f, 60}, {0, 0, 0});
    occlusion.update(camera, {{0, 1.5f, 0}});
    EXPECT_GT(occlusion.box_tests(), tests);

    // Behind the camera, or closer to its plane than 0.3: skipped.
    const Vec3 back = camera.rotation().rotate({0, 0, 1});
    const std::uint64_t before = occlusion.box_tests();
    occlusion.update(camera, {camera.position() + back * 5.0f, camera.position() - back * 0.2f});
    EXPECT_EQ(occlusion.box_tests(), before);
    EXPECT_FALSE(occlusion.faded(0));
}

// The hill is so large that it surrounds the target, yet it must stay as it is, because its name
// does not mark it as a landmark.
TEST_F(Occlusion, AMapWithoutLandmarksChangesNothing) {
    SceneNode plain;
    SceneNode* hill = plain.add_child("Hill");
    hill->set_mesh(ProceduralMesh::box({50, 50, 50}));
    IslandSceneryOcclusion none;
    none.collect(plain);
    none.update(camera, {{0, 1.5f, 0}});
    EXPECT_EQ(none.landmarks(), 0u);
    EXPECT_TRUE(hill->material_overrides().empty());
}

// The packaged island: its landmarks are found, and its tiles and pads stand where the layout says.
TEST(IslandMapModelTest, TilesAndPadsFollowTheLayoutAndLandmarksAreFound) {
    const auto bytes = read_file(packaged_path("assets/kuloo_island/kuloo_island.glb"));
    ASSERT_TRUE(bytes);
    SceneModel model = GltfReader::read(*bytes);
    ASSERT_FALSE(model.empty());
    IslandSceneryOcclusion occlusion;
    occlusion.collect(*model.root);
    EXPECT_GE(occlusion.landmarks(), 3u);
    EXPECT_LE(occlusion.landmarks(), 5u);
    bool nested = false;
    // A landmark whose grandparent is the model's root sits directly in a top-level group; one
    // found elsewhere counts as nested.
    for (std::size_t i = 0; i < occlusion.landmarks(); ++i)
        nested = nested || occlusion.landmark(i)->parent()->parent() != model.root.get();
    EXPECT_TRUE(nested) << "one landmark lies inside a group of its own";

    const auto text = read_file(packaged_path("assets/kuloo_island/map_layout.json"));
    ASSERT_TRUE(text);
    const json layout = *parse_json(*text);
    // A failed ASSERT in here leaves this lambda alone: the rest of its list is skipped, but the
    // other list is still checked.
    const auto check = [&](const char* pattern, const json& list, bool with_size) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            char name[40];
            std::snprintf(name, sizeof name, pattern, int(i));
            SCOPED_TRACE(name);
            const SceneNode* node = model.root->find(name);
            ASSERT_NE(node, nullptr);
            const json& p = list[i]["position"];
            const Vec3 at = node->global_transform().map_point({0, 0, 0});
            EXPECT_NEAR(at.x, p[0].get<float>(), 0.01f);
            EXPECT_NEAR(at.y, p[1].get<float>(), 0.01f);
            EXPECT_NEAR(at.z, p[2].get<float>(), 0.01f);
            // A turn by yaw about y takes the x axis to (cos, 0, -sin), so a quarter turn gives
            // (0, 0, -1). Checking both parts also catches a turn in the wrong direction.
            const Vec3 x_axis = node->global_transform().map_vector({1, 0, 0});
            const float yaw = list[i]["rotation_y"].get<float>();
            EXPECT_NEAR(x_axis.x, std::cos(yaw), 0.01f);
            EXPECT_NEAR(x_axis.z, -std::sin(yaw), 0.01f);
            if (!with_size) continue;
            const Box3 slab = node->children()[0]->mesh()->bounds();
            EXPECT_NEAR(slab.size().x, list[i]["card_size"][0].get<float>(), 0.01f);
            EXPECT_NEAR(slab.size().z, list[i]["card_size"][1].get<float>(), 0.01f);
            // The slab hangs below its tile node: one reaching 0.1 above its own origin must sit
            // at y -0.1.
            EXPECT_NEAR(node->children()[0]->position().y + slab.max.y, 0, 0.01f) << "the tile's top at its position";
        }
    };
    // The sizes are fixed first, because the check would pass on an empty list without looking at
    // anything.
    ASSERT_EQ(layout["route"].size(), 40u);
    ASSERT_EQ(layout["plots"].size(), 22u);
    check("02_Route_Tile_%02d", layout["route"], true);
    check("03_Plot_Pad_%02d", layout["plots"], false);
}

}  // namespace
}  // namespace jz
