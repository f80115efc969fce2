#pragma once
// Plays the clips of a shared motion library on the bones of one figure (nodes found by name
// under its body): clip sampling, cross-fades from whatever pose the figure shows, playback
// speed, looping, seeking and pausing. Everything happens on the scene tree when asked, so a
// pose set now can be read now.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "island/scene/SceneClip.h"
#include "island/scene/SceneNode.h"

namespace jz {

// Clips shared by many figures, with whether each loops.
struct MotionLibrary {
    std::vector<SceneClip> clips;
    std::vector<bool> loops;    // one per clip

    // The clip's index, or −1.
    int find(const std::string& name) const;
};

// A bone's local placement.
struct BonePose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    friend bool operator==(const BonePose&, const BonePose&) = default;
};

class MotionMixer {
public:
    static constexpr float kFadeSeconds = 0.12f;

    MotionMixer(SceneNode& body, std::shared_ptr<const MotionLibrary> library);

    // Starts a clip from its beginning, fading from the current pose over `fade` seconds.
    // False (and nothing changes) for a clip the library lacks.
    bool play(const std::string& clip, float speed = 1, float fade = kFadeSeconds);
    void set_speed(float speed) { _speed = speed; }
    // Moves the current clip to `seconds` (clamped to its length) and shows that pose now.
    void seek(float seconds);
    void pause() { _playing = false; }

    // Moves time on by `seconds`: the clip advances by the speed, wraps when it loops, and
    // otherwise stops at its end and reports `finished`; the fade goes on; the pose is shown.
    void advance(float seconds);

    const std::string& clip() const;
    float position() const { return _position; }
    float speed() const { return _speed; }
    bool playing() const { return _playing; }
    bool fading() const { return _fade_length > 0 && _fade_time < _fade_length; }

    // Called with the clip's name when a clip that does not loop reaches its end.
    std::function<void(const std::string&)> finished;

    // Everything that decides what the figure shows, to put back exactly later.
    struct State {
        int clip = -1;
        float position = 0, speed = 1;
        bool playing = false;
        float fade_time = 0, fade_length = 0;
        std::vector<BonePose> fade_from, bones;
    };
    State save() const;
    void restore(const State& state);

private:
    struct Binding {
        std::size_t bone;
        const ClipChannel* channel;
    };
    void apply();
    std::vector<BonePose> current_pose() const;
    const std::vector<Binding>& bindings(int clip);

    std::shared_ptr<const MotionLibrary> _library;
    std::vector<SceneNode*> _bones;     // every node the library animates
    std::vector<BonePose> _rest;        // their poses when the mixer was made
    std::vector<std::vector<Binding>> _bindings;
    std::vector<bool> _bound;
    int _clip = -1;
    float _position = 0, _speed = 1;
    bool _playing = false;
    float _fade_time = 0, _fade_length = 0;
    std::vector<BonePose> _fade_from;
};

}  // namespace jz
