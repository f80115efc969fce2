// The aeroplane screens' recurring costs at 1280 x 720: one board frame in mid-game and during a
// capture, the board's still layer, one frame of the results ceremony and all its frames in turn.
#include <QImage>
#include <benchmark/benchmark.h>

#include "AeroBoard.h"
#include "AeroResults.h"
#include "AeroSamples.h"
#include "FrameClock.h"
#include "ManualClock.h"

namespace {

using namespace jz;

// The widget's own painting, as on screen: without the window background that render() adds.
void paint(QWidget& widget, QImage& frame) { widget.render(&frame, {}, {}, QWidget::DrawChildren); }

constexpr AeroMatch::Pieces MID_GAME{{{-1, 12, 30, -1}, {5, -1, 54, 44}, {0, 19, 33, 52}, {-1, -1, 8, 24}}};

struct BoardScene {
    ManualClock clock;
    FrameClock frames{clock};
    AeroMatch match{5};
    AeroBoard board{frames};
    QImage frame{1280, 720, QImage::Format_ARGB32_Premultiplied};

    BoardScene() {
        board.match_state = &match;
        board.resize(1280, 720);  // the board centred at scale 720 / 770
        match.pieces = MID_GAME;
        match.accept_roll(3);  // team 0 chooses between its two planes on the ring
        board.sync();
        paint(board, frame);  // still layer and plane pictures made once
    }
    void step(int ms) {
        clock.advance(ms);
        frames.frame();
    }
};

void BM_BoardFrameMidGame(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) {
        scene.board.clock += 0.016;
        paint(scene.board, scene.frame);
        benchmark::DoNotOptimize(scene.frame.bits());
    }
}
BENCHMARK(BM_BoardFrameMidGame)->Unit(benchmark::kMillisecond);

void BM_BoardStillLayer(benchmark::State& state) {
    BoardScene scene;
    int local = 0;
    for (auto _ : state) {
        scene.board.local_team = local = 1 - local;  // the hangar labels change, so it draws again
        scene.board.sync();
        benchmark::DoNotOptimize(scene.board.layer().bits());
    }
}
BENCHMARK(BM_BoardStillLayer)->Unit(benchmark::kMillisecond);

void BM_BoardFrameDuringCapture(benchmark::State& state) {
    BoardScene scene;
    AeroMatch::Pieces pieces = MID_GAME;
    pieces[0][0] = 5;
    pieces[1] = {47, 47, -1, -1};
    scene.match.pieces = pieces;
    scene.match.phase = AeroMatch::Phase::Roll;
    scene.match.accept_roll(3);
    scene.board.sync();
    const AeroPlan plan = scene.match.move(0);
    scene.board.animate_move(plan);
    scene.board.burst(AeroBoard::point(0, 30), AeroBoard::COLORS[0], "six");
    while (scene.board.moving_team != 1) scene.step(16);
    scene.step(48);  // the first victim in the air, with its trail
    for (auto _ : state) {
        paint(scene.board, scene.frame);
        benchmark::DoNotOptimize(scene.frame.bits());
    }
    state.counters["particles"] = double(scene.board.particles.size());
}
BENCHMARK(BM_BoardFrameDuringCapture)->Unit(benchmark::kMillisecond);

void BM_CeremonyFrame(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    AeroResults results(frames, AeroVictoryCard::summarize(test::finished_view(test::four_seats(), 1)));
    results.resize(1280, 720);
    results.present(true);
    while (results.elapsed() < 1.3) {
        clock.advance(16);
        frames.frame();
    }
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    paint(results, frame);
    for (auto _ : state) {
        paint(results, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_CeremonyFrame)->Unit(benchmark::kMillisecond);

// Every frame of the ceremony in turn, 16 ms apart: the trophy swells, the controls fade in and
// the trophy, planes and name fade out, so their pictures are redrawn in most frames.
void BM_CeremonyFramesInTurn(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    AeroResults results(frames, AeroVictoryCard::summarize(test::finished_view(test::four_seats(), 1)));
    results.resize(1280, 720);
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    results.present(true);
    for (auto _ : state) {
        if (results.elapsed() > 1.65) results.present(true);
        clock.advance(16);
        frames.frame();
        paint(results, frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_CeremonyFramesInTurn)->Unit(benchmark::kMillisecond);

}  // namespace
