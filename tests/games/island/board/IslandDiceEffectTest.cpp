/*
 * Drives the dice throw from a move's JSON to its end and checks what players see, hear and learn
 * at given moments. Tests hand a view to consume_view, which starts, continues or cancels a move,
 * then advance a manual clock and call frame so the effect catches up with it. FakeBoard stands in
 * for the board and records the camera calls, while the fixture logs sound cues and revealed
 * values. At full pacing the dice leave the hand at 0.58 s, land at 1.35 s, reveal at 1.75 s and
 * are gone at 3.15 s.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ManualClock.h"
#include "I18n.h"
#include "I18nService.h"
#include "IslandDiceCard.h"
#include "IslandDiceEffect.h"
#include "IslandCharacter.h"

namespace jz {
namespace {

constexpr float kPi = 3.14159265358979f;

// A board with one piece (seat 1) standing on its scene tree.
struct FakeBoard : IslandDiceBoard {
    FakeBoard() {
        piece_node = root.add_child("Piece_1");
        piece_node->set_position({4, 3.97f, -6});
        // The 0.8 turn feeds the camera test, which derives the shot's yaw from it.
        piece_node->set_rotation(Quat::from_axis_angle({0, 1, 0}, 0.8f));
        figure = std::make_unique<IslandCharacter>(*piece_node);
        figure->setup(1);
    }
    SceneNode& dice_parent() override { return root; }
    // Any other seat gets an empty piece, which is how a test plays a move without an actor.
    IslandDicePiece piece(int seat) override { return seat == 1 ? IslandDicePiece{figure.get(), piece_node} : IslandDicePiece{}; }
    void begin_dice_shot(int seat) override { begun.push_back(seat); }
    void set_dice_shot(const IslandDiceShot& s) override {
        shot = s;
        in_shot = true;
    }
    void end_dice_shot() override {
        in_shot = false;
        ++ended;
    }
    // Declared before figure, which is built on a node of this tree, so the tree is destroyed
    // after the character.
    SceneNode root{"Board"};
    SceneNode* piece_node;
    std::unique_ptr<IslandCharacter> figure;
    std::vector<int> begun;
    IslandDiceShot shot{};
    bool in_shot = false;
    int ended = 0;
};

class DiceEffect : public ::testing::Test {
protected:
    DiceEffect() {
        I18n::set_locale("zh_CN");
        effect.bind_board(&board);
        effect.set_sound([this](const QString& id) { cues.push_back({id.toStdString(), clock.now_ms() - start}); });
        effect.resize(1280, 720);
        QObject::connect(&effect, &IslandDiceEffect::result_revealed, [this](const std::vector<int>& v) { reveals.push_back(v); });
    }
    ~DiceEffect() override { I18n::set_locale("zh_CN"); }

    json view(std::vector<json> dice = {3, 4}, int id = 7, const char* pacing = "full", double remaining = 3200,
              int seat = 1) const {
        // The effect takes its starting time from durationMs minus remainingMs: a remaining of
        // 2700 means the move is already 0.5 s old. The seat indexes players from 0, so the
        // default seat 1 is Bo.
        json move{{"id", id}, {"matchId", "m1"}, {"seat", seat}, {"durationMs", 3200}, {"remainingMs", remaining}};
        if (pacing) move["pacing"] = pacing;
        return {{"phase", "moving"}, {"matchId", "m1"}, {"move", move}, {"dice", dice},
                {"players", json::array({{{"name", "Ann"}}, {{"name", "Bo"}}})}};
    }
    // Runs frames every 10 ms until `seconds` after the start.
    void run_to(float seconds) {
        // Counts from the fixture's start, so a test with a later move adds the time already
        // passed. Steps of 10 ms land exactly on moments such as 580 and 1350 ms, which lets cue
        // times be compared for equality.
        while (clock.now_ms() - start < std::int64_t(std::lround(seconds * 1000))) {
            clock.advance(10);
            effect.frame();
        }
    }

    I18nService service;
    // The order matters: start reads clock, and effect uses both clock and board, so these are
    // built before it and destroyed after it.
    ManualClock clock;
    const std::int64_t start = clock.now_ms();
    FakeBoard board;
    IslandDiceEffect effect{clock};
    std::vector<std::pair<std::string, std::int64_t>> cues;
    std::vector<std::vector<int>> reveals;
};

TEST_F(DiceEffect, ConstantsBeforeAnyMoveAndTheLayer) {
    EXPECT_FLOAT_EQ(effect.timing().release_at, 0.58f);
    EXPECT_FLOAT_EQ(effect.timing().flight_end, 1.35f);
    EXPECT_FLOAT_EQ(effect.timing().settle_end, 1.75f);
    EXPECT_FLOAT_EQ(effect.timing().return_at, 2.65f);
    EXPECT_FLOAT_EQ(effect.timing().end_at, 3.15f);
    EXPECT_FALSE(effect.is_concealing());
    EXPECT_EQ(effect.objectName(), "DiceRollEffect");
    EXPECT_TRUE(effect.testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_NE(board.root.find("ThrownDice"), nullptr);
    EXPECT_NE(board.root.find("ResultDie_0"), nullptr);
    EXPECT_NE(board.root.find("ResultDie_1"), nullptr);
    EXPECT_FALSE(board.root.find("ThrownDice")->visible());
    const SceneNode* light = board.root.find("DiceLight");
    ASSERT_TRUE(light && light->point_light());
    EXPECT_EQ(light->point_light()->color, Rgba::hex("#fff4df"));
    EXPECT_FLOAT_EQ(light->point_light()->energy, 1.1f);
    EXPECT_FLOAT_EQ(light->point_light()->range, 9);
}

TEST_F(DiceEffect, QuickAndFullPacingConcealUntilTheReveal) {
    for (const auto& [pacing, reveal, end] : {std::tuple{"quick", 1.10f, 1.75f}, std::tuple{"full", 1.75f, 3.15f}}) {
        SCOPED_TRACE(pacing);
        reveals.clear();
        const std::int64_t begin = clock.now_ms();
        // The two rounds need different ids, since a repeated id counts as the same move and would
        // not reveal again.
        effect.consume_view(view({3, 4}, pacing[0] == 'q' ? 1 : 2, pacing));
        EXPECT_TRUE(effect.is_concealing());
        // Stops one frame before the reveal, at 1090 ms for quick and 1740 ms for full, so that
        // the next 10 ms step must flip the state.
        while (clock.now_ms() - begin < std::int64_t(reveal * 1000) - 10) {
            clock.advance(10);
            effect.frame();
        }
        EXPECT_TRUE(effect.is_concealing());
        EXPECT_TRUE(reveals.empty());
        clock.advance(10);
        effect.frame();
        EXPECT_FALSE(effect.is_concealing());
        ASSERT_EQ(reveals.size(), 1u);
        EXPECT_EQ(reveals[0], (std::vector<int>{3, 4}));
        EXPECT_TRUE(effect.shown());
        while (clock.now_ms() - begin < std::int64_t(end * 1000)) {
            clock.advance(10);
            effect.frame();
        }
        EXPECT_FALSE(effect.shown());
        EXPECT_FALSE(effect.running());
        EXPECT_EQ(reveals.size(), 1u) << "once per move";
    }
}

TEST_F(DiceEffect, SoundCuesAtTheirMomentsAndLateOnesSkipped) {
    effect.consume_view(view());
    run_to(1.8f);
    ASSERT_EQ(cues.size(), 4u);
    EXPECT_EQ(cues[0], (std::pair<std::string, std::int64_t>{"sfx_island_dice_shake", 80}));
    EXPECT_EQ(cues[1], (std::pair<std::string, std::int64_t>{"sfx_island_dice_throw", 580}));
    EXPECT_EQ(cues[2], (std::pair<std::string, std::int64_t>{"sfx_island_dice_land", 1350}));
    EXPECT_EQ(cues[3], (std::pair<std::string, std::int64_t>{"sfx_island_dice_reveal", 1750}));

    // Joined 0.5 s late: no shake, the throw at 0.58 s.
    cues.clear();
    const std::int64_t begin = clock.now_ms();
    effect.consume_view(view({2, 2}, 8, "full", 2700));
    EXPECT_TRUE(cues.empty());
    // The move joins at 500 ms, so 80 ms more brings it to the throw at 580. The shake was due at
    // 80 ms and is 420 ms old on joining, over the 300 ms limit.
    clock.advance(80);
    effect.frame();
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].first, "sfx_island_dice_throw");
    EXPECT_EQ(clock.now_ms() - begin, 80);

    // A cue reached 0.29 s late still plays; 0.3 s late it is skipped.
    for (const auto& [late, plays] : {std::pair{290, true}, std::pair{300, false}}) {
        cues.clear();
        // Joins at 1300 ms, where the throw is already 720 ms old and stays silent. A single jump
        // then reaches the landing late: 50 + 290 gives 1640 ms, which still plays, and 50 + 300
        // gives 1650 ms, which does not.
        effect.consume_view(view({1, 2}, 20 + late, "full", 3200 - 1350 + 50));   // just before flight end
        ASSERT_TRUE(cues.empty());
        clock.advance(50 + late);   // 1.35 + late
        effect.frame();
        EXPECT_EQ(!cues.empty() && cues.back().first == "sfx_island_dice_land", plays) << late;
    }
}

TEST_F(DiceEffect, LateFirstViewsRevealAtOnce) {
    // 2.0 s lies after the reveal at 1.75 s and before the end at 3.15 s, so the result comes out
    // inside consume_view, with no frame, and the dice stay on show.
    effect.consume_view(view({6, 5}, 9, "full", 3200 - 2000));
    ASSERT_EQ(reveals.size(), 1u);
    EXPECT_TRUE(effect.shown());
    // 3.2 s is past the end, so the values are still reported but nothing is shown.
    effect.consume_view(view({1, 1}, 10, "full", 0));   // after end_at
    ASSERT_EQ(reveals.size(), 2u);
    EXPECT_EQ(reveals[1], (std::vector<int>{1, 1}));
    EXPECT_FALSE(effect.shown());
    EXPECT_FALSE(effect.has_actor());
    EXPECT_TRUE(cues.empty() || cues.back().first != "sfx_island_dice_reveal" || reveals.size() == 2);
}

TEST_F(DiceEffect, RepeatedViewsNeverRewindAndOtherValuesAreIgnored) {
    effect.consume_view(view({3, 4}, 7, "full", 3200 - 1000));
    const float at = effect.elapsed();
    effect.consume_view(view({3, 4}, 7, "full", 3200 - 200));
    EXPECT_FLOAT_EQ(effect.elapsed(), at);
    // 1.5 s would be a step forward from 1.0 s, so the unchanged clock shows that the values
    // caused the refusal, not the time.
    effect.consume_view(view({5, 5}, 7, "full", 3200 - 1500));
    EXPECT_FLOAT_EQ(effect.elapsed(), at) << "the same move with other values changes nothing";
    EXPECT_EQ(effect.dice_values(), (std::vector<int>{3, 4}));
}

TEST_F(DiceEffect, BadViewsCancelAndALaterValidViewResumes) {
    json no_move = view();
    no_move.erase("move");
    json other_phase = view();
    other_phase["phase"] = "roll";
    json other_match = view();
    other_match["move"]["matchId"] = "m2";
    // A good view has exactly two whole numbers from 1 to 6, and its move carries the same matchId
    // as the view itself.
    const std::vector<json> bad = {other_phase, no_move, view({0, 3}), view({2.5, 3}), view({7, 1}),
                                   view({1, 2, 3}), view({"3", 4}), other_match};
    int id = 40;
    for (const json& v : bad) {
        SCOPED_TRACE(v.dump());
        effect.consume_view(view({3, 4}, ++id, "full", 3000));
        ASSERT_TRUE(effect.is_concealing());
        cues.clear();
        effect.consume_view(v);
        EXPECT_FALSE(effect.is_concealing());
        EXPECT_FALSE(effect.shown());
        EXPECT_FALSE(board.in_shot);
        // The move was 0.2 s in, so half a second more passes the throw at 0.58 s, which must stay
        // silent.
        run_to(float(clock.now_ms() - start) / 1000 + 0.5f);
        EXPECT_TRUE(cues.empty()) << "cues dropped";
    }
    // The same move again resumes at its clock, without a new close-up.
    effect.consume_view(view({3, 4}, 60, "full", 3200));
    run_to(float(clock.now_ms() - start) / 1000 + 0.3f);
    const float at = effect.elapsed();
    effect.consume_view(view({7, 1}));
    clock.advance(200);
    const std::size_t begun = board.begun.size();
    // This view claims that the move has just begun, yet the effect returns at 0.3 + 0.2 = 0.5 s:
    // the clock of move 60 ran on while it was cancelled and wins over the view.
    effect.consume_view(view({3, 4}, 60, "full", 3200));
    EXPECT_EQ(board.begun.size(), begun);
    EXPECT_NEAR(effect.elapsed(), at + 0.2f, 1e-3f);
    EXPECT_TRUE(effect.shown());
}

TEST_F(DiceEffect, CameraCurvesAndTheLanding) {
    effect.consume_view(view());
    const IslandDiceThrow& at = effect.placed_throw();
    const float yaw = 0.8f - 0.45f;
    const Vec3 d{std::sin(yaw) * std::cos(0.44f), std::sin(0.44f), std::cos(yaw) * std::cos(0.44f)};
    // The dice land 4.2 above the piece's origin plus 3.4 along the unit vector d, at about (5.05,
    // 9.62, -3.11).
    const Vec3 landing = Vec3{4, 3.97f, -6} + Vec3{0, 4.2f, 0} + d * 3.4f;
    EXPECT_NEAR(at.landing.x, landing.x, 1e-4f);
    EXPECT_NEAR(at.landing.y, landing.y, 1e-4f);
    EXPECT_NEAR(at.landing.z, landing.z, 1e-4f);
    EXPECT_NEAR(at.shot_yaw, yaw, 1e-5f);
    run_to(0.29f);
    EXPECT_NEAR(board.shot.weight, 0.5f, 1e-4f);
    run_to(0.58f);
    EXPECT_NEAR(board.shot.frame_size, 7.0f, 1e-4f);
    EXPECT_NEAR(board.shot.target.y, 3.97f + 1.9f, 1e-4f);
    run_to(1.35f);
    // From release to flight end the frame narrows from 7.0 to 4.8 while the target moves from 1.9
    // above the piece to the landing point.
    EXPECT_NEAR(board.shot.frame_size, 4.8f, 1e-4f);
    EXPECT_NEAR(board.shot.target.x, landing.x, 1e-4f);
    SceneNode* die = board.root.find("ResultDie_0");
    EXPECT_NEAR(die->scale().x, 0.6f, 1e-4f);
    run_to(3.15f);
    EXPECT_FALSE(board.root.find("ThrownDice")->visible());
}

TEST_F(DiceEffect, DiceInTheHandThenAtRestShowingTheirValues) {
    for (int value : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(value);
        const IslandDiceThrow at = IslandDiceThrow::place({0, 0, 0}, 1.0f, {0.3f, 1.6f, 0.2f});
        const IslandDiceTiming timing;
        for (int i = 0; i < 2; ++i) {
            const IslandDiePose pose = IslandDiceMotion::die(timing, at, i, value, {}, 1.75f);
            // The value's face points toward the camera (the shot's +z), turned a little.
            const Vec3 face = pose.rotation.rotate(IslandDiceMotion::FACE_NORMALS[std::size_t(value - 1)]);
            // The bound leaves room for the resting tilts: for die 1, cos 0.22 * cos 0.15 is about
            // 0.965.
            EXPECT_GT(face.dot(at.basis.rotate({0, 0, 1})), 0.95f);
        }
        const IslandDiePose hand = IslandDiceMotion::die(timing, at, 0, value, {1, 2, 3}, 0.2f);
        EXPECT_NEAR(hand.scale, 0.12f, 1e-5f);
    }
    // A 5 rests by a half turn about +y, then the small tilts.
    const Quat five = IslandDiceMotion::rest(1, 5);
    // Products act from right to left, so the half turn comes first and the 0.22 turn last.
    const Quat want = Quat::from_axis_angle({0, 1, 0}, 0.22f) * Quat::from_axis_angle({1, 0, 0}, -0.15f) *
                      Quat::from_axis_angle({0, 1, 0}, kPi);
    // Lies on no axis, so a wrong order or sign of the turns shows up in its image.
    const Vec3 probe{0.3f, 0.5f, 0.8f};
    EXPECT_NEAR(five.rotate(probe).x, want.rotate(probe).x, 1e-5f);
    EXPECT_NEAR(five.rotate(probe).z, want.rotate(probe).z, 1e-5f);
    // The tumble's order: about z first, then x, then y.
    const Quat t = IslandDiceMotion::tumble(0, 0.25f);
    const Vec3 got = t.rotate(probe);
    const Vec3 by_hand = Quat::from_axis_angle({0, 1, 0}, 0.7f + 0.25f * 5 * kPi)
                             .rotate(Quat::from_axis_angle({1, 0, 0}, 1.3f + 0.25f * 4 * kPi)
                                         .rotate(Quat::from_axis_angle({0, 0, 1}, -(0.4f + 0.25f * 3 * kPi)).rotate(probe)));
    EXPECT_NEAR(got.x, by_hand.x, 1e-5f);
    EXPECT_NEAR(got.y, by_hand.y, 1e-5f);
}

TEST_F(DiceEffect, CardTextsLayoutAndLanguage) {
    effect.consume_view(view());
    // Centred across the 1280 wide layer: (1280 - 380) / 2 = 450.
    EXPECT_EQ(effect.card().geometry(), QRect(450, 465, 380, 122));
    EXPECT_EQ(effect.card().title(), "Bo · 好运出手");
    EXPECT_TRUE(effect.card().subtitle().isEmpty());
    run_to(0.6f);
    EXPECT_EQ(effect.card().subtitle(), "好运正在飞来");
    EXPECT_TRUE(effect.card().result().isEmpty());
    run_to(1.75f);
    EXPECT_EQ(effect.card().result(), "3 + 4 = 7");
    EXPECT_EQ(effect.card().subtitle(), "前进 7 格");
    I18n::set_locale("en");
    EXPECT_EQ(effect.card().title(), "Bo · Lucky throw");
    run_to(1.8f);
    EXPECT_EQ(effect.card().subtitle(), "Move 7 spaces");
    EXPECT_EQ(effect.card().result(), "3 + 4 = 7");

    // grab is not const in QWidget while card() hands out a const reference, hence the cast. No
    // check reads the picture saved next.
    const QImage revealed = const_cast<IslandDiceCard&>(effect.card()).grab().toImage();
    revealed.save("island_dice_card.png");
    EXPECT_EQ(revealed.size(), QSize(380, 122));
    bool yellow = false;
    for (int x = 100; x < 280; ++x) {
        const QColor c = revealed.pixel(x, 60);
        yellow = yellow || (c.red() > 200 && c.green() > 150 && c.blue() < 120);
    }
    EXPECT_TRUE(yellow) << "the yellow result line";

    effect.consume_view(view({2, 3}, 99, "full", 3200, 5));
    EXPECT_EQ(effect.card().title(), "Lucky throw") << "a seat outside the players";
}

TEST_F(DiceEffect, WithoutAPieceTheClockTextsAndRevealStillRun) {
    effect.consume_view(view({2, 6}, 50, "quick", 3200, 0));
    EXPECT_FALSE(effect.has_actor());
    EXPECT_TRUE(board.begun.empty());
    EXPECT_FALSE(board.root.find("ThrownDice")->visible());
    // Quick pacing reveals at 1.10 s, so 1.3 s covers the reveal and the four cues.
    run_to(1.3f);
    EXPECT_EQ(reveals.size(), 1u);
    EXPECT_EQ(effect.card().result(), "2 + 6 = 8");
    EXPECT_GT(effect.card().opacity(), 0.9f) << "the card still appears";
    EXPECT_EQ(cues.size(), 4u);
    EXPECT_FALSE(board.in_shot);
}

}  // namespace
}  // namespace jz
