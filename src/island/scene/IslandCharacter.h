#pragma once
// One animated figure of an island player: a board piece, a picker preview or the thrower of the
// dice effect. It instances its character's packaged model, drives the bones with the shared
// motion library, falls back to "idle" after a motion that does not loop, and can be frozen in
// the throw pose at any moment of the throw.
#include <array>
#include <memory>
#include <string>

#include "island/scene/MotionMixer.h"
#include "island/scene/SceneNode.h"

namespace jz {

class IslandCharacter {
public:
    static constexpr std::array<const char*, 6> IDS{
        "char01_coral_explorer",    "char02_blue_diver",        "char03_mint_gardener",
        "char04_purple_inventor",   "char05_orange_beach_chef", "char06_cyan_lighthouse_keeper"};
    static constexpr std::array<const char*, 6> NAMES{"珊瑚船长", "深蓝潜航员", "薄荷花匠",
                                                      "酷噜发明家", "阳光大厨", "灯塔守望者"};

    // The shared motion library ("idle" and "walk" loop), loaded once per run.
    static std::shared_ptr<const MotionLibrary> motions();
    // How many packaged files the figures have read so far in this run.
    static int files_loaded();

    // The figure lives in `figure`, a node of the caller's tree that outlives this object.
    explicit IslandCharacter(SceneNode& figure) : _figure(figure) {}

    // Builds the figure for character `index` (clamped to 0..5) and starts "idle"; once.
    void setup(int index);
    void play_motion(const std::string& motion, float speed = 1);
    // The current motion, "roll" while the throw pose is held, "" before setup.
    const std::string& current_motion() const { return _motion; }
    // Freezes the figure at `seconds` (clamped to 0..0.999) of the throw, readable at once.
    void pose_throw_at(float seconds);
    // Where the dice sit in the right hand, in world space, for the pose shown now.
    Vec3 throw_hand_position() const;
    // Where the hand will be at `seconds` of the throw; what the figure shows does not change.
    Vec3 sample_throw_hand(float seconds);
    // One frame: the motion moves on by `seconds`.
    void advance(float seconds);

    SceneNode* body() const { return _body; }
    const MotionMixer* mixer() const { return _mixer.get(); }

private:
    SceneNode& _figure;
    SceneNode* _body = nullptr;
    SceneNode* _hand = nullptr;
    std::unique_ptr<MotionMixer> _mixer;
    std::string _motion;
};

}  // namespace jz
