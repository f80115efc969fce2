/*
 * Computes the whole dice presentation as functions of time, with no state kept between calls. The
 * timing and the placed throw are made first; the shot, card and die functions then take both or
 * the timing alone, with t in seconds from the start. Smoothstep ramps between the timing's
 * moments drive the blends, so the close-up, the card and the dice all fade over the same
 * return-to-end span.
 */
#include "IslandDiceMotion.h"

#include <algorithm>
#include <cmath>

#include "JsonRead.h"

namespace jz {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kElevation = 0.44f;

// Profile values are milliseconds, so 580 becomes 0.58; when no whole number is read, the default
// stands.
float seconds(const nlohmann::json& profile, const char* key, float fallback) {
    const auto ms = read_whole(profile, key, 0, 600000);
    return ms ? float(*ms) / 1000.0f : fallback;
}

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same turn; flipping one makes the blend take the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal turns sin(theta) approaches zero and the division below would lose
    // precision, so a normalised straight blend is used.
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    const float theta = std::acos(d), s = std::sin(theta);
    const float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

IslandDiceTiming IslandDiceTiming::from_profile(const nlohmann::json& profile) {
    IslandDiceTiming t;
    t.release_at = seconds(profile, "releaseMs", RELEASE_AT);
    t.flight_end = seconds(profile, "flightMs", FLIGHT_END);
    t.settle_end = seconds(profile, "revealMs", SETTLE_END);
    t.return_at = seconds(profile, "returnMs", RETURN_AT);
    t.end_at = seconds(profile, "endMs", END_AT);
    return t;
}

IslandDiceThrow IslandDiceThrow::place(Vec3 origin, float piece_yaw, Vec3 release) {
    IslandDiceThrow at;
    at.origin = origin;
    at.release = release;
    at.shot_yaw = piece_yaw - 0.45f;
    // Unit vector from the thrower toward the camera, raised 0.44 radians above the ground.
    const Vec3 d{std::sin(at.shot_yaw) * std::cos(kElevation), std::sin(kElevation),
                 std::cos(at.shot_yaw) * std::cos(kElevation)};
    at.basis = Quat::looking(-d, {0, 1, 0});
    at.landing = origin + Vec3{0, 4.2f, 0} + d * 3.4f;
    return at;
}

float IslandDiceMotion::smoothstep(float a, float b, float t) {
    // Equal or reversed moments become a step at b, avoiding a division by zero.
    if (b <= a) return t >= b ? 1.0f : 0.0f;
    const float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

IslandDiceShot IslandDiceMotion::shot(const IslandDiceTiming& m, const IslandDiceThrow& at, float t) {
    const float r = smoothstep(m.return_at, m.end_at, t);
    const float a = smoothstep(0, m.release_at, t);
    const float k = smoothstep(m.release_at, m.flight_end, t);
    // The weight rises until the release and falls during the return. Over the flight the target
    // moves from 1.9 above the origin to the landing, while the frame narrows from 7 to 4.8.
    return {a * (1 - r), lerp(at.origin + Vec3{0, 1.9f, 0}, at.landing, k), 7.0f + (4.8f - 7.0f) * k, at.shot_yaw};
}

float IslandDiceMotion::card_opacity(const IslandDiceTiming& m, float t) {
    return smoothstep(m.caption_at(), m.settle_end, t) * (1 - smoothstep(m.return_at, m.end_at, t));
}

// The side flips only the z turn, so the two dice spin differently from the same f.
Quat IslandDiceMotion::tumble(int index, float f) {
    const float side = index == 0 ? -1.0f : 1.0f;
    return Quat::from_axis_angle({0, 1, 0}, 0.7f + f * 5 * kPi) * Quat::from_axis_angle({1, 0, 0}, 1.3f + f * 4 * kPi) *
           Quat::from_axis_angle({0, 0, 1}, side * (0.4f + f * 3 * kPi));
}

Quat IslandDiceMotion::rest(int index, int value) {
    const float side = index == 0 ? -1.0f : 1.0f;
    const Vec3 n = FACE_NORMALS[std::size_t(std::clamp(value, 1, 6) - 1)];
    const Vec3 z{0, 0, 1};
    Quat arc;
    const float d = n.dot(z);
    // The 5 faces straight away from z, where the cross product is zero and gives no axis, so a
    // half turn about y is used. The 2 already faces z and needs no arc; the other faces take a
    // quarter turn.
    if (d < -0.999f) arc = Quat::from_axis_angle({0, 1, 0}, kPi);
    else if (d < 0.999f) arc = Quat::from_axis_angle(n.cross(z).normalized(), std::acos(d));
    return Quat::from_axis_angle({0, 1, 0}, side * 0.22f) * Quat::from_axis_angle({1, 0, 0}, -0.15f) * arc;
}

IslandDiePose IslandDiceMotion::die(const IslandDiceTiming& m, const IslandDiceThrow& at, int index, int value, Vec3 hand,
                                    float t) {
    const float side = index == 0 ? -1.0f : 1.0f;
    const Vec3 x = at.basis.rotate({1, 0, 0}), y = at.basis.rotate({0, 1, 0});
    const float r = smoothstep(m.return_at, m.end_at, t);
    const float span = m.flight_end - m.release_at;
    // With no flight time the die jumps from start to landing at the release instead of dividing
    // by zero.
    const float f = span > 0 ? std::clamp((t - m.release_at) / span, 0.0f, 1.0f) : (t >= m.release_at ? 1.0f : 0.0f);
    const float s = smoothstep(m.flight_end, m.settle_end, t);
    IslandDiePose pose;
    if (t < m.release_at) {
        pose.position = hand + x * (side * 0.13f);
    } else {
        // The dice spread from 0.13 to 1.05 either side of the centre line. The sine adds height
        // that is zero at both ends and 1.3 halfway, so the arc does not shift the start or the
        // landing.
        pose.position = lerp(at.release + x * (side * 0.13f), at.landing + x * (side * 1.05f), f) +
                        Vec3{0, 1.3f * std::sin(kPi * f), 0};
        // The bounce starts at zero and fades as s reaches 1, so it joins the flight without a
        // jump and is gone once settled.
        if (t > m.flight_end) pose.position = pose.position + y * (std::sin((t - m.flight_end) * 5 * kPi) * 0.12f * (1 - s));
    }
    // Grows from 0.12 to 0.6 in flight and shrinks on the return; the floor keeps the scale from
    // reaching zero.
    pose.scale = std::max(0.001f, (0.12f + 0.48f * smoothstep(0, 1, f)) * (1 - r));
    // Until the flight ends s is 0 and only the tumble shows; afterwards f stays 1 and that final
    // tumble blends into the rest turn. The basis carries the result from the shot's frame to the
    // world.
    pose.rotation = (at.basis * slerp(tumble(index, f), rest(index, value), s)).normalized();
    return pose;
}

}  // namespace jz
