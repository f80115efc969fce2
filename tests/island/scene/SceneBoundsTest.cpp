/*
 * Checks that scene_bounds() carries mesh boxes through the node transforms and joins them into
 * one box, with a fallback for a tree without meshes.
 */
#include "island/scene/SceneBounds.h"

#include <gtest/gtest.h>

#include "island/scene/ProceduralMesh.h"

namespace jz {
namespace {

void expect_box(const Box3& b, Vec3 lo, Vec3 hi) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.min[i], lo[i], 1e-5) << "min axis " << i;
        EXPECT_NEAR(b.max[i], hi[i], 1e-5) << "max axis " << i;
    }
}

TEST(SceneBounds, ChildPlacementTurnsTheMeshBox) {
    SceneNode root("root");
    SceneNode* child = root.add_child("child");
    child->set_position({2, 0, 0});
    child->set_scale({2, 2, 2});
    child->add_child("cube")->set_mesh(ProceduralMesh::box({1, 1, 1}));
    // The unit cube doubles to a half size of 1 around x = 2, so it spans 1 to 3.
    expect_box(scene_bounds(root), {1, -1, -1}, {3, 1, 1});
}

TEST(SceneBounds, IncludesTheNodesOwnTransformAndRotation) {
    SceneNode node("turned");
    node.set_mesh(ProceduralMesh::box({2, 1, 1}));
    node.set_rotation(Quat::from_euler_degrees(0, 90, 0));
    node.set_position({0, 5, 0});
    // The quarter turn about y swaps the extents: the length of 2 now lies along z and x shrinks
    // to ±0.5.
    expect_box(scene_bounds(node), {-0.5f, 4.5f, -1}, {0.5f, 5.5f, 1});
}

TEST(SceneBounds, TreeWithoutMeshesGivesTheUnitBoxAtTheOrigin) {
    SceneNode root("empty");
    root.set_position({7, 7, 7});
    root.add_child("a")->add_child("b");
    // The fallback box ignores the root's position of (7, 7, 7).
    expect_box(scene_bounds(root), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
}

TEST(SceneBounds, MergesSiblingMeshes) {
    SceneNode root;
    SceneNode* a = root.add_child("a");
    a->set_mesh(ProceduralMesh::sphere(1));
    a->set_position({-3, 0, 0});
    SceneNode* b = root.add_child("b");
    b->set_mesh(ProceduralMesh::box({1, 4, 1}));
    b->set_position({3, 0, 0});
    std::vector<Box3> boxes;
    // Yields one box per node with a mesh; the root has none and adds nothing.
    collect_bounds(root, Mat4::identity(), boxes);
    EXPECT_EQ(boxes.size(), 2u);
    // The sphere reaches x = -4 and the box x = 3.5; the box's height gives y ±2 and the sphere's
    // radius z ±1.
    expect_box(scene_bounds(root), {-4, -2, -1}, {3.5f, 2, 1});
}

}  // namespace
}  // namespace jz
