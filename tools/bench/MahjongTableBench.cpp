// The mahjong screen's two recurring costs: one repaint of a drawn table in mid-hand (done every
// frame while the newest discard's marker bobs), and taking one view on the screen (turning it to
// the local seat and rebuilding the hand, buttons, cards and prompt), with a paint of the result.
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "MahjongTable2D.h"
#include "FakeTableLink.h"
#include "MahjongTableView.h"
#include "SeatLocalView.h"
#include "TableSamples.h"

namespace {

using namespace jz;

void BM_PaintTableMidHand(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    MahjongTable2D table(frames);
    table.resize(1280, 720);
    table.render(SeatLocalView::localize(test::play_view(2)), 9);
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    table.render(&frame);  // faces cut and scaled once
    for (auto _ : state) {
        clock.advance(16);
        table.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_PaintTableMidHand)->Unit(benchmark::kMillisecond);

void BM_TakeView(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    test::FakeTableLink link;
    MahjongTableView screen(link, frames);
    screen.resize(1280, 720);
    json view = test::play_view(0);
    int decision = 0;
    for (auto _ : state) {
        view["decisionId"] = ++decision;
        emit link.game_view_changed(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_TakeView)->Unit(benchmark::kMillisecond);

void BM_TakeViewAndPaint(benchmark::State& state) {
    ManualClock clock;
    FrameClock frames(clock);
    test::FakeTableLink link;
    MahjongTableView screen(link, frames);
    screen.resize(1280, 720);
    QImage frame(1280, 720, QImage::Format_ARGB32_Premultiplied);
    json view = test::play_view(0);
    int decision = 0;
    for (auto _ : state) {
        view["decisionId"] = ++decision;
        emit link.game_view_changed(view);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        screen.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
}
BENCHMARK(BM_TakeViewAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
