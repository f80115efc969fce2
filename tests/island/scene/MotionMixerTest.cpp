/*
 * Drives a two-bone body through MotionMixer and reads the results from the nodes themselves. Each
 * test builds a Fixture with its clip library, attaches a mixer, starts a clip with play() and
 * moves time with advance(). The third argument of play() is the fade time, and 0 shows the clip
 * at once. The tests cover fading, key sampling, looping, the end of a clip and saving state.
 */
#include "island/scene/MotionMixer.h"

#include <gtest/gtest.h>

namespace jz {
namespace {

// Two equal keys make a clip of the given length that holds one angle, so any other angle on the
// bone must come from a fade.
ClipChannel hold_z(const char* bone, float degrees, float length) {
    const Quat q = Quat::from_euler_degrees(0, 0, degrees);
    return {bone, ClipPath::Rotation, ClipInterpolation::Linear, {0, length}, {q.x, q.y, q.z, q.w, q.x, q.y, q.z, q.w}};
}

// The angle about z of a rotation that turns only about z.
float angle_z(Quat q) { return 2 * std::atan2(q.z, q.w) * 180 / 3.14159265f; }

// arm and hip point into body, so body is declared first and a Fixture must not be copied.
struct Fixture {
    SceneNode body{"body"};
    SceneNode* arm = body.add_child("Arm");
    SceneNode* hip = body.add_child("Hip");
    std::shared_ptr<MotionLibrary> library = std::make_shared<MotionLibrary>();

    Fixture() {
        hip->set_position({0, 1, 0});
        library->clips.push_back({"down", {hold_z("Arm", 0, 1)}});
        library->clips.push_back({"up", {hold_z("Arm", 90, 1)}});
        library->clips.push_back({"step", {{"Hip", ClipPath::Translation, ClipInterpolation::Step, {0, 0.5f}, {0, 1, 0, 0, 2, 0}}}});
        library->clips.push_back({"slide", {{"Hip", ClipPath::Translation, ClipInterpolation::Linear, {0, 1}, {0, 1, 0, 0, 3, 0}}}});
        // One flag per clip, in the order pushed above: down and slide loop, up and step do not.
        library->loops = {true, false, false, true};
    }
};

TEST(MotionMixer, CrossFadesFromTheShownPoseAndThenShowsTheNewClip) {
    Fixture f;
    MotionMixer mixer(f.body, f.library);
    ASSERT_TRUE(mixer.play("down", 1, 0));
    EXPECT_NEAR(angle_z(f.arm->rotation()), 0, 1e-4);
    // Without a fade argument the fade takes 0.12 s, so 0.06 s is halfway from 0° to 90°.
    ASSERT_TRUE(mixer.play("up"));
    mixer.advance(0.06f);
    const float mid = angle_z(f.arm->rotation());
    EXPECT_GT(mid, 1);
    EXPECT_LT(mid, 89);
    EXPECT_NEAR(mid, 45, 1);
    mixer.advance(0.06f);
    EXPECT_NEAR(angle_z(f.arm->rotation()), 90, 1e-3);
    EXPECT_FALSE(mixer.fading());
    // A bone the new clip leaves alone goes back to its resting pose.
    EXPECT_EQ(f.hip->position(), (Vec3{0, 1, 0}));
}

TEST(MotionMixer, SamplesLinearAndSteppedKeysAndLoops) {
    Fixture f;
    MotionMixer mixer(f.body, f.library);
    mixer.play("slide", 1, 0);
    // Height runs from 1 to 3 in one second: 1 + 0.25 * 2 = 1.5.
    mixer.advance(0.25f);
    EXPECT_NEAR(f.hip->position().y, 1.5f, 1e-5);
    mixer.advance(1.0f);  // wraps: 1.25 → 0.25
    EXPECT_NEAR(mixer.position(), 0.25f, 1e-5);
    EXPECT_TRUE(mixer.playing());
    mixer.play("step", 1, 0);
    // A stepped key holds until the next one at 0.5 s: still 1 at 0.49 s, then 2 at 0.51 s with
    // nothing between.
    mixer.advance(0.49f);
    EXPECT_EQ(f.hip->position().y, 1);
    mixer.advance(0.02f);
    EXPECT_EQ(f.hip->position().y, 2);
}

TEST(MotionMixer, AClipThatDoesNotLoopStopsAtItsEndAndSaysSo) {
    Fixture f;
    MotionMixer mixer(f.body, f.library);
    std::vector<std::string> finished;
    mixer.finished = [&](const std::string& name) { finished.push_back(name); };
    mixer.play("up", 2, 0);
    // At speed 2 this reaches 0.8 s of the clip, still short of its end.
    mixer.advance(0.4f);
    EXPECT_TRUE(finished.empty());
    mixer.advance(0.2f);  // 1.2 s of a 1 s clip at speed 2
    EXPECT_EQ(finished, std::vector<std::string>{"up"});
    EXPECT_FALSE(mixer.playing());
    EXPECT_FLOAT_EQ(mixer.position(), 1);
    // More time after the end must not report the clip again.
    mixer.advance(1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST(MotionMixer, UnknownClipsChangeNothingAndSaveRestoreIsExact) {
    Fixture f;
    MotionMixer mixer(f.body, f.library);
    mixer.play("down", 1, 0);
    mixer.play("up");
    mixer.advance(0.03f);
    EXPECT_FALSE(mixer.play("fly"));
    EXPECT_EQ(mixer.clip(), "up");
    // Taken 0.03 s into a fade, so the state has to hold the fade as well as the clip.
    const MotionMixer::State before = mixer.save();
    const Quat arm = f.arm->rotation();
    mixer.play("slide", 1, 0);
    mixer.seek(0.7f);
    mixer.pause();
    mixer.restore(before);
    EXPECT_EQ(mixer.clip(), "up");
    EXPECT_TRUE(mixer.playing());
    EXPECT_TRUE(mixer.fading());
    // No advance follows restore, so restore itself must put the bones back. The hip had been
    // moved to 2.4 by slide at 0.7 s.
    EXPECT_EQ(f.arm->rotation(), arm);
    EXPECT_EQ(f.hip->position(), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace jz
