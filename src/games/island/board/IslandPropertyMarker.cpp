/*
 * Marks a plot as owned with a tinted base, four borders, a flag and a badge that follows the flag
 * on screen. `configure` sets the owner's colours, `plant_flag` starts the claim animation and
 * `update` moves it on by the caller's clock. These three and the constructor go through
 * `apply_claim`, which derives the whole look from `_progress`. `update_camera` places the badge
 * separately and has to run again whenever the camera moves.
 */
#include "IslandPropertyMarker.h"

#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "NodeTint.h"
#include "ProceduralMesh.h"
#include "AvatarView.h"

namespace jz {
namespace {

constexpr float kPi = 3.14159265358979f;

MaterialRef flat_material(const char* name, Rgba color) {
    auto m = std::make_shared<SceneMaterial>();
    m->name = name;
    m->color = color;
    m->unshaded = true;
    return m;
}

QColor qcolor(Rgba c) { return QColor::fromRgbF(c.r, c.g, c.b, c.a); }

}  // namespace

// Keeps a reference to the plot, which owns the nodes made here, so the plot must outlive the
// marker.
IslandPropertyMarker::IslandPropertyMarker(SceneNode& plot) : _plot(plot) {
    _node = _plot.add_child("PropertyMarker");
    // White materials: the owner's colours come as node tints, so they can change every frame.
    const MaterialRef white = flat_material("MarkerPaint", Rgba{});
    _base = _node->add_child("OwnershipBase");
    _base->set_mesh(ProceduralMesh::box({4.16f, 0.1f, 3.36f}, white));
    _base->set_position({0, 0.05f, 0});
    const MeshRef long_side = ProceduralMesh::box({4.16f, 0.12f, 0.16f}, white);
    const MeshRef short_side = ProceduralMesh::box({0.16f, 0.12f, 3.36f}, white);
    // The borders end flush with the base: 1.6 plus half of 0.16 is 1.68, half of 3.36, and 2.0 +
    // 0.08 is 2.08, half of 4.16.
    for (const auto& [mesh, position] : {std::pair{long_side, Vec3{0, 0.14f, 1.6f}}, {long_side, Vec3{0, 0.14f, -1.6f}},
                                         {short_side, Vec3{2.0f, 0.14f, 0}}, {short_side, Vec3{-2.0f, 0.14f, 0}}}) {
        SceneNode* border = _node->add_child("OwnerBorder");
        border->set_mesh(mesh);
        border->set_position(position);
        _borders.push_back(border);
    }
    _flag = _node->add_child("OwnershipFlag");
    _flag->set_position({-1.79f, 0, 1.4f});
    SceneNode* pole = _flag->add_child("FlagPole");
    pole->set_mesh(ProceduralMesh::cylinder(0.045f, 0.055f, 1.45f, 8, flat_material("FlagPole", Rgba::hex("#fff0c2"))));
    pole->set_position({0, 0.82f, 0});
    _target_base = Rgba::hex(NEUTRAL_BASE);
    apply_claim();
}

IslandPropertyMarker::~IslandPropertyMarker() { _plot.remove_child(_node); }

// A known preset wins; otherwise the character number picks one of C01 to C06. It is clamped
// before the cast, since converting a double too large for an int is undefined: 2.7 becomes 2 and
// gives "C03", 99 gives "C06", and a missing number gives "C01".
QString IslandPropertyMarker::avatar_id_for(const nlohmann::json& player) {
    const QString avatar = QString::fromStdString(read_string(player, "avatar"));
    if (AvatarView::preset_ids().contains(avatar)) return avatar;
    const json* character = field(player, "character");
    const int index = character && character->is_number() ? int(std::clamp(character->get<double>(), 0.0, 5.0)) : 0;
    return QStringLiteral("C%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

// Leaves `_progress` alone, so a change of owner colour or level in the middle of a claim doesn't
// restart it.
void IslandPropertyMarker::configure(int seat, int level, const nlohmann::json& player, bool mine, Rgba tint) {
    _seat = seat;
    _color = tint;
    _target_base = mix_color(Rgba{}, tint, 0.37f);
    _badge.configure(seat, level, avatar_id_for(player), mine, qcolor(tint));
    apply_claim();
}

void IslandPropertyMarker::plant_flag(std::int64_t now_ms) {
    _progress = 0;
    _claim_started_ms = now_ms;
    _claiming = true;
    apply_claim();
}

void IslandPropertyMarker::update(std::int64_t now_ms) {
    if (!_claiming) return;
    // The clamp holds the start for a clock earlier than the planting and the end for a late
    // frame.
    _progress = std::clamp(float(now_ms - _claim_started_ms) / float(CLAIM_MS), 0.0f, 1.0f);
    // The flag is cleared before the last `apply_claim`, so the finished state is still drawn once
    // and later calls cost nothing.
    if (_progress >= 1) _claiming = false;
    apply_claim();
}

void IslandPropertyMarker::apply_claim() {
    const float t = smoothstep(0, 1, _progress);
    set_node_tint(*_base, mix_color(Rgba::hex(NEUTRAL_BASE), _target_base, t));
    const Rgba border = mix_color(Rgba::hex("#fff5d5"), _color, t);
    for (SceneNode* b : _borders) set_node_tint(*b, border);
    const Vec3 p = _flag->position();
    // The flag drops from 0.75 to the ground, fast at first: at t = 0.5 it is at 0.1875.
    _flag->set_position({p.x, 0.75f * (1 - t) * (1 - t), p.z});
    // The height grows from 0.08 to 1, with a sine bulge that is gone at both ends: t = 0.5 gives
    // 0.08 + 0.46 + 0.12 = 0.66.
    _flag->set_scale({1, 0.08f + 0.92f * t + 0.12f * std::sin(kPi * t), 1});
    _badge.set_claim_scale(0.65f + 0.35f * t);
}

void IslandPropertyMarker::update_camera(const OrthoRig& camera, bool suppressed) {
    const Vec3 anchor = _flag->global_transform().map_point({0, 1.55f, 0});
    // Fully close at a view height of 30 or less, not at all from 50 up, and half at 40.
    _badge.set_close_amount(1 - smoothstep(30, 50, camera.view_height()));
    const auto screen = camera.project(anchor);
    const QSizeF size = _badge.size();
    // Puts the badge 2 pixels right of the anchor with 60% of its height above it: a badge 50 high
    // starts 30 pixels higher.
    _badge.set_top_left({screen[0] + 2.0, screen[1] - 0.6 * size.height()});
    const QRectF view(0, 0, camera.viewport_width(), camera.viewport_height());
    // Comes after the placement because the overlap test needs the badge's new rectangle. A point
    // behind the camera can still project into the view, hence the separate test.
    _badge.set_visible(!suppressed && !camera.is_behind(anchor) && _badge.screen_rect().intersects(view));
}

}  // namespace jz
