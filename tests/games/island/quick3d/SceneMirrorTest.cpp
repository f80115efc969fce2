/*
 * Checks that a tree of scene nodes is copied into live Qt Quick 3D objects, and that this happens
 * at a sync and not at the moment of a change. Each test edits the tree under root, calls sync,
 * then finds the matching object by node id and reads its class, parent and properties through
 * Qt's meta-object system. The live object count shows whether shared resources are made once and
 * released when their last user leaves the tree.
 */
#include "SceneMirror.h"

#include <QColor>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuick3DObject>
#include <QVector3D>
#include <gtest/gtest.h>

#include "Quick3DFactory.h"
#include "ProceduralMesh.h"

namespace jz {
namespace {

// The members depend on their order: the factory needs the engine, and the mirror needs the
// factory and the scene object. They are destroyed in reverse, so the mirror goes before what it
// refers to.
class SceneMirrorTest : public ::testing::Test {
protected:
    QQmlEngine engine;
    Quick3DFactory factory{&engine};
    std::unique_ptr<QQuick3DObject> scene{factory.make("Node")};
    SceneMirror mirror{factory, scene.get()};
    SceneNode root{"root"};

    // The object is used without a null check, so the node must have been through a sync first.
    QVariant prop(const SceneNode& n, const char* name) { return mirror.object_of(n.id())->property(name); }
    QObject* material_of(const SceneNode& n, int i) {
        QQmlListReference list(mirror.object_of(n.id()), "materials");
        return list.at(i);
    }
};

TEST_F(SceneMirrorTest, ChangesReachQuick3DAtTheNextSync) {
    mirror.sync(root);
    SceneNode* crate = root.add_child("crate");
    const auto red = make_material("red", Rgba::hex("#ff0000"));
    crate->set_mesh(ProceduralMesh::box({1, 1, 1}, red));
    EXPECT_EQ(mirror.object_of(crate->id()), nullptr);
    mirror.sync(root);
    QQuick3DObject* model = mirror.object_of(crate->id());
    ASSERT_TRUE(model);
    EXPECT_STREQ(model->metaObject()->className(), "QQuick3DModel");
    EXPECT_EQ(model->parentItem(), mirror.object_of(root.id()));
    EXPECT_EQ(material_of(*crate, 0)->property("baseColor").value<QColor>(), QColor("#ff0000"));

    crate->set_position({1, 2, 3});
    crate->set_visible(false);
    // The object still has its old position, because a setter on the node does not touch Qt before
    // the next sync.
    EXPECT_EQ(prop(*crate, "position").value<QVector3D>(), QVector3D(0, 0, 0));
    mirror.sync(root);
    EXPECT_EQ(prop(*crate, "position").value<QVector3D>(), QVector3D(1, 2, 3));
    EXPECT_FALSE(prop(*crate, "visible").toBool());

    crate->set_material_override(0, make_material("blue", Rgba::hex("#0000ff")));
    mirror.sync(root);
    EXPECT_EQ(material_of(*crate, 0)->property("baseColor").value<QColor>(), QColor("#0000ff"));

    // Moved under another parent: the same object, reparented.
    SceneNode* shelf = root.add_child("shelf");
    // take_child hands over the node itself, so its id survives the move and the mirror can match
    // it to the object it already has.
    shelf->add_child(root.take_child(crate));
    mirror.sync(root);
    EXPECT_EQ(mirror.object_of(crate->id()), model);
    EXPECT_EQ(model->parentItem(), mirror.object_of(shelf->id()));

    // The id is copied first, since the node must not be read once it is removed.
    const std::uint64_t gone = crate->id();
    shelf->remove_child(crate);
    mirror.sync(root);
    EXPECT_EQ(mirror.object_of(gone), nullptr);
}

TEST_F(SceneMirrorTest, RemovingASubtreeReturnsTheLiveObjectCountToItsBaseline) {
    mirror.sync(root);
    // Taken after a first sync, so what the bare root needs is already part of the baseline.
    const int baseline = mirror.live_objects();
    SceneNode* group = root.add_child("group");
    const auto shared_mesh = ProceduralMesh::sphere(1, 8, 4, make_material("m", Rgba::hex("#00ff00")));
    for (int i = 0; i < 5; ++i) {
        SceneNode* n = group->add_child("ball");
        // One mesh for five balls: it adds one geometry and one material, not five of each.
        n->set_mesh(shared_mesh);
        n->add_child("socket");
    }
    auto texture = std::make_shared<SceneTexture>();
    auto textured = std::make_shared<SceneMaterial>();
    textured->texture = texture;
    group->children()[0]->set_material_override(0, textured);
    group->children()[1]->set_instances({SceneInstance{}, SceneInstance{{2, 0, 0}, {}, {1, 1, 1}, {}}});
    SceneNode* skinned = group->add_child("skinned");
    skinned->set_mesh(ProceduralMesh::box({1, 1, 1}));
    auto skin = std::make_shared<SceneSkin>();
    // A joint names its node by id, and inverse_binds holds one matrix for each joint in the same
    // order.
    skin->joints = {group->children()[2]->id()};
    skin->inverse_binds = {Mat4::identity()};
    skinned->set_skin(skin);
    mirror.sync(root);
    // 1 group + 5 balls + 5 sockets + skinned + 2 geometries + 3 materials + texture and its data
    // + instancing + skin
    EXPECT_EQ(mirror.live_objects(), baseline + 21);
    EXPECT_EQ(qvariant_cast<QObject*>(prop(*skinned, "skin")) != nullptr, true);

    // The test still holds the mesh, texture, material and skin here. The count must therefore
    // fall because the tree no longer uses them, not because the scene data was freed.
    root.remove_child(group);
    mirror.sync(root);
    EXPECT_EQ(mirror.live_objects(), baseline);
}

// A Qt object cannot change its class, so gaining a mesh means a new object for the same node. The
// child's object has to move to the new parent, or it would be left with the old one.
TEST_F(SceneMirrorTest, AMeshAddedLaterTurnsTheNodeIntoAModelAndKeepsItsChildren) {
    SceneNode* n = root.add_child("n");
    SceneNode* child = n->add_child("child");
    mirror.sync(root);
    EXPECT_STREQ(mirror.object_of(n->id())->metaObject()->className(), "QQuick3DNode");
    n->set_mesh(ProceduralMesh::plane(1, 1));
    mirror.sync(root);
    EXPECT_STREQ(mirror.object_of(n->id())->metaObject()->className(), "QQuick3DModel");
    EXPECT_EQ(mirror.object_of(child->id())->parentItem(), mirror.object_of(n->id()));
    mirror.clear();
    EXPECT_EQ(mirror.live_objects(), 0);
}

TEST_F(SceneMirrorTest, PointLightsAndCutOutMaterials) {
    SceneNode* lamp = root.add_child("lamp");
    lamp->set_point_light(ScenePointLight{Rgba::hex("#fff4df"), 1.1f, 9});
    SceneNode* icon = root.add_child("icon");
    auto cut = std::make_shared<SceneMaterial>();
    cut->alpha_scissor = true;
    icon->set_mesh(ProceduralMesh::plane(1, 1, cut));
    mirror.sync(root);
    QQuick3DObject* light = mirror.object_of(lamp->id());
    ASSERT_TRUE(light);
    EXPECT_STREQ(light->metaObject()->className(), "QQuick3DPointLight");
    EXPECT_NEAR(light->property("brightness").toDouble(), 1.1, 1e-6);
    EXPECT_GT(light->property("quadraticFade").toDouble(), 0);
    // The number for Mask is looked up by name in the property's own enum, so the test does not
    // depend on its value.
    EXPECT_EQ(material_of(*icon, 0)->property("alphaMode").toInt(),
              material_of(*icon, 0)->metaObject()->property(material_of(*icon, 0)->metaObject()->indexOfProperty("alphaMode"))
                  .enumerator().keyToValue("Mask"));
    // Without its light the node falls back to a plain one, again as a new object. It is looked up
    // by id, as the earlier light pointer may no longer be valid.
    lamp->set_point_light(std::nullopt);
    mirror.sync(root);
    EXPECT_STREQ(mirror.object_of(lamp->id())->metaObject()->className(), "QQuick3DNode");
}

}  // namespace
}  // namespace jz
