#pragma once
// A scene that uses every kind of thing the island draws: a shadowed ground, a torus, text on a
// billboard, twelve instanced spheres and a skinned two-bone strip whose upper bone is bent.
// Shared by the render tests and the frame-time benchmark.
#include "island/quick3d/BillboardText.h"
#include "island/quick3d/Stage3D.h"
#include "island/scene/ProceduralMesh.h"

namespace jz::showcase {

constexpr float kSunX = -62, kSunY = -30;

inline Quat sun_rotation() { return Quat::from_euler_degrees(kSunX, kSunY, 0); }

// The rig of the island board: view height 80, 120 from the target at 35° elevation.
inline void place_camera(OrthoRig& rig, float yaw = 0) {
    const float elevation = 0.6109f;
    rig.set_view_height(80);
    rig.look_at(Vec3{std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation)} * 120,
                {0, 0, 0});
}

inline void build(Stage3D& stage) {
    stage.set_background(Rgba::hex("#129dd2"));
    stage.set_ambient(Rgba::hex("#d8edff"), 0.17f);
    stage.add_sun(sun_rotation(), Rgba::hex("#fff4e1"), 1.0f, 200);
    place_camera(stage.rig());
    SceneNode& w = stage.world();
    SceneNode* ground = w.add_child("ground");
    ground->set_mesh(ProceduralMesh::plane(90, 50, make_material("grass", Rgba::hex("#76d7aa"))));

    SceneNode* tower = w.add_child("tower");
    tower->set_mesh(ProceduralMesh::box({4, 12, 4}, make_material("stone", Rgba::hex("#e3c281"))));
    tower->set_position({0, 6, 0});

    SceneNode* ring = w.add_child("ring");
    ring->set_mesh(ProceduralMesh::torus(2.2f, 4, 32, 12, make_material("ring", Rgba::hex("#ff706e"))));
    ring->set_position({-20, 1, 8});

    SceneNode* balls = w.add_child("balls");
    balls->set_mesh(ProceduralMesh::sphere(1.2f, 16, 8, make_material("ball", Rgba::hex("#ffffff"))));
    std::vector<SceneInstance> row;
    for (int i = 0; i < 12; ++i) row.push_back({{-33.0f + i * 6, 1.2f, 18}, {}, {1, 1, 1}, Rgba::hex("#58b5ff")});
    balls->set_instances(row);

    // Two bones along y; the strip's upper half follows the upper bone, which turns by 90°.
    SceneNode* rig_root = w.add_child("StripRig");
    rig_root->set_position({25, 0, 0});
    SceneNode* lower = rig_root->add_child("Lower");
    SceneNode* upper = lower->add_child("Upper");
    upper->set_position({0, 5, 0});
    upper->set_rotation(Quat::from_euler_degrees(0, 0, -90));
    auto strip = std::make_shared<SceneMesh>();
    SceneSurface s;
    for (int k = 0; k <= 4; ++k) {
        const float y = k * 2.5f;
        for (float x : {-1.0f, 1.0f}) {
            s.positions.push_back({x, y, 0});
            s.normals.push_back({0, 0, 1});
            s.joints.push_back({std::uint16_t(k <= 2 ? 0 : 1), 0, 0, 0});
            s.weights.push_back({1, 0, 0, 0});
        }
    }
    for (std::uint32_t k = 0; k < 4; ++k) s.indices.insert(s.indices.end(), {k * 2, k * 2 + 1, k * 2 + 3, k * 2, k * 2 + 3, k * 2 + 2});
    s.material = make_material("strip", Rgba::hex("#c093f8"));
    strip->surfaces.push_back(s);
    SceneNode* skinned = rig_root->add_child("Strip");
    skinned->set_mesh(strip);
    auto skin = std::make_shared<SceneSkin>();
    skin->joints = {lower->id(), upper->id()};
    skin->inverse_binds = {Mat4::identity(), Mat4::trs({0, -5, 0}, {}, {1, 1, 1})};
    skinned->set_skin(skin);

    auto label = BillboardText::make("Hello", {.pixel_size = 64, .world_height = 4});
    label->set_position({10, 14, 0});
    BillboardText::face(*w.add_child(std::move(label)), stage.rig());
}

}  // namespace jz::showcase
