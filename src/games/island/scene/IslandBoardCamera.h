#pragma once
// The island board's orbit camera: an orthographic rig that orbits a target point and keeps its
// height, four modes (overview, follow, follow one's own piece, a property close-up), target
// easing, and the dice close-up that blends over any mode until the player moves the camera.
#include <cstdint>

#include "OrthoRig.h"

namespace jz {

class IslandBoardCamera {
public:
    static constexpr float START_ELEVATION = 0.6109f;   // 35°
    static constexpr float MIN_ELEVATION = 0.38f, MAX_ELEVATION = 1.3f;
    static constexpr float MIN_ZOOM = 0.3f, MAX_ZOOM = 1.8f;
    static constexpr float SHOT_ELEVATION = 0.44f;
    static constexpr float SHOT_EXIT_SECONDS = 0.28f;
    // At or above this shot visibility the close-up hides what would clutter it.
    static constexpr float SHOT_HIDES = 0.12f;

    float yaw() const { return _yaw; }
    float elevation() const { return _elevation; }
    float zoom() const { return _zoom; }
    bool following() const { return _following; }
    bool follow_self() const { return _follow_self; }
    Vec3 target() const { return _target; }
    int focused_property() const { return _focused; }
    float shot_weight() const { return _shot_weight; }
    int shot_seat() const { return _shot_seat; }
    bool shot_interrupted() const { return _shot_interrupted; }

    // Overview: yaw 0, elevation 35°, zoom 1, no focus or following; the target eases home.
    void reset(std::int64_t now_ms);
    // `self_seat` is the own seat, −1 for none.
    void set_follow(bool value, bool only_self, int self_seat, std::int64_t now_ms);
    // Close-up of a property whose event anchor is `anchor`: the target jumps there.
    void focus(int route_index, Vec3 anchor, std::int64_t now_ms);
    void clear_focus() { _focused = -1; }
    // Ignored unless finite and above 0; a factor above 1 brings the island closer.
    bool apply_zoom(float factor, std::int64_t now_ms);
    // A drag of (dx, dy) pixels; ignored unless finite.
    bool orbit(float dx, float dy, std::int64_t now_ms);

    void begin_dice_shot(int seat);
    // `self_seat` decides whether another seat's throw is kept out of a follow-self camera.
    void set_dice_shot(float weight, Vec3 target, float frame_size, float shot_yaw, int self_seat);
    void end_dice_shot(std::int64_t now_ms);
    void interrupt_dice_shot(std::int64_t now_ms);

    // Moves the target toward `desired` by 1 − e^(−5 dt).
    void ease_target(Vec3 desired, float seconds);

    // The orbit's view height for a view of this aspect, before any shot.
    float orbit_view_height(float aspect) const;
    // Places `rig` (its viewport already set) for the moment `now_ms`.
    void place(OrthoRig& rig, std::int64_t now_ms);
    // The shot's weight, faded by the glide back after an interruption.
    float shot_visibility(std::int64_t now_ms) const;

    static float smoothstep(float a, float b, float x);

private:
    float glide(std::int64_t now_ms) const;

    float _yaw = 0, _elevation = START_ELEVATION, _zoom = 1;
    bool _following = false, _follow_self = false;
    Vec3 _target;
    int _focused = -1;
    float _shot_weight = 0;
    int _shot_seat = -1;
    Vec3 _shot_target;
    float _shot_size = 0, _shot_yaw = 0;
    bool _shot_interrupted = false;
    std::int64_t _shot_interrupted_ms = 0;
    Vec3 _exit_position;
    Quat _exit_rotation;
    float _exit_size = 0;
    // The placement last given to a rig, stored at an interruption.
    Vec3 _placed_position;
    Quat _placed_rotation;
    float _placed_size = 80;
};

}  // namespace jz
