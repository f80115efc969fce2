#pragma once
// The moments and curves of a throw of the dice: the timing from a pacing profile, the camera
// shot, and each die's place, size and turn at a moment of the presentation. Plain values, so the
// dice effect only hands them to its nodes and the board.
#include <array>
#include <nlohmann/json.hpp>

#include "SceneMath.h"

namespace jz {

struct IslandDiceTiming {
    static constexpr float RELEASE_AT = 0.58f, FLIGHT_END = 1.35f, SETTLE_END = 1.75f, RETURN_AT = 2.65f,
                           END_AT = 3.15f, SHAKE_AT = 0.08f;
    float release_at = RELEASE_AT, flight_end = FLIGHT_END, settle_end = SETTLE_END, return_at = RETURN_AT,
          end_at = END_AT;
    float caption_at() const { return flight_end + 0.05f; }

    // From a pacing profile's "releaseMs", "flightMs", "revealMs", "returnMs" and "endMs".
    static IslandDiceTiming from_profile(const nlohmann::json& profile);
};

// The throw as placed when it starts: where the thrower stands, where the dice leave the hand,
// the shot's turn and frame, and where the dice come to rest.
struct IslandDiceThrow {
    Vec3 origin;
    Vec3 release;
    float shot_yaw = 0;
    Quat basis;     // x to the screen's right, y up on the screen, z toward the camera
    Vec3 landing;

    static IslandDiceThrow place(Vec3 origin, float piece_yaw, Vec3 release);
};

struct IslandDiceShot {
    float weight;
    Vec3 target;
    float frame_size;
    float yaw;
};

struct IslandDiePose {
    Vec3 position;
    float scale;
    Quat rotation;
};

class IslandDiceMotion {
public:
    // The axis of the die model carrying each face, by value 1..6.
    static constexpr std::array<Vec3, 6> FACE_NORMALS{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0, -1, 0}}};

    static float smoothstep(float a, float b, float t);
    static IslandDiceShot shot(const IslandDiceTiming& timing, const IslandDiceThrow& at, float t);
    // The caption card's opacity at t.
    static float card_opacity(const IslandDiceTiming& timing, float t);
    // Die `index` (0 or 1) showing `value`; `hand` is where the hand holds the dice before release.
    static IslandDiePose die(const IslandDiceTiming& timing, const IslandDiceThrow& at, int index, int value, Vec3 hand,
                             float t);
    static Quat tumble(int index, float f);
    // The die's turn at rest in the shot's frame: the value's face toward the camera.
    static Quat rest(int index, int value);
};

Quat slerp(Quat a, Quat b, float t);

}  // namespace jz
