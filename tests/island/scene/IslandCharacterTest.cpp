// The figures on the committed character models and shared motions.
#include "island/scene/IslandCharacter.h"

#include <gtest/gtest.h>

#include "common/FileIO.h"
#include "common/PackagedFiles.h"
#include "island/scene/GltfReader.h"

namespace jz {
namespace {

// A character set up under its own node. spot must be declared before character, which is
// constructed from it and goes on using it, so a Figure has to stay at one address.
struct Figure {
    SceneNode spot{"spot"};
    IslandCharacter character{spot};
    explicit Figure(int index) { character.setup(index); }
};

// Flattens a tree into local transforms, parent before children, starting with the node itself.
// Bone names are not kept, so two results are comparable only for trees of the same shape.
std::vector<BonePose> pose_of(const SceneNode& node) {
    std::vector<BonePose> out{{node.position(), node.rotation(), node.scale()}};
    for (const auto& c : node.children()) {
        auto more = pose_of(*c);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Angle in radians between two unit quaternions. The absolute value is needed because q and -q are
// the same rotation, and the cap at 1 because rounding could push the dot product past it and make
// acos return NaN. A dot product of 0.7071 gives 2 * 45° = 90°, or 1.571.
float angle_between(Quat a, Quat b) {
    const float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(1.0f, d));
}

// With six characters, 9 is clamped to index 5 and -1 to index 0. Setup alone already leaves the
// figure in the idle motion.
TEST(IslandCharacter, IndexesAreClampedAndNamesFollowTheCharacterOrder) {
    Figure high(9), low(-1);
    EXPECT_EQ(high.character.body()->name(), "char06_cyan_lighthouse_keeper");
    EXPECT_EQ(low.character.body()->name(), "char01_coral_explorer");
    EXPECT_STREQ(IslandCharacter::NAMES[0], "珊瑚船长");
    EXPECT_STREQ(IslandCharacter::NAMES[5], "灯塔守望者");
    EXPECT_EQ(high.character.current_motion(), "idle");
}

TEST(IslandCharacter, MotionsLoopByNameAndFilesLoadOnce) {
    const auto library = IslandCharacter::motions();
    for (const char* name : {"idle", "walk", "wave", "celebrate", "sad", "roll"}) {
        const int i = library->find(name);
        // Stops the test on a negative index before it is used on loops, which runs parallel to
        // the clips.
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(library->loops[i], std::string(name) == "idle" || std::string(name) == "walk") << name;
    }
    // The count is shared by all figures and keeps running, so earlier tests in the same process
    // may have loaded some models already. That is why the checks set upper bounds and not exact
    // counts.
    const int before = IslandCharacter::files_loaded();
    // Held by pointer so that a growing vector does not move the spot a character refers to.
    std::vector<std::unique_ptr<Figure>> twelve;
    for (int i = 0; i < 12; ++i) twelve.push_back(std::make_unique<Figure>(i % 6));
    // At most the six models (the motions were loaded above), and none twice.
    EXPECT_LE(IslandCharacter::files_loaded() - before, 6);
    // The first twelve figures are still alive here, so this shows sharing among live figures, not
    // what happens once they are gone. The limit of 7 is six models plus the motions file.
    for (int i = 0; i < 12; ++i) twelve.push_back(std::make_unique<Figure>(i % 6));
    EXPECT_LE(IslandCharacter::files_loaded(), 7);
}

TEST(IslandCharacter, PlayMotionKeepsARunningClipAndIgnoresUnknownOnes) {
    Figure f(0);
    f.character.play_motion("celebrate");
    f.character.advance(0.5f);
    const float at = f.character.mixer()->position();
    // Asking for the clip that is already running must not restart it.
    f.character.play_motion("celebrate");
    EXPECT_FLOAT_EQ(f.character.mixer()->position(), at);

    f.character.play_motion("walk");
    f.character.advance(0.3f);
    const float walked = f.character.mixer()->position();
    // The same clip with another speed changes the speed and keeps the position, so a walking
    // figure can speed up without a jump in its step.
    f.character.play_motion("walk", 1.8f);
    EXPECT_FLOAT_EQ(f.character.mixer()->position(), walked);
    EXPECT_FLOAT_EQ(f.character.mixer()->speed(), 1.8f);
    EXPECT_EQ(f.character.current_motion(), "walk");

    f.character.play_motion("moonwalk");
    EXPECT_EQ(f.character.current_motion(), "walk");
    EXPECT_EQ(f.character.mixer()->clip(), "walk");

    SceneNode spot;
    IslandCharacter unset(spot);
    unset.play_motion("wave");
    unset.pose_throw_at(0.5f);
    EXPECT_EQ(unset.current_motion(), "");
    EXPECT_TRUE(spot.children().empty());
    // Before setup (or on a figure without a hand bone) the hand point is the origin raised a little.
    spot.set_position({1, 2, 3});
    EXPECT_EQ(unset.throw_hand_position(), (Vec3{1, 2.035f, 3}));
}

// The cross-fade takes 0.12 s, so the first 0.06 s step lands in the middle of it and the second
// at its end. A cloned body playing wave without a fade gives the pose to compare with at both
// moments.
TEST(IslandCharacter, AfterWaveTheFigureIdlesAndTheCrossFadeBlends) {
    Figure f(1);
    f.character.advance(0.5f);
    SceneNode* arm = f.character.body()->find("UpperArm_R");
    const Quat idle_pose = arm->rotation();
    f.character.play_motion("wave");
    f.character.advance(0.06f);
    const Quat mid = arm->rotation();
    // The wave clip's own pose at that moment, on a copy of the body that plays it without a fade.
    auto copy = f.character.body()->clone();
    SceneNode* twin_arm = copy->find("UpperArm_R");
    MotionMixer twin_mixer(*copy, IslandCharacter::motions());
    twin_mixer.play("wave", 1, 0);
    twin_mixer.advance(0.06f);
    const Quat wave_pose = twin_arm->rotation();
    // The limits are a tenth of the whole turn from idle to wave, so they do not depend on how far
    // the clip swings the arm. Being further than that from both ends shows a real blend.
    const float full = angle_between(idle_pose, wave_pose);
    EXPECT_GT(angle_between(mid, idle_pose), 0.1f * full);
    EXPECT_GT(angle_between(mid, wave_pose), 0.1f * full);
    f.character.advance(0.06f);
    twin_mixer.advance(0.06f);
    EXPECT_LT(angle_between(arm->rotation(), twin_arm->rotation()), 1e-4f);

    // The figure has now played wave for 2.12 s, past its end, and must have gone back to idle by
    // itself.
    f.character.advance(2.0f);  // wave lasts 1.6 s
    EXPECT_EQ(f.character.current_motion(), "idle");
    EXPECT_EQ(f.character.mixer()->clip(), "idle");
    EXPECT_TRUE(f.character.mixer()->playing());
}

TEST(IslandCharacter, ThrowPoseIsFrozenUntilAnotherMotionFadesFromIt) {
    Figure f(2);
    // The requested 1.5 s is held to 0.999 s, just short of one second.
    f.character.pose_throw_at(1.5f);
    EXPECT_EQ(f.character.current_motion(), "roll");
    EXPECT_FLOAT_EQ(f.character.mixer()->position(), 0.999f);
    const auto frozen = pose_of(*f.character.body());
    const Vec3 hand = f.character.throw_hand_position();
    // Time passing must neither move the frozen pose nor send the figure back to idle, unlike a
    // wave that has run out.
    f.character.advance(3);
    EXPECT_EQ(pose_of(*f.character.body()), frozen);
    EXPECT_EQ(f.character.current_motion(), "roll");
    f.character.play_motion("idle");
    EXPECT_TRUE(f.character.mixer()->fading());
    // The fade starts from the frozen pose.
    EXPECT_NEAR((f.character.throw_hand_position() - hand).length(), 0, 1e-5);
}

// Sampling must leave no trace even in the middle of a fade, where the shown pose depends on more
// than clip and position. A twin of the same model is really posed at 0.58 s to give the expected
// point, and the comparisons are exact.
TEST(IslandCharacter, SampleThrowHandLeavesTheFigureExactlyAsItWas) {
    Figure f(3), twin(3);
    f.character.play_motion("wave");
    f.character.advance(0.05f);  // mid cross-fade
    const auto pose = pose_of(*f.character.body());
    const std::string clip = f.character.mixer()->clip();
    const float position = f.character.mixer()->position();
    const bool playing = f.character.mixer()->playing();
    const Vec3 sampled = f.character.sample_throw_hand(0.58f);
    twin.character.pose_throw_at(0.58f);
    EXPECT_EQ(sampled, twin.character.throw_hand_position());
    EXPECT_EQ(pose_of(*f.character.body()), pose);
    EXPECT_EQ(f.character.mixer()->clip(), clip);
    EXPECT_EQ(f.character.mixer()->position(), position);
    EXPECT_EQ(f.character.mixer()->playing(), playing);
    EXPECT_EQ(f.character.current_motion(), "wave");
}

TEST(IslandCharacter, HandPointFollowsTheFiguresPlacement) {
    Figure plain(4), placed(4);
    placed.spot.set_position({10, 0, -4});
    placed.spot.set_rotation(Quat::from_euler_degrees(0, 90, 0));
    placed.spot.set_scale({2.05f, 2.05f, 2.05f});
    plain.character.pose_throw_at(0.8f);
    placed.character.pose_throw_at(0.8f);
    const Vec3 a = plain.character.throw_hand_position(), b = placed.character.throw_hand_position();
    // The plain figure's spot has no placement of its own, so its hand point is already in spot
    // space and the other spot's transform must carry it to b. The raise above the hand scales
    // too: with unscaled bones, 0.035 becomes 2.05 * 0.035 = 0.07175.
    const Vec3 want = placed.spot.local_transform().map_point(a);
    EXPECT_NEAR((b - want).length(), 0, 1e-4);
    // It is 0.035 up the hand bone's own axis.
    const SceneNode* hand = plain.character.body()->find("Hand_R");
    EXPECT_NEAR((a - hand->global_transform().map_point({0, 0.035f, 0})).length(), 0, 1e-6);
}

TEST(IslandCharacter, CommittedFiguresShareOneSkeletonAndClipsAimAtIt) {
    std::vector<std::string> first;
    // Lists bone names in skin order. It searches direct children of the root for a skin, the last
    // one found counting, and returns an empty list if there is none. Ids differ between models,
    // so names are what can be compared.
    auto bones_of = [](const SceneNode& root) {
        std::vector<std::string> out;
        const SceneNode* body = nullptr;
        for (const auto& c : root.children())
            if (c->skin()) body = c.get();
        if (!body) return out;
        // find_id is not callable on a const node, hence the cast; the tree is not changed.
        for (std::uint64_t id : body->skin()->joints) out.push_back(const_cast<SceneNode&>(root).find_id(id)->name());
        return out;
    };
    for (const char* id : IslandCharacter::IDS) {
        SCOPED_TRACE(id);
        const auto bytes = read_file(packaged_path(std::string("assets/island_characters/") + id + ".glb"));
        ASSERT_TRUE(bytes);
        const SceneModel model = GltfReader::read(*bytes);
        const auto bones = bones_of(*model.root);
        ASSERT_FALSE(bones.empty());
        // The first model read becomes the reference. Comparing whole lists makes the joint order
        // count as well as the names.
        if (first.empty()) first = bones;
        EXPECT_EQ(bones, first);
    }
    // throw_hand_position looks for this bone; without it the point falls back to the figure's
    // origin.
    EXPECT_NE(std::find(first.begin(), first.end(), "Hand_R"), first.end());
    const auto library = IslandCharacter::motions();
    // Clips reach bones by name, so a target missing from the shared skeleton would have nothing
    // to move.
    for (const SceneClip& clip : library->clips)
        for (const ClipChannel& c : clip.channels)
            EXPECT_NE(std::find(first.begin(), first.end(), c.target), first.end()) << clip.name << " " << c.target;
    // pose_throw_at holds its time to 0.999 s, which lies inside the clip only if roll lasts at
    // least a second.
    EXPECT_GE(library->clips[library->find("roll")].duration(), 1.0f);
}

}  // namespace
}  // namespace jz
