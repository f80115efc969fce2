/*
 * Ties a packaged character model to the shared motion clips. `setup` clones the model under the
 * caller's node and creates the mixer; until then the motion calls do nothing. Models and clips
 * are loaded once and shared, while bones, mixer and motion name belong to each figure. `_motion`
 * has to follow what the mixer plays, which is why the throw functions set or restore it too.
 */
#include "island/scene/IslandCharacter.h"

#include <algorithm>

#include "common/FileIO.h"
#include "common/PackagedFiles.h"
#include "island/scene/GltfReader.h"

namespace jz {
namespace {

int loaded_files = 0;

SceneModel load(const std::string& relative) {
    ++loaded_files;
    const std::string path = packaged_path(relative);
    if (path.empty()) return {};
    const auto bytes = read_file(path);
    return bytes ? GltfReader::read(*bytes) : SceneModel{};
}

constexpr float kThrowEnd = 0.999f;

}  // namespace

std::shared_ptr<const MotionLibrary> IslandCharacter::motions() {
    static const std::shared_ptr<const MotionLibrary> library = [] {
        auto lib = std::make_shared<MotionLibrary>();
        SceneModel file = load("assets/island_characters/shared_motion.glb");
        lib->clips = std::move(file.clips);
        // `loops` runs parallel to `clips`, so exactly one flag is pushed per clip.
        for (const SceneClip& c : lib->clips) lib->loops.push_back(c.name == "idle" || c.name == "walk");
        return lib;
    }();
    return library;
}

int IslandCharacter::files_loaded() { return loaded_files; }

void IslandCharacter::setup(int index) {
    if (_body) return;
    index = std::clamp(index, 0, int(IDS.size()) - 1);
    static std::array<std::unique_ptr<SceneModel>, 6> models;
    if (!models[index])
        models[index] = std::make_unique<SceneModel>(load(std::string("assets/island_characters/") + IDS[index] + ".glb"));
    // Each figure animates its own clone, so the cached model keeps its original pose for the next
    // figure.
    _body = _figure.add_child(models[index]->root->clone());
    _hand = _body->find("Hand_R");
    _mixer = std::make_unique<MotionMixer>(*_body, motions());
    // The callback holds `this`, so the object must stay at its address after setup.
    _mixer->finished = [this](const std::string&) { play_motion("idle"); };
    play_motion("idle");
}

void IslandCharacter::play_motion(const std::string& motion, float speed) {
    if (!_mixer || motions()->find(motion) < 0) return;
    // Asking again for the running motion changes just its speed, so a caller may repeat "walk"
    // every frame without restarting it. A stopped or frozen motion starts over.
    if (motion == _motion && _mixer->playing()) {
        _mixer->set_speed(speed);
        return;
    }
    if (_mixer->play(motion, speed)) _motion = motion;
}

void IslandCharacter::pose_throw_at(float seconds) {
    // The zero fade makes the pose purely that of the clip, with nothing mixed in from before.
    if (!_mixer || !_mixer->play("roll", 1, 0)) return;
    _motion = "roll";
    _mixer->seek(std::clamp(seconds, 0.0f, kThrowEnd));
    // `play` set the mixer running, so without the pause the next `advance` would move the figure
    // out of the pose.
    _mixer->pause();
}

Vec3 IslandCharacter::throw_hand_position() const {
    const SceneNode& frame = _hand ? *_hand : (_body ? *_body : _figure);
    return frame.global_transform().map_point({0, 0.035f, 0});
}

Vec3 IslandCharacter::sample_throw_hand(float seconds) {
    if (!_mixer) return throw_hand_position();
    // The real figure is posed, read and put back within this call, which works because the mixer
    // writes to the nodes at once. `_motion` is copied separately, since the mixer's state does
    // not include it.
    const MotionMixer::State saved = _mixer->save();
    const std::string motion = _motion;
    pose_throw_at(seconds);
    const Vec3 hand = throw_hand_position();
    _mixer->restore(saved);
    _motion = motion;
    return hand;
}

void IslandCharacter::advance(float seconds) {
    if (_mixer) _mixer->advance(seconds);
}

}  // namespace jz
