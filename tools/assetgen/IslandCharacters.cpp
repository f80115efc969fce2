/*
 * Builds low-poly figures that share one skeleton, and a separate model that holds the motions for
 * it. Simple shapes are placed relative to named bones and merged into one skinned mesh, in which
 * each vertex follows a single bone. A bone's index in the table serves as its node order, its
 * joint number and the key to its rest position, so these must stay in step. The motion model
 * carries the same skeleton without a mesh, and its channels address the bones by name.
 */
#include "IslandCharacters.h"

#include <array>
#include <map>

#include "ModelKit.h"

namespace assetgen {
namespace {

using jz::Mat4;
using jz::ProceduralMesh;
using jz::SceneMesh;
using jz::SceneModel;
using jz::SceneSurface;

// A parent has to stand before its children in the table, because skeleton() looks up nodes it has
// already made. Rest poses are pure offsets with no rotation, and the position sums below depend
// on that.
struct Bone {
    const char* name;
    int parent;     // index in kBones, −1 for the root
    Vec3 rest;      // offset from the parent
};

// Facing +z: the figure's left is +x, its right −x.
const std::array<Bone, 17> kBones{{
    {"Root", -1, {0, 0, 0}},
    {"Hips", 0, {0, 0.82f, 0}},
    {"Spine", 1, {0, 0.12f, 0}},
    {"Chest", 2, {0, 0.26f, 0}},
    {"Head", 3, {0, 0.3f, 0}},
    {"UpperArm_L", 3, {0.27f, 0.2f, 0}},
    {"LowerArm_L", 5, {0, -0.26f, 0}},
    {"Hand_L", 6, {0, -0.24f, 0}},
    {"UpperArm_R", 3, {-0.27f, 0.2f, 0}},
    {"LowerArm_R", 8, {0, -0.26f, 0}},
    {"Hand_R", 9, {0, -0.24f, 0}},
    {"UpperLeg_L", 1, {0.11f, -0.04f, 0}},
    {"LowerLeg_L", 11, {0, -0.36f, 0}},
    {"Foot_L", 12, {0, -0.36f, 0}},
    {"UpperLeg_R", 1, {-0.11f, -0.04f, 0}},
    {"LowerLeg_R", 14, {0, -0.36f, 0}},
    {"Foot_R", 15, {0, -0.36f, 0}},
}};

// An unknown name gives 0, which is the root bone, so a misspelt name raises no error.
int bone(const char* name) {
    for (std::size_t i = 0; i < kBones.size(); ++i)
        if (std::string(kBones[i].name) == name) return static_cast<int>(i);
    return 0;
}

// Adds up the offsets from the bone to the root, giving its place in the model at rest. For the
// head that is 0.82 + 0.12 + 0.26 + 0.3 = 1.5 in height.
Vec3 bind_position(int b) {
    Vec3 p;
    for (; b >= 0; b = kBones[b].parent) p = p + kBones[b].rest;
    return p;
}

// The bone nodes under `root`, by index.
std::vector<SceneNode*> skeleton(SceneNode* root) {
    // Filled in table order, so nodes[i] belongs to kBones[i]; figure() uses that to list the
    // joints.
    std::vector<SceneNode*> nodes;
    for (const Bone& b : kBones) {
        SceneNode* parent = b.parent < 0 ? root : nodes[b.parent];
        SceneNode* n = parent->add_child(b.name);
        n->set_position(b.rest);
        nodes.push_back(n);
    }
    return nodes;
}

// Collects body parts into one skinned mesh, one surface per material.
class BodyBuilder {
public:
    // Takes a shape given around its own origin and moves it to the bone's rest position plus
    // `offset`. Vertices are stored in model space, not bone space, which is why the skin needs
    // inverse bind matrices. Only the shape's first surface is read.
    void part(const char* bone_name, const MeshRef& shape, Vec3 offset, Quat turn = {}, Vec3 scale = {1, 1, 1}) {
        const int b = bone(bone_name);
        const Mat4 place = Mat4::trs(bind_position(b) + offset, turn, scale);
        const SceneSurface& from = shape->surfaces.at(0);
        // Materials are matched by name, so parts with the same material name end up in one
        // surface, and two different materials must not share a name.
        SceneSurface& to = _surfaces[from.material->name];
        to.material = from.material;
        // Must be read before the new vertices are added. If the surface already holds 40
        // vertices, index 3 of the shape becomes 43.
        const auto base = static_cast<std::uint32_t>(to.positions.size());
        for (std::size_t i = 0; i < from.positions.size(); ++i) {
            to.positions.push_back(place.map_point(from.positions[i]));
            // Normalised again because a scaled part would otherwise leave normals of the wrong
            // length.
            to.normals.push_back(place.map_vector(from.normals[i]).normalized());
            to.uvs.push_back(from.uvs[i]);
            // Full weight on one joint and nothing on the other three: parts move rigidly and do
            // not bend at the joints.
            to.joints.push_back({std::uint16_t(b), 0, 0, 0});
            to.weights.push_back({1, 0, 0, 0});
        }
        for (std::uint32_t i : from.indices) to.indices.push_back(base + i);
    }

    MeshRef mesh() const {
        auto m = std::make_shared<SceneMesh>();
        m->name = "Body";
        // The map is sorted, so surfaces come out in order of material name, whatever order the
        // parts were added in.
        for (const auto& [name, s] : _surfaces) m->surfaces.push_back(s);
        return m;
    }

private:
    std::map<std::string, SceneSurface> _surfaces;
};

// Colours of one figure. The position in kLooks is the index used by ids(), figure() and the cases
// in dress(), so all of them change together.
struct Look {
    const char* id;
    const char* shirt;
    const char* pants;
    const char* skin;
    const char* hat;
    const char* accent;
};

const std::array<Look, 6> kLooks{{
    {"char01_coral_explorer", "#ff706e", "#3d4f7a", "#ffd8b8", "#ffffff", "#f2c14e"},
    {"char02_blue_diver", "#58b5ff", "#27324a", "#f1c9a5", "#ffbd5c", "#9fd8ff"},
    {"char03_mint_gardener", "#76d7aa", "#8a6a4a", "#ffd8b8", "#e8cf8a", "#58b5ff"},
    {"char04_purple_inventor", "#c093f8", "#4b5a78", "#e9b894", "#6b4a2f", "#ffbd5c"},
    {"char05_orange_beach_chef", "#ffbd5c", "#ffffff", "#f1c9a5", "#ffffff", "#b8c4d6"},
    {"char06_cyan_lighthouse_keeper", "#4fe2dd", "#2d3b5a", "#ffd8b8", "#2d6f8a", "#ffe27a"},
}};

// What each figure wears or carries: a hat on the head and a tool in the left hand.
void dress(int index, ModelKit& k, BodyBuilder& body, const Look& look) {
    const auto hat = k.material("Hat", look.hat);
    const auto accent = k.material("Accent", look.accent);
    const auto dark = k.material("Eyes", "#27324a");
    switch (index) {
        case 0:  // explorer's captain cap with a gold badge, a spyglass
            body.part("Head", ProceduralMesh::cylinder(0.2f, 0.21f, 0.12f, 20, hat), {0, 0.3f, 0});
            body.part("Head", ProceduralMesh::cylinder(0.25f, 0.25f, 0.025f, 20, k.material("Brim", "#27324a")), {0, 0.25f, 0.04f});
            body.part("Head", ProceduralMesh::sphere(0.04f, 10, 6, accent), {0, 0.31f, 0.2f});
            body.part("Hand_L", ProceduralMesh::cylinder(0.035f, 0.05f, 0.3f, 10, accent), {0, -0.05f, 0.1f}, turn_x(80));
            break;
        case 1:  // diver's round visor and snorkel, a flipper
            body.part("Head", ProceduralMesh::torus(0.12f, 0.16f, 20, 6, accent), {0, 0.13f, 0.17f}, turn_x(90));
            body.part("Head", ProceduralMesh::cylinder(0.025f, 0.025f, 0.3f, 8, hat), {-0.2f, 0.25f, 0});
            body.part("Hand_L", ProceduralMesh::box({0.16f, 0.03f, 0.3f}, hat), {0, -0.08f, 0.1f}, turn_x(60));
            break;
        case 2:  // gardener's wide straw hat, a watering can
            body.part("Head", ProceduralMesh::cylinder(0.05f, 0.36f, 0.1f, 20, hat), {0, 0.3f, 0});
            body.part("Head", ProceduralMesh::cylinder(0.14f, 0.16f, 0.1f, 16, hat), {0, 0.36f, 0});
            body.part("Hand_L", ProceduralMesh::cylinder(0.08f, 0.09f, 0.16f, 14, accent), {0, -0.1f, 0});
            body.part("Hand_L", ProceduralMesh::cylinder(0.015f, 0.02f, 0.18f, 6, accent), {0, -0.06f, 0.12f}, turn_x(60));
            break;
        case 3:  // inventor's goggles and a wrench
            for (float x : {-0.07f, 0.07f})
                body.part("Head", ProceduralMesh::torus(0.035f, 0.06f, 14, 6, accent), {x, 0.22f, 0.17f}, turn_x(90));
            body.part("Head", ProceduralMesh::box({0.42f, 0.04f, 0.2f}, hat), {0, 0.22f, 0.05f});
            body.part("Hand_L", ProceduralMesh::box({0.05f, 0.3f, 0.03f}, k.material("Steel", "#b8c4d6")), {0, -0.12f, 0.05f});
            break;
        case 4:  // chef's toque and a spatula
            body.part("Head", ProceduralMesh::cylinder(0.17f, 0.15f, 0.2f, 18, hat), {0, 0.36f, 0});
            // Squashed to 60 % of its height, so the radius of 0.2 becomes 0.12 vertically.
            body.part("Head", ProceduralMesh::sphere(0.2f, 16, 8, hat), {0, 0.5f, 0}, {}, {1, 0.6f, 1});
            body.part("Hand_L", ProceduralMesh::box({0.03f, 0.26f, 0.03f}, accent), {0, -0.1f, 0.04f});
            body.part("Hand_L", ProceduralMesh::box({0.12f, 0.1f, 0.015f}, accent), {0, -0.27f, 0.04f});
            break;
        default:  // keeper's peaked cap and a lantern
            body.part("Head", ProceduralMesh::cylinder(0.21f, 0.2f, 0.1f, 20, hat), {0, 0.29f, 0});
            body.part("Head", ProceduralMesh::box({0.26f, 0.02f, 0.12f}, hat), {0, 0.24f, 0.2f});
            body.part("Hand_L", ProceduralMesh::cylinder(0.06f, 0.07f, 0.14f, 8, k.material("Lantern", "#2d3b5a")),
                      {0, -0.12f, 0});
            body.part("Hand_L", ProceduralMesh::sphere(0.05f, 10, 6, accent), {0, -0.12f, 0});
            break;
    }
    // Eyes for every figure. The head ball has radius 0.2 around y = 0.13, and the eye centres lie
    // about 0.194 from its middle, so a little more than half of each eye stands out.
    for (float x : {-0.07f, 0.07f}) body.part("Head", ProceduralMesh::sphere(0.03f, 8, 6, dark), {x, 0.15f, 0.18f});
}

// ---- motions -------------------------------------------------------------------------------

using Keys = std::vector<std::pair<float, Vec3>>;  // time, Euler degrees (x, y, z)

// Turns the readable angle keys into quaternions, stored as four floats per key in the order x, y,
// z, w. Keys must be listed in rising time, as nothing here sorts them.
jz::ClipChannel turn(const char* bone_name, const Keys& keys) {
    jz::ClipChannel c{bone_name, jz::ClipPath::Rotation, jz::ClipInterpolation::Linear, {}, {}};
    for (const auto& [t, e] : keys) {
        const Quat q = Quat::from_euler_degrees(e.x, e.y, e.z);
        c.times.push_back(t);
        c.values.insert(c.values.end(), {q.x, q.y, q.z, q.w});
    }
    return c;
}

jz::ClipChannel hips_height(const std::vector<std::pair<float, float>>& keys) {
    jz::ClipChannel c{"Hips", jz::ClipPath::Translation, jz::ClipInterpolation::Linear, {}, {}};
    for (const auto& [t, lift] : keys) {
        c.times.push_back(t);
        // A translation key sets the whole position and not a change to it, so the rest height of
        // the hips is added in. It repeats the 0.82 from kBones and has to change with it; a lift
        // of 0.16 gives 0.98.
        c.values.insert(c.values.end(), {0, 0.82f + lift, 0});
    }
    return c;
}

std::vector<jz::SceneClip> clips() {
    // Idle and walk end on the pose they start with, so they can repeat without a jump. Wave,
    // celebrate and sad begin and end with the arms in idle's starting pose, while roll stops in
    // its follow-through.
    std::vector<jz::SceneClip> out;
    out.push_back({"idle", {
        turn("Spine", {{0, {0, 0, 0}}, {1, {2.5f, 0, 0}}, {2, {0, 0, 0}}}),
        turn("Head", {{0, {0, 0, 0}}, {1, {-2, 6, 0}}, {2, {0, 0, 0}}}),
        turn("UpperArm_L", {{0, {0, 0, 6}}, {1, {0, 0, 9}}, {2, {0, 0, 6}}}),
        turn("UpperArm_R", {{0, {0, 0, -6}}, {1, {0, 0, -9}}, {2, {0, 0, -6}}}),
        hips_height({{0, 0}, {1, -0.01f}, {2, 0}}),
    }});
    // One full cycle takes 0.8 s. Each arm swings against the leg on its own side, and the hips
    // rise twice, at 0.2 and 0.6, when a knee is bent the most.
    out.push_back({"walk", {
        turn("UpperLeg_L", {{0, {-25, 0, 0}}, {0.4f, {25, 0, 0}}, {0.8f, {-25, 0, 0}}}),
        turn("UpperLeg_R", {{0, {25, 0, 0}}, {0.4f, {-25, 0, 0}}, {0.8f, {25, 0, 0}}}),
        turn("LowerLeg_L", {{0, {10, 0, 0}}, {0.2f, {35, 0, 0}}, {0.4f, {5, 0, 0}}, {0.8f, {10, 0, 0}}}),
        turn("LowerLeg_R", {{0, {5, 0, 0}}, {0.4f, {10, 0, 0}}, {0.6f, {35, 0, 0}}, {0.8f, {5, 0, 0}}}),
        turn("UpperArm_L", {{0, {22, 0, 5}}, {0.4f, {-22, 0, 5}}, {0.8f, {22, 0, 5}}}),
        turn("UpperArm_R", {{0, {-22, 0, -5}}, {0.4f, {22, 0, -5}}, {0.8f, {-22, 0, -5}}}),
        hips_height({{0, 0}, {0.2f, 0.03f}, {0.4f, 0}, {0.6f, 0.03f}, {0.8f, 0}}),
    }});
    out.push_back({"wave", {
        turn("UpperArm_R", {{0, {0, 0, -6}}, {0.3f, {0, 0, -150}}, {1.3f, {0, 0, -150}}, {1.6f, {0, 0, -6}}}),
        turn("LowerArm_R", {{0, {0, 0, 0}}, {0.5f, {0, 0, 25}}, {0.7f, {0, 0, -20}}, {0.9f, {0, 0, 25}},
                            {1.1f, {0, 0, -20}}, {1.3f, {0, 0, 0}}, {1.6f, {0, 0, 0}}}),
        turn("Head", {{0, {0, 0, 0}}, {0.4f, {0, 0, -8}}, {1.3f, {0, 0, -8}}, {1.6f, {0, 0, 0}}}),
    }});
    // Two jumps: the hips peak at 0.35 and 0.95, and both legs swing by 20 degrees at the same
    // moments.
    out.push_back({"celebrate", {
        turn("UpperArm_L", {{0, {0, 0, 6}}, {0.25f, {0, 0, 160}}, {1.15f, {0, 0, 160}}, {1.4f, {0, 0, 6}}}),
        turn("UpperArm_R", {{0, {0, 0, -6}}, {0.25f, {0, 0, -160}}, {1.15f, {0, 0, -160}}, {1.4f, {0, 0, -6}}}),
        hips_height({{0, 0}, {0.35f, 0.16f}, {0.6f, 0}, {0.95f, 0.16f}, {1.2f, 0}, {1.4f, 0}}),
        turn("UpperLeg_L", {{0, {0, 0, 0}}, {0.35f, {-20, 0, 0}}, {0.6f, {0, 0, 0}}, {0.95f, {-20, 0, 0}}, {1.2f, {0, 0, 0}}}),
        turn("UpperLeg_R", {{0, {0, 0, 0}}, {0.35f, {-20, 0, 0}}, {0.6f, {0, 0, 0}}, {0.95f, {-20, 0, 0}}, {1.2f, {0, 0, 0}}}),
    }});
    out.push_back({"sad", {
        turn("Head", {{0, {0, 0, 0}}, {0.4f, {25, 0, 0}}, {1.2f, {25, -8, 0}}, {1.6f, {0, 0, 0}}}),
        turn("Chest", {{0, {0, 0, 0}}, {0.4f, {12, 0, 0}}, {1.2f, {12, 0, 0}}, {1.6f, {0, 0, 0}}}),
        turn("UpperArm_L", {{0, {0, 0, 6}}, {0.4f, {-10, 0, 2}}, {1.2f, {-10, 0, 2}}, {1.6f, {0, 0, 6}}}),
        turn("UpperArm_R", {{0, {0, 0, -6}}, {0.4f, {-10, 0, -2}}, {1.2f, {-10, 0, -2}}, {1.6f, {0, 0, -6}}}),
    }});
    // Wind up behind the shoulder, then throw forward and up; the hand leaves at about 0.8 s.
    out.push_back({"roll", {
        turn("UpperArm_R", {{0, {0, 0, -6}}, {0.45f, {55, 0, -15}}, {0.8f, {-110, 0, -10}}, {1.2f, {-100, 0, -8}}}),
        turn("LowerArm_R", {{0, {0, 0, 0}}, {0.45f, {-40, 0, 0}}, {0.8f, {-5, 0, 0}}, {1.2f, {-10, 0, 0}}}),
        turn("Chest", {{0, {0, 0, 0}}, {0.45f, {0, -25, 0}}, {0.8f, {6, 20, 0}}, {1.2f, {0, 10, 0}}}),
        turn("UpperLeg_R", {{0, {0, 0, 0}}, {0.45f, {10, 0, 0}}, {0.8f, {-15, 0, 0}}, {1.2f, {-8, 0, 0}}}),
    }});
    return out;
}

}  // namespace

const std::vector<std::string>& IslandCharacters::ids() {
    // Filled once from kLooks, so entry i names the model that figure(i) builds.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        for (const Look& l : kLooks) v.push_back(l.id);
        return v;
    }();
    return ids;
}

// Assembles one character: skeleton, body parts, outfit, then mesh and skin. An index outside
// kLooks makes at() throw.
SceneModel IslandCharacters::figure(int index) {
    const Look& look = kLooks.at(index);
    ModelKit k(look.id);
    const std::vector<SceneNode*> bones = skeleton(k.root());
    BodyBuilder body;
    const auto shirt = k.material("Shirt", look.shirt), pants = k.material("Pants", look.pants),
               skin = k.material("Skin", look.skin), shoes = k.material("Shoes", "#3a2f2a");
    body.part("Hips", ProceduralMesh::box({0.36f, 0.18f, 0.22f}, pants), {0, 0, 0});
    body.part("Spine", ProceduralMesh::box({0.38f, 0.16f, 0.24f}, shirt), {0, 0.06f, 0});
    body.part("Chest", ProceduralMesh::box({0.46f, 0.34f, 0.27f}, shirt), {0, 0.02f, 0});
    body.part("Head", ProceduralMesh::sphere(0.2f, 18, 10, skin), {0, 0.13f, 0});
    body.part("Head", ProceduralMesh::cylinder(0.06f, 0.07f, 0.1f, 10, skin), {0, -0.04f, 0});
    // The suffix completes the bone names. Limb offsets are half the limb's length, so each
    // cylinder hangs from its joint down to the next: the upper arm is 0.26 long, is shifted by
    // -0.13, and the lower arm starts at -0.26.
    for (const char* side : {"L", "R"}) {
        const std::string s = side;
        body.part(("UpperArm_" + s).c_str(), ProceduralMesh::cylinder(0.065f, 0.06f, 0.26f, 10, shirt), {0, -0.13f, 0});
        body.part(("LowerArm_" + s).c_str(), ProceduralMesh::cylinder(0.055f, 0.05f, 0.24f, 10, skin), {0, -0.12f, 0});
        body.part(("Hand_" + s).c_str(), ProceduralMesh::sphere(0.07f, 10, 6, skin), {0, -0.03f, 0});
        body.part(("UpperLeg_" + s).c_str(), ProceduralMesh::cylinder(0.085f, 0.075f, 0.36f, 10, pants), {0, -0.18f, 0});
        body.part(("LowerLeg_" + s).c_str(), ProceduralMesh::cylinder(0.07f, 0.065f, 0.36f, 10, pants), {0, -0.18f, 0});
        body.part(("Foot_" + s).c_str(), ProceduralMesh::box({0.13f, 0.08f, 0.24f}, shoes), {0, -0.03f, 0.04f});
    }
    // Has to run before body.mesh() below, which copies what has been collected up to then.
    dress(index, k, body, look);
    // The mesh hangs from the root and not from a bone; the skin alone makes it follow the
    // skeleton.
    SceneNode* mesh_node = k.root()->add_child("Body");
    mesh_node->set_mesh(body.mesh());
    auto skin_ref = std::make_shared<jz::SceneSkin>();
    skin_ref->name = "Skeleton";
    // Joints are listed in kBones order, because the vertices store those indices. With no
    // rotation at rest, undoing a bind pose is just the opposite shift, for example 1.5 down for
    // the head.
    for (std::size_t b = 0; b < kBones.size(); ++b) {
        skin_ref->joints.push_back(bones[b]->id());
        skin_ref->inverse_binds.push_back(Mat4::trs(-bind_position(int(b)), {}, {1, 1, 1}));
    }
    mesh_node->set_skin(skin_ref);
    // The model is a member of the local `k`, so without an explicit move it would not be moved
    // out on return.
    return std::move(k.model);
}

// Sets up the skeleton from the same table as figure(), so the bone names and rest offsets used by
// the clips match those of each character.
SceneModel IslandCharacters::motions() {
    SceneModel m;
    m.root->set_name("SharedMotion");
    skeleton(m.root.get());
    m.clips = clips();
    return m;
}

}  // namespace assetgen
