/*
 * Samples animation clips and writes the result to the bones of one figure. `play`, `seek` and
 * `advance` change the clip, time or fade and then call `apply`, which builds the pose from the
 * rest pose and the clip's channels, blends it with the pose saved at the start of the fade, and
 * sets the nodes. Bones, rest poses and saved poses share one index order, fixed in the
 * constructor. The nodes are held by plain pointer, so the body must outlive the mixer.
 */
#include "island/scene/MotionMixer.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace jz {
namespace {

Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Quat slerp(Quat a, Quat b, float t) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so flipping the sign changes just the path: a dot product of
    // -0.5 becomes 0.5, an angle of 60 degrees instead of 120.
    if (d < 0) {  // the shorter way round
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the division below would break
    // down, so a normalized straight blend is used.
    if (d > 0.9995f)
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.normalized();
    const float theta = std::acos(d), s = std::sin(theta);
    const float ka = std::sin((1 - t) * theta) / s, kb = std::sin(t * theta) / s;
    return Quat{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb}.normalized();
}

// The channel's value at `t`: held before the first and after the last key.
void sample(const ClipChannel& c, float t, BonePose& pose) {
    const std::size_t keys = c.times.size();
    const int w = c.width();
    auto value3 = [&](std::size_t k) { return Vec3{c.values[k * w], c.values[k * w + 1], c.values[k * w + 2]}; };
    auto value4 = [&](std::size_t k) { return Quat{c.values[k * 4], c.values[k * 4 + 1], c.values[k * 4 + 2], c.values[k * 4 + 3]}; };
    // `next` is the first key later than `t`. With keys at 0, 0.5 and 1 and t = 0.75, next is 2, a
    // is 1, b is 2 and f is 0.5. Past the last key a and b are both the last one. At least one key
    // is required, which `bindings` checks.
    const std::size_t next = std::upper_bound(c.times.begin(), c.times.end(), t) - c.times.begin();
    std::size_t a = next == 0 ? 0 : next - 1, b = std::min(next, keys - 1);
    float f = 0;
    // For other interpolations f stays 0, which holds the value of key a until the next key.
    if (c.interpolation == ClipInterpolation::Linear && a != b) f = (t - c.times[a]) / (c.times[b] - c.times[a]);
    if (next == 0) b = a;
    switch (c.path) {
        case ClipPath::Translation: pose.position = lerp(value3(a), value3(b), f); break;
        case ClipPath::Scale: pose.scale = lerp(value3(a), value3(b), f); break;
        case ClipPath::Rotation: pose.rotation = slerp(value4(a), value4(b), f); break;
    }
}

}  // namespace

int MotionLibrary::find(const std::string& name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

MotionMixer::MotionMixer(SceneNode& body, std::shared_ptr<const MotionLibrary> library) : _library(std::move(library)) {
    // The set removes duplicates, so a bone targeted by several clips gets one slot.
    std::set<std::string> names;
    for (const SceneClip& clip : _library->clips)
        for (const ClipChannel& c : clip.channels) names.insert(c.target);
    for (const std::string& name : names)
        if (SceneNode* bone = body.find(name)) {
            _bones.push_back(bone);
            // Whatever pose the body has now becomes the rest pose, so the mixer should be made
            // before anything else moves the bones.
            _rest.push_back({bone->position(), bone->rotation(), bone->scale()});
        }
    _bindings.resize(_library->clips.size());
    _bound.assign(_library->clips.size(), false);
}

// Channels are matched to bones on a clip's first use and then kept. The stored pointers lead into
// the library's clips, which stay alive through `_library`.
const std::vector<MotionMixer::Binding>& MotionMixer::bindings(int clip) {
    if (!_bound[clip]) {
        _bound[clip] = true;
        for (const ClipChannel& c : _library->clips[clip].channels) {
            // Channels with no keys or the wrong number of values are left out, since `sample`
            // reads the values without checking bounds.
            if (c.times.empty() || c.values.size() != c.times.size() * c.width()) continue;
            for (std::size_t b = 0; b < _bones.size(); ++b)
                if (_bones[b]->name() == c.target) {
                    _bindings[clip].push_back({b, &c});
                    break;
                }
        }
    }
    return _bindings[clip];
}

const std::string& MotionMixer::clip() const {
    static const std::string none;
    return _clip < 0 ? none : _library->clips[_clip].name;
}

std::vector<BonePose> MotionMixer::current_pose() const {
    std::vector<BonePose> out;
    out.reserve(_bones.size());
    for (const SceneNode* b : _bones) out.push_back({b->position(), b->rotation(), b->scale()});
    return out;
}

bool MotionMixer::play(const std::string& name, float speed, float fade) {
    const int clip = _library->find(name);
    if (clip < 0) return false;
    // Taken before `apply` changes the bones. If an earlier fade is still running, the
    // half-blended pose is saved, so the new fade starts without a jump.
    _fade_from = current_pose();
    _fade_time = 0;
    _fade_length = std::max(0.0f, fade);
    _clip = clip;
    _position = 0;
    _speed = speed;
    _playing = true;
    apply();
    return true;
}

void MotionMixer::seek(float seconds) {
    if (_clip < 0) return;
    _position = std::clamp(seconds, 0.0f, _library->clips[_clip].duration());
    apply();
}

void MotionMixer::advance(float seconds) {
    if (_clip < 0) return;
    // The fade runs in real seconds, independent of the playback speed, and continues while the
    // clip is paused.
    if (_fade_length > 0) _fade_time = std::min(_fade_length, _fade_time + seconds);
    bool ended = false;
    if (_playing) {
        const float length = _library->clips[_clip].duration();
        _position += seconds * _speed;
        if (_library->loops[_clip] && length > 0) {
            // With a length of 2, position 2.2 wraps to 0.2. fmod keeps the sign, so when playing
            // backwards -0.2 is lifted to 1.8.
            _position = std::fmod(_position, length);
            if (_position < 0) _position += length;
        } else if (_position >= length || _position < 0) {
            _position = std::clamp(_position, 0.0f, length);
            _playing = false;
            ended = true;
        }
    }
    apply();
    // Called last, because the receiver may start another clip from here; an `apply` or state
    // change after it would act on that new clip.
    if (ended && finished) finished(_library->clips[_clip].name);
}

void MotionMixer::apply() {
    // Starting from the rest pose returns bones that this clip does not animate to rest, instead
    // of leaving them where the previous clip put them.
    std::vector<BonePose> target = _rest;
    for (const Binding& b : bindings(_clip)) sample(*b.channel, _position, target[b.bone]);
    // The weight of the new clip: 0.03 s into a 0.12 s fade gives 0.25. With no fade it is 1 at
    // once.
    const float w = _fade_length > 0 ? std::min(1.0f, _fade_time / _fade_length) : 1;
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        BonePose p = target[i];
        if (w < 1 && i < _fade_from.size()) {
            const BonePose& from = _fade_from[i];
            p = {lerp(from.position, p.position, w), slerp(from.rotation, p.rotation, w), lerp(from.scale, p.scale, w)};
        }
        _bones[i]->set_position(p.position);
        _bones[i]->set_rotation(p.rotation);
        _bones[i]->set_scale(p.scale);
    }
}

MotionMixer::State MotionMixer::save() const {
    return {_clip, _position, _speed, _playing, _fade_time, _fade_length, _fade_from, current_pose()};
}

void MotionMixer::restore(const State& s) {
    _clip = s.clip;
    _position = s.position;
    _speed = s.speed;
    _playing = s.playing;
    _fade_time = s.fade_time;
    _fade_length = s.fade_length;
    _fade_from = s.fade_from;
    // The saved bone poses are written back directly instead of being sampled again, so the figure
    // returns exactly even when no clip had been played. The state must come from a mixer with the
    // same bone order.
    for (std::size_t i = 0; i < _bones.size() && i < s.bones.size(); ++i) {
        _bones[i]->set_position(s.bones[i].position);
        _bones[i]->set_rotation(s.bones[i].rotation);
        _bones[i]->set_scale(s.bones[i].scale);
    }
}

}  // namespace jz
