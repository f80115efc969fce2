/*
 * Animates the change of buildings on one plot as a function of elapsed time. `start` notes the
 * ids of the nodes, builds the caption and the particle meshes, and shows time 0; after that
 * `advance` or `apply_elapsed` sets each pose from `_elapsed` alone, not from the frame before.
 * All ways out lead to `finish`: the end of the duration, reduced motion, a building that has
 * vanished, or the destructor. `finish` works once, and from then on `_settled` turns the other
 * calls into no-ops.
 */
#include "IslandBuildEffect.h"

#include <algorithm>
#include <cmath>

#include "BillboardText.h"
#include "IslandModelPreview.h"
#include "NodeTint.h"
#include "ProceduralMesh.h"
#include "Language.h"

namespace jz {
namespace {

// The golden angle in radians, about 137.5 degrees. Stepping by it spreads the particles evenly
// around the circle for whatever count is used.
constexpr float kGoldenAngle = 2.399963f;
constexpr float kPi = 3.14159265358979f;
constexpr float kRestHeight = 0.1f;

std::shared_ptr<SceneMaterial> effect_material(const char* name, Rgba color) {
    auto m = std::make_shared<SceneMaterial>();
    m->name = name;
    m->color = color;
    m->unshaded = true;
    m->alpha_blend = true;
    return m;
}

void set_uniform(SceneNode& node, float s) { node.set_scale({s, s, s}); }

void set_height(SceneNode& node, float y) {
    const Vec3 p = node.position();
    node.set_position({p.x, y, p.z});
}

void free_node(SceneNode* node) {
    if (node && node->parent()) node->parent()->remove_child(node);
}

}  // namespace

IslandBuildEffect::IslandBuildEffect(SceneNode& plot) : _plot(plot) {
    _node = _plot.add_child("ConstructionEffect");
}

IslandBuildEffect::~IslandBuildEffect() {
    if (!_settled) finish();
}

// The bounds are taken before the crown is attached, so it does not raise its own position.
// `start` looks for the crown by name, so decorate the building before starting the effect.
SceneNode* IslandBuildEffect::decorate(SceneNode& building, int level) {
    if (level != 3) return nullptr;
    auto crown = IslandModelPreview::instantiate(IslandModelPreview::prop_path("crown"));
    crown->set_name("MaxLevelCrown");
    crown->set_position({0, IslandModelPreview::bounds(building).max.y + 0.28f, 0});
    crown->set_scale({0.85f, 0.85f, 0.85f});
    return building.add_child(std::move(crown));
}

SceneNode* IslandBuildEffect::building() const { return _building ? _plot.find_id(_building) : nullptr; }

SceneNode* IslandBuildEffect::old_building() const { return _old ? _plot.find_id(_old) : nullptr; }

// The caption's height comes from the building's bounds, so it is measured here, before
// `apply_elapsed(0)` squashes the building.
void IslandBuildEffect::start(SceneNode* fresh, SceneNode* old, Rgba tint, int level, bool reduce) {
    if (_settled) return;
    _building = fresh ? fresh->id() : 0;
    _old = old ? old->id() : 0;
    _reduced = reduce;
    SceneNode* crown = fresh ? fresh->find("MaxLevelCrown") : nullptr;
    _crown = crown ? crown->id() : 0;

    // Level 3 takes precedence over an upgrade: a level-3 building that replaces an old one gets
    // the landmark text.
    const char* text = level >= 3 ? "地标落成" : old ? "焕然一新" : "新家落成";
    BillboardStyle style;
    style.pixel_size = 48;
    style.bold = false;
    style.fill = Rgba::hex("#ffe4a1");
    style.outline = Rgba::hex("#17334b");
    style.outline_px = 12;
    style.pixel_world = 0.014f;
    _caption_text = translated(QString::fromUtf8(text));
    auto caption = BillboardText::make(_caption_text, style);
    caption->set_name("ConstructionCaption");
    _caption_y = (fresh ? IslandModelPreview::bounds(*fresh).max.y : 0) + 1.0f;
    caption->set_position({0, _caption_y, 0});
    _caption = _node->add_child(std::move(caption));

    // With reduced motion the caption node is removed again at once, but `_caption_text` remains
    // readable. The ring and particle pointers are still null here, which is fine because `finish`
    // does not use them.
    if (reduce) {
        finish();
        return;
    }
    build_parts(tint, level);
    apply_elapsed(0);
}

void IslandBuildEffect::build_parts(Rgba tint, int level) {
    const auto dust = effect_material("ConstructionDust", Rgba::hex("#f5e5bd"));
    _dust = _node->add_child("ConstructionDust");
    _dust->set_mesh(ProceduralMesh::sphere(0.15f, 6, 3, dust));
    // These instances are placeholders until `place_particles` sets them in the same call of
    // `start`. Their number is fixed here and is what that method loops over.
    _dust->set_instances(std::vector<SceneInstance>(12));

    auto spark = effect_material("ConstructionSparks", Rgba::hex("#ffdb78"));
    const Rgba glow = Rgba::hex("#ffd786");
    spark->emission = Vec3{glow.r, glow.g, glow.b} * 0.65f;
    _sparks = _node->add_child("ConstructionSparks");
    _sparks->set_mesh(ProceduralMesh::sphere(0.08f, 4, 2, spark));
    _sparks->set_instances(std::vector<SceneInstance>(level >= 3 ? 24 : 14));

    Rgba ring_color = mix_color(tint, Rgba::hex("#ffe5a4"), 0.6f);
    ring_color.a = 1;
    _ring = _node->add_child("ConstructionRing");
    _ring->set_mesh(ProceduralMesh::torus(1.4f, 1.52f, 36, 6, effect_material("ConstructionRing", ring_color)));
    _ring->set_position({0, 0.13f, 0});
}

void IslandBuildEffect::place_particles(SceneNode& set, bool sparks, float fade) {
    std::vector<SceneInstance> instances = set.instances();
    const float e = _elapsed;
    // Half a sine wave: particles rise from the ground, are highest at 0.675 s and are back down
    // at 1.35 s.
    const float arc = std::sin(kPi * std::min(1.0f, e / DURATION));
    const float alpha = sparks ? fade : 0.55f * fade * fade;
    for (std::size_t n = 0; n < instances.size(); ++n) {
        const int i = int(n);
        const float a = float(i) * kGoldenAngle;
        // The radius grows steadily from 0.8, at one of five speeds chosen by `i % 5`. The fastest
        // particles reach 0.8 + 1.35 * 1.54, about 2.88.
        const float r = 0.8f + e * (0.7f + float(i % 5) * 0.21f);
        const float lift = arc * (sparks ? 2.2f + float(i % 4) * 0.4f : 0.4f);
        // Sparks pulse between 0.5 and 1.1, each with its own phase. Dust swells while it fades,
        // about 1.07 at half time, and the lower bound keeps the scale above zero at the end.
        const float s = std::max(0.01f, sparks ? 0.8f + 0.3f * std::sin(12 * e + float(i)) : (1 + 1.7f * e) * fade);
        instances[n] = SceneInstance{{std::cos(a) * r, 0.15f + lift, std::sin(a) * r * 0.8f},
                                     Quat::from_axis_angle({0, 1, 0}, a + e),
                                     {s, s, s},
                                     {1, 1, 1, alpha}};
    }
    set.set_instances(std::move(instances));
}

void IslandBuildEffect::apply_elapsed(float seconds) {
    if (_settled) return;
    // An earlier time than the one shown is ignored, so the pose never runs backwards.
    _elapsed = std::max(_elapsed, seconds);
    SceneNode* fresh = building();
    // Before `start` the building's id is 0, so a call made then also ends here and settles the
    // effect for good. `start` has to come first.
    if (_reduced || _elapsed >= DURATION || !fresh) {
        finish();
        return;
    }
    const float e = _elapsed;
    const float t = std::clamp(e / 0.9f, 0.0f, 1.0f);
    const float u = t - 1;
    // An ease with overshoot. It is 0 at t = 0, where the floor of 0.04 takes over, about 1.10 at
    // t = 0.6 and exactly 1 at t = 1, reached after 0.9 s.
    const float b = 1 + 2.70158f * u * u * u + 1.70158f * u * u;
    const float side = 0.75f + 0.25f * t;
    fresh->set_scale({side, std::max(0.04f, b), side});
    set_height(*fresh, kRestHeight - 0.8f * (1 - t) * (1 - t));

    if (SceneNode* old = old_building()) {
        // The old building is gone after 0.32 s. At 0.16 s it has half its size and a height of
        // 0.1 - 0.325 = -0.225. Clearing `_old` spares later frames the search.
        const float sink = std::clamp(e / 0.32f, 0.0f, 1.0f);
        if (sink >= 1) {
            free_node(old);
            _old = 0;
        } else {
            set_uniform(*old, std::max(0.001f, 1 - sink));
            set_height(*old, kRestHeight - 0.65f * sink);
        }
    }

    const float fade = 1 - std::clamp(e / DURATION, 0.0f, 1.0f);
    set_uniform(*_ring, 0.45f + 1.6f * e);
    set_node_tint(*_ring, {1, 1, 1, 0.75f * fade});
    _caption->set_position({0, _caption_y + 0.65f * e, 0});
    // The caption stays opaque until a third of the fade is left, at 0.9 s, which is when the
    // building has stopped growing.
    set_node_tint(*_caption, {1, 1, 1, std::min(1.0f, 3 * fade)});
    place_particles(*_dust, false, fade);
    place_particles(*_sparks, true, fade);
    // The crown waits 0.45 s and is full size at 0.95 s. At 0.7 s it is halfway, with a scale of
    // 0.425.
    if (SceneNode* crown = _crown ? fresh->find_id(_crown) : nullptr)
        set_uniform(*crown, 0.85f * std::clamp((e - 0.45f) / 0.5f, 0.01f, 1.0f));
}

void IslandBuildEffect::finish() {
    if (_settled) return;
    _settled = true;
    if (SceneNode* fresh = building()) {
        fresh->set_scale({1, 1, 1});
        set_height(*fresh, kRestHeight);
        if (SceneNode* crown = _crown ? fresh->find_id(_crown) : nullptr) set_uniform(*crown, 0.85f);
    }
    free_node(old_building());
    _old = 0;
    // The caption, dust, sparks and ring are children of `_node` and go with it, so their pointers
    // are cleared too. The buildings hang under the plot itself and are not affected.
    _caption = _dust = _sparks = _ring = nullptr;
    _plot.remove_child(_node);
    _node = nullptr;
}

}  // namespace jz
