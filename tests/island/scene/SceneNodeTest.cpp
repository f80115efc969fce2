/*
 * Checks the bookkeeping of scene nodes: revision stamps, ownership of children, material
 * overrides and cloning. Skins refer to bones by node id, which is why cloning has to do more than
 * copy fields.
 */
#include "island/scene/SceneNode.h"

#include <gtest/gtest.h>

#include "island/scene/ProceduralMesh.h"

namespace jz {
namespace {

TEST(SceneNode, ChangesStampANewRevisionAndNoOpsDoNot) {
    SceneNode n("n");
    const auto r0 = n.revision();
    // A new node is already at the origin and visible, so these calls set what is there and must
    // not stamp a revision.
    n.set_position({0, 0, 0});
    n.set_visible(true);
    EXPECT_EQ(n.revision(), r0);
    n.set_position({1, 0, 0});
    const auto r1 = n.revision();
    EXPECT_NE(r1, r0);
    const auto c0 = n.child_revision();
    n.add_child("c");
    EXPECT_NE(n.child_revision(), c0);
    // Gaining a child stamps child_revision and leaves the node's own revision alone.
    EXPECT_EQ(n.revision(), r1);
}

TEST(SceneNode, RefusesToBecomeItsOwnAncestor) {
    auto root = std::make_unique<SceneNode>("root");
    SceneNode* raw = root.get();
    SceneNode* child = root->add_child("child");
    // Accepting this would make a cycle of owners. The refusal returns null and must come before
    // the pointer is moved from, or the tree would be lost to the caller.
    EXPECT_EQ(child->add_child(std::move(root)), nullptr);
    ASSERT_EQ(root.get(), raw);  // still the caller's
    EXPECT_EQ(raw->children().size(), 1u);
}

TEST(SceneNode, OverridesFallBackToTheMeshMaterial) {
    const auto own = make_material("own", Rgba::hex("#ff0000"));
    const auto other = make_material("other", Rgba::hex("#00ff00"));
    SceneNode n;
    n.set_mesh(ProceduralMesh::box({1, 1, 1}, own));
    EXPECT_EQ(n.surface_material(0), own);
    n.set_material_override(0, other);
    EXPECT_EQ(n.surface_material(0), other);
    // A null override removes the entry instead of storing an empty material.
    n.set_material_override(0, nullptr);
    EXPECT_EQ(n.surface_material(0), own);
    EXPECT_TRUE(n.material_overrides().empty());
}

TEST(SceneNode, CloneGivesNewIdsAndPointsSkinsIntoTheCopy) {
    SceneNode root("figure");
    SceneNode* hip = root.add_child("Hip");
    SceneNode* hand = hip->add_child("Hand_R");
    SceneNode* body = root.add_child("Body");
    auto skin = std::make_shared<SceneSkin>();
    skin->joints = {hip->id(), hand->id()};
    skin->inverse_binds.assign(2, Mat4::identity());
    body->set_skin(skin);
    body->add_tag("skinned");
    auto copy = root.clone();
    EXPECT_EQ(copy->count(), 4u);
    EXPECT_NE(copy->id(), root.id());
    SceneNode* copy_body = copy->find("Body");
    ASSERT_TRUE(copy_body && copy_body->skin());
    // The copy's joints must be the ids of its own bones, or the cloned body would follow the
    // first figure.
    EXPECT_EQ(copy_body->skin()->joints[0], copy->find("Hip")->id());
    EXPECT_EQ(copy_body->skin()->joints[1], copy->find("Hand_R")->id());
    EXPECT_TRUE(copy_body->has_tag("skinned"));
    // The skin is held by shared pointer, so clone must give the copy a new one and not rewrite
    // the ids in place.
    EXPECT_EQ(body->skin()->joints[0], hip->id());
}

}  // namespace
}  // namespace jz
