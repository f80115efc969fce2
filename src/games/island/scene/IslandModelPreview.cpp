/*
 * Builds the preview scene of a building or prop and the scale curve of its bounce. A path is
 * checked against the known families and props before the model library is asked for it. The scene
 * then measures the model, picks the extent to scale by, adds a crown at level 3 and normalises
 * the result onto the disc. Family sizes are cached in static state shared by all callers.
 */
#include "IslandModelPreview.h"

#include <algorithm>

#include "IslandItemVisual.h"
#include "IslandModelLibrary.h"
#include "ProceduralMesh.h"
#include "SceneBounds.h"

namespace jz {

// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, float, std::less<>> IslandModelPreview::_family_sizes;
int IslandModelPreview::_family_measures = 0;

namespace {

// Which family and level a building path belongs to; level 0 when it is none of the 24.
std::pair<std::string_view, int> family_of(const std::string& path) {
    for (std::string_view family : IslandModelPreview::FAMILIES)
        for (int level = 1; level <= 3; ++level)
            if (path == IslandModelPreview::building_path(family, level)) return {family, level};
    return {{}, 0};
}

float longest_side(const Box3& b) {
    const Vec3 s = b.size();
    return std::max({s.x, s.y, s.z});
}

}  // namespace

std::string IslandModelPreview::building_path(std::string_view family, int level) {
    // An empty path matches no family or prop, so passing it on to instantiate yields an empty
    // node.
    if (level < 1 || level > 3) return {};
    if (std::find(FAMILIES.begin(), FAMILIES.end(), family) == FAMILIES.end()) return {};
    return "assets/island_buildings/" + std::string(family) + "_level" + std::to_string(level) + ".glb";
}

std::string IslandModelPreview::prop_path(std::string_view id) {
    for (const IslandProp& p : PROPS)
        if (p.id == id) return std::string(p.path);
    return {};
}

std::unique_ptr<SceneNode> IslandModelPreview::instantiate(const std::string& path) {
    const bool prop = std::any_of(PROPS.begin(), PROPS.end(), [&](const IslandProp& p) { return p.path == path; });
    // Returning here keeps unlisted paths out of the library, which would otherwise remember each
    // one.
    if (!prop && family_of(path).second == 0) return std::make_unique<SceneNode>();
    return IslandModelLibrary::shared().instance(path);
}

Box3 IslandModelPreview::bounds(const SceneNode& node) { return scene_bounds(node); }

float IslandModelPreview::family_size(std::string_view family) {
    if (const auto found = _family_sizes.find(family); found != _family_sizes.end()) return found->second;
    ++_family_measures;
    float size = 0;
    for (int level = 1; level <= 3; ++level) {
        const Vec3 s = bounds(*instantiate(building_path(family, level))).size();
        // Level 3 counts one extra unit of height to leave room for its crown. If the levels are
        // 2, 2.5 and 3 tall and nothing is wider than 2.2, the size is 4 and all three are scaled
        // by 2.3 / 4 = 0.575.
        size = std::max({size, s.y + (level == 3 ? 1.0f : 0.0f), s.x, s.z});
    }
    _family_sizes.emplace(std::string(family), size);
    return size;
}

IslandPreviewScene IslandModelPreview::preview_scene(const std::string& path, Rgba tint) {
    IslandPreviewScene scene;
    scene.width = 280;
    scene.height = 240;
    scene.samples = 2;
    SceneNode* holder = scene.root->add_child("PreviewHolder");
    SceneNode* model = holder->add_child(instantiate(path));
    // Measured before the crown is attached, so the crown affects neither the centring nor the
    // ground height.
    const Box3 b = bounds(*model);
    float extent = longest_side(b);
    const auto [family, level] = family_of(path);
    // Buildings use the size shared by their family, so a higher level still looks bigger; a prop
    // keeps its own longest side.
    if (level > 0) extent = family_size(family);
    if (level == 3) {
        auto crown = instantiate(prop_path("crown"));
        crown->set_name("MaxLevelCrown");
        // In the model's own frame, where its top is measured before the normalising scale.
        crown->set_position({0, b.max.y + 0.28f, 0});
        crown->set_scale({0.85f, 0.85f, 0.85f});
        // As a child of the model, the crown takes on the normalising scale and shift applied
        // next.
        model->add_child(std::move(crown));
    }
    // The floor on the extent avoids dividing by zero.
    IslandItemVisual::normalise(*model, b, 2.3f / std::max(0.001f, extent));
    scene.model = model;

    auto disc_material = std::make_shared<SceneMaterial>();
    disc_material->name = "PreviewDisc";
    disc_material->color = {tint.r * 0.65f, tint.g * 0.65f, tint.b * 0.65f, tint.a};
    SceneNode* disc = scene.root->add_child("PreviewDisc");
    disc->set_mesh(ProceduralMesh::cylinder(1.33f, 1.38f, 0.13f, 32, disc_material));
    disc->set_position({0, -0.09f, 0});

    scene.view_height = 3.9f;
    scene.eye = {4, 3.2f, 6};
    scene.target = {0, 1.0f, 0};
    scene.ambient = Rgba::hex("#dcedff");
    scene.ambient_energy = 0.65f;
    scene.sun = Quat::from_euler_degrees(-40, -30, 0);
    scene.sun_energy = 1.1f;
    return scene;
}

float IslandModelPreview::pulse_factor(float t) {
    constexpr float up = 0.14f, peak = 1.12f;
    if (t <= 0) return 1;
    if (t < up) {
        // Halfway up, at 0.07 s, u is 0.5 and the factor is already 1 + 0.12 × 0.75 = 1.09.
        const float u = t / up;
        return 1 + (peak - 1) * (1 - (1 - u) * (1 - u));    // quadratic, easing out
    }
    if (t >= PULSE_SECONDS) return 1;
    // Back, easing out: passes the end value, dips below it, and settles on it.
    const float u = (t - up) / (PULSE_SECONDS - up) - 1;
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    // Here u runs from -1 to 0, taking eased from 0 to 1, so the curve leaves the peak at 1.12 and
    // ends at 1. Near 0.3 s eased reaches about 1.1, which puts the factor at its lowest, about
    // 0.988.
    const float eased = 1 + c3 * u * u * u + c1 * u * u;
    return peak + (1 - peak) * eased;
}

}  // namespace jz
