/*
 * Builds one small scene in memory, writes it to glTF bytes, reads the bytes back and checks that
 * the scene survives. figure() supplies the scene to both tests, and expect_same_node() walks two
 * node trees in step. The first test then compares skin, mesh, material, texture and clip data
 * with the source model. The second compares bytes: two writes of equal scenes must match, and so
 * must a write of the scene that was read back.
 */
#include <gtest/gtest.h>

#include "island/scene/GltfReader.h"
#include "island/scene/GltfWriter.h"
#include "island/scene/ProceduralMesh.h"

namespace jz {
namespace {

// A small figure: a named hierarchy, a textured and an unshaded material, a skinned strip and
// two clips, one linear and one stepped.
SceneModel figure() {
    // Plain numbers here are mostly binary fractions such as 0.125 and 0.75, so floats hold them
    // exactly and the tests can compare with EXPECT_EQ.
    SceneModel m;
    m.root->set_name("06_Landmarks_Peak");
    m.root->set_position({1.5f, -2, 0.25f});
    SceneNode* hinge = m.root->add_child("LidHinge");
    hinge->set_rotation(Quat::from_euler_degrees(-30, 10, 0));
    hinge->set_scale({1, 2, 0.5f});
    SceneNode* hip = m.root->add_child("Hip");
    SceneNode* hand = hip->add_child("Hand_R");
    hand->set_position({0, 1, 0});

    auto leather = std::make_shared<SceneMaterial>();
    leather->name = "Player leather trim";
    leather->color = {0.5f, 0.25f, 0.125f, 0.75f};
    leather->emission = {0.25f, 0, 0};
    leather->roughness = 0.5f;
    leather->alpha_blend = true;
    auto texture = std::make_shared<SceneTexture>();
    texture->name = "stitches";
    // Seven bytes is not a multiple of four, so padding added to align the file's binary data
    // would show up as a longer texture.
    texture->bytes = {0x89, 'P', 'N', 'G', 1, 2, 3};
    leather->texture = texture;
    auto glow = make_material("Glow", Rgba::hex("#ffbd5c"));
    // make_material returns a pointer to const, so the flag is set through a cast, before the
    // strip's surface takes the material.
    std::const_pointer_cast<SceneMaterial>(glow)->unshaded = true;
    hinge->set_mesh(ProceduralMesh::box({1, 0.5f, 1}, leather));

    auto strip = std::make_shared<SceneMesh>();
    strip->name = "strip";
    SceneSurface s;
    s.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    s.normals.assign(4, {0, 0, 1});
    // The alpha of 0.5 would not survive storage in eight bits (0.5 * 255 = 127.5), and neither
    // would the weight 0.75 below.
    s.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 0.5f}};
    // These are positions in the skin's joint list, not node ids. Entry 1 is the hip and entry 0
    // the hand, so vertex 1 follows the hip by 0.75 and the hand by 0.25.
    s.joints = {{{1, 0, 0, 0}}, {{1, 0, 0, 0}}, {{0, 1, 0, 0}}, {{0, 1, 0, 0}}};
    s.weights = {{{1, 0, 0, 0}}, {{0.75f, 0.25f, 0, 0}}, {{1, 0, 0, 0}}, {{1, 0, 0, 0}}};
    s.indices = {0, 1, 2, 2, 1, 3};
    s.material = glow;
    strip->surfaces.push_back(s);
    SceneNode* body = m.root->add_child("Body");
    body->set_mesh(strip);
    auto skin = std::make_shared<SceneSkin>();
    skin->name = "rig";
    skin->joints = {hand->id(), hip->id()};  // deliberately not in tree order
    Mat4 bind = Mat4::trs({0, -1, 0}, {}, {1, 1, 1});
    // Runs parallel to joints: bind belongs to the hand and the identity to the hip.
    skin->inverse_binds = {bind, Mat4::identity()};
    body->set_skin(skin);
    // A second node sharing the first mesh: written once.
    m.root->add_child("LidCopy")->set_mesh(hinge->mesh());

    SceneClip wave{"wave", {}};
    // Channels name their node, while glTF stores a node index, so the names must be resolved on
    // writing and restored on reading. Rotation takes four values a key; the middle one, (0, 0,
    // 0.5, 0.75), is not of unit length, so normalising keys on the way would fail the comparison.
    wave.channels.push_back({"Hand_R", ClipPath::Rotation, ClipInterpolation::Linear, {0, 0.5f, 1},
                             {0, 0, 0, 1, 0, 0, 0.5f, 0.75f, 0, 0, 0, 1}});
    wave.channels.push_back({"LidHinge", ClipPath::Translation, ClipInterpolation::Step, {0, 0.25f}, {0, 0, 0, 0, 1, 0}});
    SceneClip bounce{"bounce", {}};
    bounce.channels.push_back({"Hip", ClipPath::Scale, ClipInterpolation::Linear, {0, 2}, {1, 1, 1, 1, 1.5f, 1}});
    m.clips = {wave, bounce};
    return m;
}

// Compares names, local placements and child order, exactly and depth first. Meshes and skins are
// left to the caller. The child count is asserted before the loop because b is indexed with a's
// count.
void expect_same_node(const SceneNode& a, const SceneNode& b) {
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.position(), b.position()) << a.name();
    EXPECT_EQ(a.rotation(), b.rotation()) << a.name();
    EXPECT_EQ(a.scale(), b.scale()) << a.name();
    ASSERT_EQ(a.children().size(), b.children().size()) << a.name();
    for (std::size_t i = 0; i < a.children().size(); ++i) expect_same_node(*a.children()[i], *b.children()[i]);
}

TEST(GltfRoundTrip, KeepsNamesPlacementsJointOrderAndClipKeys) {
    const SceneModel original = figure();
    const auto bytes = GltfWriter::write(original);
    const SceneModel loaded = GltfReader::read(bytes.data(), bytes.size());
    ASSERT_FALSE(loaded.empty());
    // Starts at both roots, so an extra wrapper node around the loaded tree would fail.
    expect_same_node(*original.root, *loaded.root);

    SceneNode* body = loaded.root->find("Body");
    ASSERT_TRUE(body && body->skin());
    ASSERT_EQ(body->skin()->joints.size(), 2u);
    // Joints are looked up by name in the loaded tree, since ids belong to the nodes of one tree.
    // Hand before hip shows that the order came from the skin, not from the walk down the tree.
    EXPECT_EQ(body->skin()->joints[0], loaded.root->find("Hand_R")->id());
    EXPECT_EQ(body->skin()->joints[1], loaded.root->find("Hip")->id());
    EXPECT_EQ(body->skin()->inverse_binds[0], Mat4::trs({0, -1, 0}, {}, {1, 1, 1}));
    EXPECT_EQ(body->skin()->name, "rig");

    const SceneSurface& strip = body->mesh()->surfaces.at(0);
    const SceneSurface& want = original.root->find("Body")->mesh()->surfaces.at(0);
    EXPECT_EQ(strip.positions, want.positions);
    EXPECT_EQ(strip.normals, want.normals);
    EXPECT_EQ(strip.colors, want.colors);
    EXPECT_EQ(strip.joints, want.joints);
    EXPECT_EQ(strip.weights, want.weights);
    EXPECT_EQ(strip.indices, want.indices);
    EXPECT_EQ(strip.material->name, "Glow");
    EXPECT_TRUE(strip.material->unshaded);

    SceneNode* lid = loaded.root->find("LidHinge");
    const SceneMaterial& leather = *lid->mesh()->surfaces.at(0).material;
    EXPECT_EQ(leather.name, "Player leather trim");
    EXPECT_EQ(leather.color, (Rgba{0.5f, 0.25f, 0.125f, 0.75f}));
    EXPECT_EQ(leather.emission, (Vec3{0.25f, 0, 0}));
    EXPECT_EQ(leather.roughness, 0.5f);
    EXPECT_TRUE(leather.alpha_blend);
    EXPECT_FALSE(leather.unshaded);
    ASSERT_TRUE(leather.texture);
    EXPECT_EQ(leather.texture->bytes, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}));
    EXPECT_EQ(leather.texture->name, "stitches");
    EXPECT_EQ(lid->mesh()->surfaces[0].uvs, original.root->find("LidHinge")->mesh()->surfaces[0].uvs);
    // Compares the mesh pointers, not their contents: both nodes must share one loaded mesh.
    EXPECT_EQ(loaded.root->find("LidCopy")->mesh(), lid->mesh());

    ASSERT_EQ(loaded.clips.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        const SceneClip& got = loaded.clips[c];
        const SceneClip& exp = original.clips[c];
        EXPECT_EQ(got.name, exp.name);
        ASSERT_EQ(got.channels.size(), exp.channels.size());
        for (std::size_t i = 0; i < got.channels.size(); ++i) {
            EXPECT_EQ(got.channels[i].target, exp.channels[i].target);
            EXPECT_EQ(got.channels[i].path, exp.channels[i].path);
            EXPECT_EQ(got.channels[i].interpolation, exp.channels[i].interpolation);
            EXPECT_EQ(got.channels[i].times, exp.channels[i].times);
            EXPECT_EQ(got.channels[i].values, exp.channels[i].values);
        }
    }
    // The duration is the time of the last key, 2 s in bounce.
    EXPECT_FLOAT_EQ(loaded.clips[1].duration(), 2);
}

TEST(GltfRoundTrip, WritingIsDeterministicAndStableAcrossARoundTrip) {
    const auto first = GltfWriter::write(figure());
    // The second figure is built afresh, so nothing that differs between builds, such as an
    // address, may reach the bytes.
    EXPECT_EQ(first, GltfWriter::write(figure()));
    const SceneModel loaded = GltfReader::read(first.data(), first.size());
    EXPECT_EQ(GltfWriter::write(loaded), first);
    // Twelve bytes is the length of a binary glTF header; the check also keeps the four-byte read
    // below in range.
    ASSERT_GE(first.size(), 12u);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "glTF");
}

}  // namespace
}  // namespace jz
