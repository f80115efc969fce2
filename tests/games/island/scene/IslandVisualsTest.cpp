/*
 * Checks how item and building models are loaded, brought to a common size and set up for their
 * pictures. Items are fitted so that they stand on the origin with a given longest side; buildings
 * of one family share a single scale, so their levels stay comparable. Models come from a shared
 * library that outlives the single test, so tests on loading compare its load counter before and
 * after and do not expect fixed totals. Bounds are measured on the finished node trees, with small
 * tolerances for float rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "IslandItems.h"
#include "IslandItemVisual.h"
#include "IslandModelLibrary.h"
#include "IslandModelPreview.h"
#include "ProceduralMesh.h"
#include "SceneBounds.h"

namespace jz {
namespace {

// The longest side is the measure that fitting works with, whichever axis it lies on.
float longest(const Box3& b) {
    const Vec3 s = b.size();
    return std::max({s.x, s.y, s.z});
}

void expect_vec(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(IslandItemVisualTest, ItemsStandOnTheOriginAtTheirExtent) {
    // An id without a model gives a node with nothing below it, not null. count() includes the
    // node itself, so 1 means it is alone.
    EXPECT_TRUE(IslandItemVisual::model("coins")->children().empty());
    EXPECT_EQ(IslandItemVisual::model("")->count(), 1u);

    const auto roadblock = IslandItemVisual::model("roadblock", 1.65f);
    const Box3 b = scene_bounds(*roadblock);
    // The extent given becomes the longest side. The model then rests on y 0 and is centred in x
    // and z.
    EXPECT_NEAR(longest(b), 1.65f, 1e-4f);
    EXPECT_NEAR(b.min.y, 0, 1e-4f);
    EXPECT_NEAR(b.centre().x, 0, 1e-4f);
    EXPECT_NEAR(b.centre().z, 0, 1e-4f);
    for (std::string_view id : IslandItems::IDS) {
        SCOPED_TRACE(std::string(id));
        const auto node = IslandItemVisual::model(std::string(id));
        ASSERT_EQ(node->children().size(), 1u);
        // 1.4 is the extent used when the caller gives none.
        EXPECT_NEAR(longest(scene_bounds(*node)), 1.4f, 1e-4f);
    }
}

TEST(IslandItemVisualTest, ModelsWithoutMeshesOrSizeStayAsLoaded) {
    SceneNode empty;
    empty.set_position({1, 2, 3});
    // With no mesh there are no bounds to fit to, so position and scale must stay untouched.
    IslandItemVisual::fit(empty, 1.4f);
    EXPECT_EQ(empty.position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(empty.scale(), (Vec3{1, 1, 1}));

    SceneNode flat;
    flat.set_position({0, 5, 0});
    // Fitting a side of 0.000005 to 1.4 would need a scale of 280000, so a model this small is
    // left alone.
    flat.add_child("speck")->set_mesh(ProceduralMesh::box({0.000005f, 0.000005f, 0.000005f}));
    IslandItemVisual::fit(flat, 1.4f);
    EXPECT_EQ(flat.position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(flat.scale(), (Vec3{1, 1, 1}));

    // Its own transform is kept and followed by the normalising scale and shift.
    SceneNode turned;
    turned.set_position({2, 1, 0});
    turned.set_scale({2, 2, 2});
    // The node's scale of 2 makes this box 2 by 1 by 0.5. Fitting the longest side to 1 halves it
    // to 1 by 0.5 by 0.25, and the shift cancels the position (2, 1, 0). That leaves x from -0.5
    // to 0.5, y from 0 to 0.5 and z from -0.125 to 0.125.
    turned.add_child("box")->set_mesh(ProceduralMesh::box({1, 0.5f, 0.25f}));
    IslandItemVisual::fit(turned, 1.0f);
    const Box3 b = scene_bounds(turned);
    expect_vec(b.min, {-0.5f, 0, -0.125f});
    expect_vec(b.max, {0.5f, 0.5f, 0.125f});
}

TEST(IslandItemVisualTest, PictureSceneOfAnItem) {
    const IslandPreviewScene scene = IslandItemVisual::preview_scene("shield");
    EXPECT_EQ(scene.width, 200);
    EXPECT_EQ(scene.height, 200);
    EXPECT_EQ(scene.samples, 0);
    EXPECT_FLOAT_EQ(scene.view_height, 1.9f);
    EXPECT_EQ(scene.eye, (Vec3{1.8f, 1.5f, 4}));
    EXPECT_EQ(scene.target, (Vec3{0, 0.65f, 0}));
    EXPECT_EQ(scene.ambient, Rgba::hex("#ffffff"));
    EXPECT_FLOAT_EQ(scene.ambient_energy, 0.8f);
    EXPECT_EQ(scene.sun, Quat::from_euler_degrees(-45, -25, 0));
    EXPECT_FLOAT_EQ(scene.sun_energy, 0.8f);
    ASSERT_NE(scene.model, nullptr);
    // The model is a plain pointer into the tree that root owns, so it is valid as long as the
    // scene is kept.
    EXPECT_EQ(scene.model->parent(), scene.root.get());
    EXPECT_NEAR(longest(scene_bounds(*scene.model)), 1.4f, 1e-4f);
}

TEST(IslandModelPreviewTest, BuildingPaths) {
    struct Case {
        const char* family;
        int level;
        const char* path;
    };
    // Levels run from 1 to 3. A level outside that range or an unknown family gives an empty path,
    // which instantiate then answers with a bare node.
    const Case cases[] = {
        {"bay_house", 4, ""},
        {"bay_house", 0, ""},
        {"castle", 1, ""},
        {"", 1, ""},
        {"seaside_commercial", 3, "assets/island_buildings/seaside_commercial_level3.glb"},
        {"bay_house", 1, "assets/island_buildings/bay_house_level1.glb"},
    };
    for (const Case& c : cases) EXPECT_EQ(IslandModelPreview::building_path(c.family, c.level), c.path) << c.family;
}

TEST(IslandModelPreviewTest, OnlyWhitelistedPathsAreLoaded) {
    IslandModelLibrary& library = IslandModelLibrary::shared();
    const int before = library.loads();
    // The paths come close to allowed ones: another folder, a level too high, a leading "../" and
    // an added ending. A path must match as a whole, not just in part.
    for (const char* path : {"assets/island_items/shield.glb", "assets/island_buildings/bay_house_level4.glb",
                             "../assets/island_tycoon/crown.glb", "assets/island_tycoon/crown.glb.bak", ""}) {
        const auto node = IslandModelPreview::instantiate(path);
        EXPECT_EQ(node->count(), 1u) << path;
        EXPECT_FALSE(node->mesh()) << path;
    }
    // The refusal comes before the library is asked; even a failed read would have raised the
    // counter.
    EXPECT_EQ(library.loads(), before);

    // Its picture shows the disc alone.
    const IslandPreviewScene scene = IslandModelPreview::preview_scene("assets/island_items/shield.glb");
    std::vector<Box3> meshes;
    collect_bounds(*scene.model, Mat4::identity(), meshes);
    EXPECT_TRUE(meshes.empty());
    ASSERT_NE(scene.root->find("PreviewDisc"), nullptr);
    EXPECT_EQ(library.loads(), before);
}

TEST(IslandModelPreviewTest, EveryWhitelistedModelLoadsOnceAndHasMeshes) {
    std::vector<std::string> paths;
    for (const IslandProp& p : IslandModelPreview::PROPS) paths.emplace_back(p.path);
    for (std::string_view family : IslandModelPreview::FAMILIES)
        for (int level = 1; level <= 3; ++level) paths.push_back(IslandModelPreview::building_path(family, level));
    // The props plus three levels for each family. A model added to either list changes this
    // total.
    ASSERT_EQ(paths.size(), 27u);
    for (const std::string& path : paths) IslandModelPreview::instantiate(path);
    // Taken after a full first round, so it does not matter which models earlier tests had already
    // loaded.
    const int after_first = IslandModelLibrary::shared().loads();
    for (const std::string& path : paths) {
        std::vector<Box3> meshes;
        collect_bounds(*IslandModelPreview::instantiate(path), Mat4::identity(), meshes);
        EXPECT_FALSE(meshes.empty()) << path;
    }
    for (int i = 0; i < 10; ++i) IslandModelPreview::preview_scene(paths[0]);
    EXPECT_EQ(IslandModelLibrary::shared().loads(), after_first);
}

TEST(IslandModelPreviewTest, MissingFilesAnswerEmptyNodesAndAreReadOnce) {
    IslandModelLibrary& library = IslandModelLibrary::shared();
    const int before = library.loads();
    EXPECT_EQ(library.instance("assets/island_items/none_such.glb")->count(), 1u);
    EXPECT_EQ(library.instance("assets/island_items/none_such.glb")->count(), 1u);
    // Two requests raise the counter by one, so the failed read is remembered too. This needs a
    // name that nothing has asked for earlier in the same process.
    EXPECT_EQ(library.loads(), before + 1);
}

TEST(IslandModelPreviewTest, FamilyLevelsShareOneScaleAndOnlyLevelThreeIsCrowned) {
    const std::string family = "finance_estate";
    float size = 0;
    std::vector<Vec3> sizes;
    float top = 0;
    for (int level = 1; level <= 3; ++level) {
        const Box3 b = IslandModelPreview::bounds(
            *IslandModelPreview::instantiate(IslandModelPreview::building_path(family, level)));
        const Vec3 s = b.size();
        // Overwritten on each pass, so after the loop it holds the top of level 3, where the crown
        // belongs.
        top = b.max.y;
        // Level 3 counts as 1.0 taller to leave room for its crown. If it is 3 high and no other
        // side in the family exceeds 4, the size is 4 and the shared scale 2.3 / 4 = 0.575.
        size = std::max({size, s.y + (level == 3 ? 1.0f : 0.0f), s.x, s.z});
        sizes.push_back(s);
    }
    const float k = 2.3f / std::max(0.001f, size);
    EXPECT_FLOAT_EQ(IslandModelPreview::family_size(family), size);
    // Read after family_size has measured the family; the three pictures below must reuse that
    // result and leave the counter as it is.
    const int measures = IslandModelPreview::family_measures();
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const IslandPreviewScene scene =
            IslandModelPreview::preview_scene(IslandModelPreview::building_path(family, level));
        EXPECT_NEAR(scene.model->scale().x, k, 1e-6f);
        EXPECT_NEAR(scene.model->scale().y, k, 1e-6f);
        const SceneNode* crown = scene.model->find("MaxLevelCrown");
        if (level < 3) {
            EXPECT_EQ(crown, nullptr);
            // Without the crown the model's height is its own, at the shared scale.
            EXPECT_NEAR(IslandModelPreview::bounds(*scene.model).size().y, sizes[level - 1].y * k, 1e-4f);
            continue;
        }
        ASSERT_NE(crown, nullptr);
        EXPECT_NEAR(crown->position().x, 0, 1e-6f);
        // The crown hangs below the scaled model, so its place is given in the model's own units,
        // without the factor k.
        EXPECT_NEAR(crown->position().y, top + 0.28f, 1e-4f);
        EXPECT_EQ(crown->scale(), (Vec3{0.85f, 0.85f, 0.85f}));
    }
    EXPECT_EQ(IslandModelPreview::family_measures(), measures);
}

TEST(IslandModelPreviewTest, PictureSceneOfAModel) {
    const IslandPreviewScene scene = IslandModelPreview::preview_scene("assets/island_tycoon/gavel.glb");
    EXPECT_EQ(scene.width, 280);
    EXPECT_EQ(scene.height, 240);
    EXPECT_EQ(scene.samples, 2);
    EXPECT_FLOAT_EQ(scene.view_height, 3.9f);
    EXPECT_EQ(scene.eye, (Vec3{4, 3.2f, 6}));
    EXPECT_EQ(scene.target, (Vec3{0, 1.0f, 0}));
    EXPECT_EQ(scene.ambient, Rgba::hex("#dcedff"));
    EXPECT_FLOAT_EQ(scene.ambient_energy, 0.65f);
    EXPECT_EQ(scene.sun, Quat::from_euler_degrees(-40, -30, 0));
    EXPECT_FLOAT_EQ(scene.sun_energy, 1.1f);
    // A prop is drawn at its own longest side.
    EXPECT_NEAR(longest(IslandModelPreview::bounds(*scene.model)), 2.3f, 1e-4f);

    const SceneNode* disc = scene.root->find("PreviewDisc");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->position(), (Vec3{0, -0.09f, 0}));
    const Box3 db = disc->mesh()->bounds();
    EXPECT_NEAR(db.size().y, 0.13f, 1e-6f);
    EXPECT_NEAR(db.max.x, 1.38f, 1e-4f);   // the wider bottom
    const Rgba c = disc->mesh()->surfaces[0].material->color;
    // Rounds to the nearest byte, as a channel such as 73 / 255 may come back slightly under 73
    // and would be cut to 72.
    const auto byte = [](float v) { return int(std::lround(v * 255)); };
    EXPECT_EQ(byte(c.r), 0x49);
    EXPECT_EQ(byte(c.g), 0x81);
    EXPECT_EQ(byte(c.b), 0x7a);
}

TEST(IslandModelPreviewTest, PulseRisesThenBouncesBackBelowAndSettles) {
    EXPECT_FLOAT_EQ(IslandModelPreview::pulse_factor(0), 1);
    // Halfway through the rise three quarters of the 0.12 is reached, 1.09 in all: the pulse
    // starts fast and slows towards its peak at 0.14.
    EXPECT_NEAR(IslandModelPreview::pulse_factor(0.07f), 1 + 0.12f * 0.75f, 1e-5f);
    EXPECT_NEAR(IslandModelPreview::pulse_factor(0.14f), 1.12f, 1e-5f);
    // Starts above the peak of 1.12, so the first sample replaces it. The way back is sampled in
    // steps of 0.005 to find the dip below 1, whose exact time is left open.
    float lowest = 2;
    for (float t = 0.14f; t < 0.42f; t += 0.005f) lowest = std::min(lowest, IslandModelPreview::pulse_factor(t));
    EXPECT_LT(lowest, 0.99f);
    // Just before the end the factor is already within 0.001 of 1, so the model does not jump when
    // the pulse stops.
    EXPECT_NEAR(IslandModelPreview::pulse_factor(0.4199f), 1, 1e-3f);
    EXPECT_FLOAT_EQ(IslandModelPreview::pulse_factor(0.42f), 1);
}

}  // namespace
}  // namespace jz
