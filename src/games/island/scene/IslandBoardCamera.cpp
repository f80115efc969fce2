/*
 * Keeps the state of the board's orbit camera and turns it into a rig placement. Input methods
 * change yaw, elevation, zoom, target or mode, and place() then computes the view from them,
 * blending in a dice shot or gliding out of one. The player's moves first call
 * interrupt_dice_shot(), which freezes the last placement as the start of that glide.
 * begin_dice_shot() must precede the set_dice_shot() calls of a throw, since it sets the seat and
 * clears the interruption.
 */
#include "IslandBoardCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace jz {
namespace {

constexpr float ORBIT_DISTANCE = 120, SHOT_DISTANCE = 12;
constexpr float FOLLOW_HEIGHT = 30, OVERVIEW_HEIGHT = 80;
// Narrower than this, the view grows taller so the island keeps its width.
constexpr float WIDE_ASPECT = 1.6f;

// Unit vector from the target to the camera. Yaw 0 at elevation 0.6109 gives about (0, 0.57,
// 0.82), so the camera sits above the target on the +z side.
Vec3 direction(float yaw, float elevation) {
    return {std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation)};
}

// Yaw is never wrapped, so the difference is reduced to within half a turn either way. From 3 to
// -3 the raw -6 becomes about 0.28.
float shorter_arc(float from, float to) {
    const float two_pi = 2 * std::numbers::pi_v<float>;
    float d = std::fmod(to - from, two_pi);
    if (d > std::numbers::pi_v<float>) d -= two_pi;
    if (d < -std::numbers::pi_v<float>) d += two_pi;
    return d;
}

Quat slerp(Quat a, Quat b, float t) {
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // short way round.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float ka = 1 - t, kb = t;
    // For nearly equal rotations the sine approaches 0 and the division would be unstable, so the
    // plain linear weights stay.
    if (dot < 0.9995f) {
        const float theta = std::acos(dot), s = std::sin(theta);
        ka = std::sin((1 - t) * theta) / s;
        kb = std::sin(t * theta) / s;
    }
    return Quat{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb}.normalized();
}

// An aspect of 0.8 gives 2, doubling the view height; from 1.6 up the result is 1.
float widen(float aspect) { return std::max(1.0f, WIDE_ASPECT / aspect); }

}  // namespace

float IslandBoardCamera::smoothstep(float a, float b, float x) {
    const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return 3 * u * u - 2 * u * u * u;
}

void IslandBoardCamera::reset(std::int64_t now_ms) {
    interrupt_dice_shot(now_ms);
    _focused = -1;
    _following = _follow_self = false;
    _yaw = 0;
    _elevation = START_ELEVATION;
    _zoom = 1;
}

void IslandBoardCamera::set_follow(bool value, bool only_self, int self_seat, std::int64_t now_ms) {
    interrupt_dice_shot(now_ms);
    _focused = -1;
    _following = value;
    _follow_self = value && only_self && self_seat >= 0;
    _zoom = 1;
}

void IslandBoardCamera::focus(int route_index, Vec3 anchor, std::int64_t now_ms) {
    interrupt_dice_shot(now_ms);
    _following = _follow_self = false;
    _focused = route_index;
    _target = anchor;
    _zoom = 0.45f;
}

bool IslandBoardCamera::apply_zoom(float factor, std::int64_t now_ms) {
    if (!std::isfinite(factor) || factor <= 0) return false;
    interrupt_dice_shot(now_ms);
    // Zoom scales the view height, so dividing by the factor brings the board closer: from 1, a
    // factor of 2 gives 0.5.
    _zoom = std::clamp(_zoom / factor, MIN_ZOOM, MAX_ZOOM);
    return true;
}

bool IslandBoardCamera::orbit(float dx, float dy, std::int64_t now_ms) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
    interrupt_dice_shot(now_ms);
    _yaw -= dx * 0.005f;
    _elevation = std::clamp(_elevation + dy * 0.003f, MIN_ELEVATION, MAX_ELEVATION);
    return true;
}

void IslandBoardCamera::begin_dice_shot(int seat) {
    _shot_interrupted = false;
    _shot_weight = 0;
    _shot_seat = seat;
}

void IslandBoardCamera::set_dice_shot(float weight, Vec3 target, float frame_size, float shot_yaw, int self_seat) {
    const bool suppressed = _follow_self && _shot_seat != self_seat;
    _shot_weight = suppressed || !std::isfinite(weight) ? 0 : std::clamp(weight, 0.0f, 1.0f);
    _shot_target = target;
    _shot_size = frame_size;
    _shot_yaw = shot_yaw;
}

void IslandBoardCamera::end_dice_shot(std::int64_t now_ms) {
    // Has to come before the weight is cleared, because an interruption at weight 0 does nothing
    // and the view would jump back.
    interrupt_dice_shot(now_ms);
    _shot_weight = 0;
}

void IslandBoardCamera::interrupt_dice_shot(std::int64_t now_ms) {
    // Only the first interruption counts, so a continuing drag does not restart the glide.
    if (_shot_weight <= 0 || _shot_interrupted) return;
    _shot_interrupted = true;
    _shot_interrupted_ms = now_ms;
    _exit_position = _placed_position;
    _exit_rotation = _placed_rotation;
    _exit_size = _placed_size;
}

void IslandBoardCamera::ease_target(Vec3 desired, float seconds) {
    // The exponential makes the easing independent of frame rate: two steps of 0.1 s cover the
    // same 63% as one of 0.2 s.
    const float k = 1 - std::exp(-5 * std::max(0.0f, seconds));
    _target = _target + (desired - _target) * k;
}

float IslandBoardCamera::orbit_view_height(float aspect) const {
    return (_following ? FOLLOW_HEIGHT : OVERVIEW_HEIGHT) * widen(aspect) * _zoom;
}

float IslandBoardCamera::glide(std::int64_t now_ms) const {
    return smoothstep(0, SHOT_EXIT_SECONDS, float(now_ms - _shot_interrupted_ms) / 1000.0f);
}

void IslandBoardCamera::place(OrthoRig& rig, std::int64_t now_ms) {
    const float aspect = rig.viewport_width() / std::max(rig.viewport_height(), 1.0f);
    const float h = orbit_view_height(aspect);
    rig.look_at(_target + direction(_yaw, _elevation) * ORBIT_DISTANCE, _target);
    rig.set_view_height(h);
    rig.set_clip(rig.near_plane(), 350);
    // The glide ends at the live orbit placement, so the player's moves show during it. Once it
    // reaches 1, this branch gives the plain orbit view.
    if (_shot_interrupted) {
        const float e = glide(now_ms);
        rig.set_placement(_exit_position + (rig.position() - _exit_position) * e, slerp(_exit_rotation, rig.rotation(), e));
        rig.set_view_height(_exit_size + (h - _exit_size) * e);
    } else if (_shot_weight > 0) {
        const float w = _shot_weight;
        // Blends angles, target and distance rather than end positions, so the camera swings round
        // the target.
        const float yaw = _yaw + shorter_arc(_yaw, _shot_yaw) * w;
        const float elevation = _elevation + (SHOT_ELEVATION - _elevation) * w;
        const Vec3 target = _target + (_shot_target - _target) * w;
        const float distance = ORBIT_DISTANCE + (SHOT_DISTANCE - ORBIT_DISTANCE) * w;
        rig.look_at(target + direction(yaw, elevation) * distance, target);
        rig.set_view_height(h + (_shot_size * widen(aspect) - h) * w);
    }
    // Recorded after any blending, so an interruption starts from what was last placed.
    _placed_position = rig.position();
    _placed_rotation = rig.rotation();
    _placed_size = rig.view_height();
}

float IslandBoardCamera::shot_visibility(std::int64_t now_ms) const {
    return _shot_interrupted ? _shot_weight * (1 - glide(now_ms)) : _shot_weight;
}

}  // namespace jz
