// The island table's HUD: one frame of the screen in play with six seats (turn line, dice label,
// timer, camera row), rebuilding the six ranked player rows, and the picker's six 3D figures in
// one frame (needs OpenGL: run on a display, e.g. tools/with_xvfb.sh).
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BoardViewport.h"
#include "FakeIslandLink.h"
#include "FrameClock.h"
#include "IslandCharacterPreviews.h"
#include "IslandPlayerList.h"
#include "IslandTableView.h"
#include "IslandViewSamples.h"
#include "ManualClock.h"

namespace {

using namespace jz;

json six_seat_view() {
    json players = json::array();
    json leaderboard = json::array();
    for (int seat = 0; seat < 6; ++seat) {
        players.push_back(test::island_player(seat, "Player " + std::to_string(seat), 1500 - seat * 90, seat));
        leaderboard.push_back({{"seat", 5 - seat}, {"rank", seat + 1}});
    }
    json board = json::array();
    for (int i = 0; i < 40; ++i)
        board.push_back({{"index", i}, {"kind", "property"}, {"name", "海风 1"}, {"owner", i % 7 - 1}, {"price", 200},
                         {"level", 1}, {"rent", 40}});
    return test::island_view("moving", 2, {{"players", players}, {"leaderboard", leaderboard}, {"board", board},
                                           {"currentSeat", 4}, {"round", 7}, {"maxRounds", 20}, {"dice", {3, 6}},
                                           {"remainingMs", 20000}});
}

// Every posted event (layout, polish) and the deletions, which a plain send leaves queued, so the
// rebuild's whole cost is counted and nothing piles up.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_HudFrame(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    test::FakeIslandLink link;
    IslandTableView screen(link, frames);
    screen.resize(1280, 720);
    screen.show();
    link.send(six_seat_view());
    QCoreApplication::processEvents();
    for (auto _ : state) {
        clock.advance(16);
        frames.frame();
    }
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_RebuildSixPlayerRows(benchmark::State& state) {
    const json view = six_seat_view();
    IslandPlayerList list;
    list.resize(236, 520);
    list.show();
    const IslandCashEmphases emphases{{1, {-45, 1100}}};
    for (auto _ : state) {
        list.rebuild(view, false, emphases);
        settle();
    }
}
BENCHMARK(BM_RebuildSixPlayerRows)->Unit(benchmark::kMicrosecond);

void BM_PickerSix3DFigures(benchmark::State& state) {
    if (!BoardViewport::gl_available()) {
        state.SkipWithError("no OpenGL on this platform");
        return;
    }
    IslandCharacterPreviews previews;
    qint64 now = 0;
    for (int i = 0; i < 6; ++i) previews.render(i, now);
    for (auto _ : state) {
        now += 16;
        for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(previews.render(i, now));
    }
}
BENCHMARK(BM_PickerSix3DFigures)->Unit(benchmark::kMillisecond);

}  // namespace
