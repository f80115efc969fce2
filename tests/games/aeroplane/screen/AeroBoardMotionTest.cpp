// The board's motion, stepped frame by frame on the frame clock: hops of every kind, captures,
// finishes, the timing against the rules' movement time, and the effects' lifetimes.
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

#include "AeroRoomMatch.h"
#include "AeroBoard.h"
#include "FakeSound.h"
#include "PictureChecks.h"

namespace jz {
namespace {

using Pieces = AeroMatch::Pieces;
// Rows are teams and columns are planes; progress -1 puts a plane on its hangar stand, so a test
// overwrites just the planes it needs.
constexpr Pieces ALL_HOME{{{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}};
// Measured durations are whole multiples of this step, which is why the tests allow about 0.017 s
// of error, a little over one frame.
constexpr int FRAME_MS = 16;

// The fixture pairs a match whose die and planes are set by hand with a board driven by the fake
// frame clock, so no real time passes. A test calls move() to get a plan, then either play() for
// the whole animation or animate_move() and frame() to look at the states in between. Board fields
// are read directly, without going through pixels.
class AeroBoardMotion : public test::FakeSound {
protected:
    void SetUp() override {
        test::FakeSound::SetUp();
        board = std::make_unique<AeroBoard>(frames);
        board->match_state = &match;
        // At this size the board's scale is 1, so design units equal pixels and the picture tests
        // can convert a point by subtracting (27, 16).
        board->resize(746, 770);
        frame();
    }
    void frame(int ms = FRAME_MS) { test::FakeSound::frame(ms); }
    // Team 0 rolls `die` with the planes placed as given; the board shows them; the plan of `piece`
    // is applied to the match (as a screen does before animating) and returned.
    AeroPlan move(const Pieces& pieces, int die, int piece = 0) {
        match.pieces = pieces;
        match.phase = AeroMatch::Phase::Roll;
        match.turn = 0;
        // Clears the result of a finished game, so the same match can be set up again.
        match.winner = -1;
        EXPECT_EQ(match.accept_roll(die), die);
        // The sync has to come before match.move(): the board then still shows the planes where
        // they started, while the match already holds the result the animation must arrive at.
        board->sync();
        return match.move(piece);
    }
    // Runs the animation to its end; its length in seconds.
    double play(const AeroPlan& plan, const std::function<void()>& each_frame = {}) {
        bool done = false;
        board->animate_move(plan, [&] { done = true; });
        double seconds = 0;
        // The 30 s limit ends the loop if the callback never comes; the length returned then fails
        // the caller's timing check instead of hanging the run.
        while (!done && seconds < 30) {
            frame();
            seconds += FRAME_MS / 1000.0;
            // Runs after the frame has been applied, the last one included, so a callback also
            // sees the state in which the animation has just ended.
            if (each_frame) each_frame();
        }
        return seconds;
    }
    // The filter matches substrings, so an id contained in a longer one would count both.
    int sounds(const QString& id) { return int(effects().filter(id).size()); }
    // Counts burst particles alone: confetti and particles of radius exactly 5 are left out, which
    // keeps the expected 18 and 56 independent of them.
    int sparks() const {
        return int(std::count_if(board->particles.begin(), board->particles.end(),
                                 [](const AeroBoard::Particle& p) { return !p.confetti && p.radius != 5; }));
    }

    AeroMatch match{11};
    // Declared after the match, so it is destroyed first and its match_state pointer stays valid
    // for its whole life.
    std::unique_ptr<AeroBoard> board;
};

TEST_F(AeroBoardMotion, LaunchIsOneHopFromTheStand) {
    const AeroPlan plan = move(ALL_HOME, 6, 2);
    const QPointF stand = AeroBoard::point(0, -1, 2);
    // No frame has run yet when the checks below are made: the caption, ripple, sparks and throw
    // sound must come from the call itself.
    board->animate_move(plan);
    EXPECT_FALSE(board->interaction_enabled);
    EXPECT_EQ(board->hovered, -1);
    EXPECT_EQ(board->moving_team, 0);
    EXPECT_EQ(board->moving_piece, 2);
    ASSERT_EQ(board->captions.size(), 1u);
    EXPECT_EQ(board->captions[0].text, "准备起飞！");
    EXPECT_EQ(board->captions[0].pos, stand);
    ASSERT_EQ(board->ripples.size(), 1u);
    EXPECT_EQ(board->ripples[0].pos, stand);
    EXPECT_EQ(sparks(), 18);
    EXPECT_EQ(sounds("sfx_island_dice_throw"), 1);
    double seconds = 0;
    qreal peak = 0;
    while (board->animating()) {
        frame();
        seconds += FRAME_MS / 1000.0;
        peak = std::max(peak, board->moving_height);
        // The step sound belongs to the landing, so it must stay silent until the frame that ends
        // the hop.
        if (board->animating()) EXPECT_EQ(sounds("sfx_island_step"), 0);
    }
    EXPECT_NEAR(seconds, 0.72, 0.017);
    // The height is sampled once a frame, so the exact top can fall between two samples; hence the
    // tolerance of 1.
    EXPECT_NEAR(peak, 64, 1);
    EXPECT_EQ(sounds("sfx_island_step"), 1);
    EXPECT_EQ(board->visual_pieces, match.pieces);
    EXPECT_EQ(board->moving_team, -1);
    EXPECT_EQ(board->moving_piece, -1);
    EXPECT_EQ(board->moving_height, 0);
    EXPECT_TRUE(board->interaction_enabled);
}

TEST_F(AeroBoardMotion, JumpThenFlightEachWithItsCaptionAndBurst) {
    Pieces pieces = ALL_HOME;
    // 10 + 4 lands on 14, the jump adds 4 to reach 18, and the flight adds 12 to reach 30.
    pieces[0][0] = 10;
    const AeroPlan plan = move(pieces, 4);
    ASSERT_EQ(plan.to, 30);
    QStringList shown;
    std::vector<QPointF> ripple_at;
    const double seconds = play(plan, [&] {
        for (const auto& c : board->captions)
            if (!shown.contains(c.text)) shown << c.text;
        // An age of 0 holds just in the frame that made the ripple, so each burst is recorded once
        // although its ripple lives on for many frames.
        for (const auto& r : board->ripples)
            if (r.age == 0) ripple_at.push_back(r.pos);
    });
    EXPECT_EQ(shown, (QStringList{"同色跳跃 +4", "穿越航线 +12"}));
    // Four steps of 0.14 s, the jump's 0.5 s and the flight's 0.95 s make 2.01 s, seen as 126
    // frames or 2.016 s.
    EXPECT_NEAR(seconds, 4 * 0.14 + 0.5 + 0.95, 0.017);
    EXPECT_EQ(sounds("sfx_island_wave_reward"), 1);
    EXPECT_GE(sounds("sfx_island_step"), 1);  // the service spaces them 150 ms apart
    // Bursts at the jump's and the flight's start cells, then the landing on 30.
    const std::vector<QPointF> expected{AeroBoard::point(0, 14), AeroBoard::point(0, 18), AeroBoard::point(0, 30)};
    EXPECT_EQ(ripple_at, expected);
}

TEST_F(AeroBoardMotion, BounceStepsOverTheCentreAndBack) {
    Pieces pieces = ALL_HOME;
    // From 55 a 4 runs 56, 57, 56, 55: the plane touches the centre and ends where it began, so
    // passing 57 on the way must not count as a finish.
    pieces[0][1] = 55;
    const AeroPlan plan = move(pieces, 4, 1);
    ASSERT_EQ(plan.route_size, 4);
    qreal closest = 1e9;
    const double seconds = play(plan, [&] {
        const QPointF d = board->moving_position - AeroBoard::point(0, 57, 1);
        closest = std::min(closest, std::hypot(d.x(), d.y()));
        EXPECT_LE(board->moving_height, 10.01);
    });
    EXPECT_NEAR(seconds, 4 * 0.14, 0.017);
    // The turning point at 0.28 s falls between frames 17 and 18, so the plane is seen close to
    // the centre but not exactly on it.
    EXPECT_LT(closest, 3);
    EXPECT_TRUE(board->captions.empty());
    EXPECT_EQ((*board->visual_pieces)[0][1], 55);
}

TEST_F(AeroBoardMotion, TwoCapturesShakeOnceAndFlyTheVictimsHomeInOrder) {
    Pieces pieces = ALL_HOME;
    pieces[0][0] = 5;
    pieces[1][0] = 47;  // ring cell 51, where team 0's progress 8 lands
    pieces[1][2] = 47;
    const AeroPlan plan = move(pieces, 3);
    ASSERT_EQ(plan.capture_count, 2);
    std::vector<std::pair<int, int>> fliers;
    int capture_captions = 0;
    double capture_at = -1, shake_gone_at = -1, seconds = 0;
    board->animate_move(plan);
    while (board->animating()) {
        frame();
        seconds += FRAME_MS / 1000.0;
        for (const auto& c : board->captions)
            if (c.text == "撞机！返回机库" && c.age == 0) ++capture_captions;
        // Catches the first frame with a shake. It must still be at its full 5 there, before any
        // decay.
        if (capture_at < 0 && board->shake > 0) {
            capture_at = seconds;
            EXPECT_NEAR(board->shake, 5, 0.01);
            EXPECT_EQ(sparks(), 56 + 18);  // the gold burst and the landing's
            EXPECT_EQ(board->ripples.back().color, AeroBoard::CAPTURE_GOLD);
        }
        if (capture_at >= 0 && shake_gone_at < 0 && board->shake == 0) shake_gone_at = seconds;
        // Records a victim when the moving plane changes. Comparing the piece alone is enough, as
        // both victims belong to team 1.
        if (board->moving_team == 1 && (fliers.empty() || fliers.back().second != board->moving_piece)) {
            fliers.push_back({board->moving_team, board->moving_piece});
            EXPECT_EQ((*board->visual_pieces)[0][0], 8);  // the mover rests on its cell
        }
    }
    EXPECT_EQ(capture_captions, 1);
    // The shake fades by 18 a second, so 5 lasts 0.278 s; it is first seen as zero 18 frames
    // later, at 0.288 s.
    EXPECT_NEAR(shake_gone_at - capture_at, 5.0 / 18, 0.02);
    EXPECT_EQ(fliers, (std::vector<std::pair<int, int>>{{1, 0}, {1, 2}}));
    // Three steps take 0.42 s and the two flights home 0.65 s each, one after the other: 1.72 s in
    // all.
    EXPECT_NEAR(seconds, 3 * 0.14 + 2 * 0.65, 0.017);
    EXPECT_EQ(sounds("sfx_item_roadblock_hit"), 1);
    EXPECT_EQ((*board->visual_pieces)[1][0], -1);
    EXPECT_EQ((*board->visual_pieces)[1][2], -1);
}

TEST_F(AeroBoardMotion, FinishThrowsConfettiAndPauses) {
    Pieces pieces = ALL_HOME;
    pieces[0] = {56, 57, 57, 57};
    const AeroPlan plan = move(pieces, 1);
    ASSERT_TRUE(plan.has(AeroPlan::Event::Finish));
    bool checked = false;
    const double seconds = play(plan, [&] {
        if (checked) return;
        std::vector<AeroBoard::Particle> confetti;
        for (const auto& p : board->particles)
            if (p.confetti) confetti.push_back(p);
        if (confetti.empty()) return;
        // Set before the assertions, because a failed ASSERT leaves just this lambda and the next
        // frame would otherwise check again with older confetti.
        checked = true;
        ASSERT_EQ(confetti.size(), 56u);
        for (size_t i = 0; i < confetti.size(); ++i) EXPECT_EQ(confetti[i].color, AeroBoard::COLORS[i % 4]);
        EXPECT_EQ(board->captions.back().text, "完美降落！");
        EXPECT_EQ(board->captions.back().pos, QPointF(400, 360));
        EXPECT_EQ(board->ripples.back().pos, AeroBoard::point(0, 57));
    });
    // Without this the test would pass even if no confetti ever appeared.
    EXPECT_TRUE(checked);
    EXPECT_NEAR(seconds, 0.14 + 0.5, 0.017);
    EXPECT_EQ(sounds("sfx_ui_success"), 1);
    EXPECT_EQ((*board->visual_pieces)[0][0], 57);
}

// Plays a seeded game and compares 60 real moves with the time the room's rules allow for them.
// The animation must end 240 ms before that time, give or take a frame.
TEST_F(AeroBoardMotion, AnimationLastsTheMovementTimeLessTheMargin) {
    AeroMatch game(20260101);
    board->match_state = &game;
    board->sync();
    int checked = 0, plain_five = 0;
    for (int turn = 0; turn < 400 && game.phase != AeroMatch::Phase::Finished; ++turn) {
        game.roll();
        if (game.phase == AeroMatch::Phase::Choose) {
            // Shows the board the position before the move, for the same reason as in move().
            board->sync();
            const AeroPlan plan = game.move(game.ai_piece());
            const double seconds = play(plan);
            EXPECT_NEAR(seconds * 1000, AeroRoomMatch::movement_ms(plan) - 240, FRAME_MS + 1) << plan.to_json().dump();
            ++checked;
            if (plan.route_size == 5 && plan.event_count == 0 && plan.capture_count == 0) {
                // Five plain steps take 5 × 140 = 700 ms, and the 240 ms margin makes 940.
                EXPECT_EQ(AeroRoomMatch::movement_ms(plan), 940);
                ++plain_five;
            }
            if (checked >= 60) break;
        }
        game.end_turn();
    }
    EXPECT_EQ(checked, 60);
    // Makes sure the fixed 940 ms case really came up in this game.
    EXPECT_GT(plain_five, 0);
}

TEST_F(AeroBoardMotion, SixBurstAndRipples) {
    board->burst({300, 300}, AeroBoard::COLORS[1], "six");
    EXPECT_EQ(sparks(), 18);
    EXPECT_EQ(board->shake, 0);
    for (const auto& p : board->particles) {
        EXPECT_FALSE(p.confetti);
        const qreal speed = std::hypot(p.vel.x(), p.vel.y());
        EXPECT_GE(speed, 35);
        EXPECT_LE(speed, 160);
        EXPECT_GE(p.life, 0.45);
        EXPECT_LE(p.life, 1.15);
    }
    ASSERT_EQ(board->ripples.size(), 1u);
    board->sync();
    // The ripple's ring: radius 12 at first, 12 + 70·t later, fading; gone at 0.75 s.
    board->particles.clear();
    // Design point (300, 300) in widget pixels, which is (273, 284).
    const QPoint centre(300 - 27, 300 - 16);
    const QImage first = board->grab().toImage();
    for (int i = 0; i < 23; ++i) frame();  // 0.368 s: t ≈ 0.49, radius ≈ 46
    board->particles.clear();
    const QImage later = board->grab().toImage();
    // The two comparisons work in opposite directions: at radius 12 the ring was there first and
    // has moved on, while at the later radius it has only just arrived.
    EXPECT_GT(test::colour_distance(first.pixelColor(centre + QPoint(12, 0)), later.pixelColor(centre + QPoint(12, 0))), 30);
    const double t = board->ripples[0].age / 0.75;
    const int r = int(std::lround(12 + 70 * t));
    EXPECT_GT(test::colour_distance(later.pixelColor(centre + QPoint(r, 0)), first.pixelColor(centre + QPoint(r, 0))), 30);
    // 48 frames in all make 0.768 s, just past the ripple's 0.75 s.
    for (int i = 0; i < 25; ++i) frame();
    EXPECT_TRUE(board->ripples.empty());
}

TEST_F(AeroBoardMotion, CaptionsRiseAndFadeAndTheShakeMovesBothLayers) {
    board->caption({200, 500}, "同色跳跃 +4");
    for (int i = 0; i < 50; ++i) frame(20);  // 1.0 s
    ASSERT_EQ(board->captions.size(), 1u);
    EXPECT_NEAR(board->captions[0].age, 1.0, 1e-9);
    // Brings the caption to 1.58 s, still alive; the next 20 ms take it to 1.60 s, where it must
    // be gone.
    for (int i = 0; i < 29; ++i) frame(20);
    EXPECT_EQ(board->captions.size(), 1u);
    frame(20);
    EXPECT_TRUE(board->captions.empty());

    // Particles are pulled down by 50 units/s².
    board->particles.push_back({{100, 100}, {0, 0}, 1, 1, Qt::red, 3, false});
    frame(100);
    frame(100);
    EXPECT_NEAR(board->particles.back().vel.y(), 10, 1e-9);

    board->particles.clear();
    board->sync();
    board->clock = 0;  // jitter (sin 0, cos 0) × shake = (0, shake)
    board->shake = 0;
    // No frame runs between the two grabs, so the shake does not decay and the offset is the one
    // difference between the pictures.
    const QImage still = board->grab().toImage();
    board->shake = 5;
    const QImage shaken = board->grab().toImage();
    int same = 0, total = 0;
    for (int y = 100; y < 700; y += 17)
        for (int x = 50; x < 700; x += 13) {
            ++total;
            // Looks for each still pixel 5 px lower in the shaken picture. A layer that stayed in
            // place would leave many samples unmatched.
            same += test::colour_distance(shaken.pixelColor(x, y + 5), still.pixelColor(x, y)) < 6;
        }
    // The grid has 36 rows of 50 samples, 1800 in all, so more than 1710 must match; the rest
    // allows for edges.
    EXPECT_GT(same, total * 95 / 100);
}

TEST_F(AeroBoardMotion, GrabsInFlightAtPhoneAndDesktopSizes) {
    Pieces pieces = ALL_HOME;
    pieces[0] = {5, 20, -1, 57};
    pieces[1][0] = 47;
    pieces[2] = {3, 3, 3, -1};
    const AeroPlan plan = move(pieces, 3);
    board->animate_move(plan);
    // The landing comes at 0.42 s and 28 frames make 0.448 s, so the shake is still running and
    // the first victim is on its way home.
    for (int i = 0; i < 28; ++i) frame();  // the capture has just happened
    ASSERT_GT(board->shake, 0);
    EXPECT_EQ(board->moving_team, 1);
    for (QSize size : {QSize(390, 402), QSize(1280, 720)}) {
        board->resize(size);
        const QImage image = board->grab().toImage();
        // Checks that painting in mid-flight works at both sizes; the pictures themselves are for
        // a person to look at, saved when JZ_SHOTS is set.
        EXPECT_EQ(image.size(), size);
        if (qEnvironmentVariableIsSet("JZ_SHOTS"))
            image.save(QString("aero_board_flight_%1x%2.png").arg(size.width()).arg(size.height()));
    }
}

}  // namespace
}  // namespace jz
