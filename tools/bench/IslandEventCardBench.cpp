// One frame of a payment card without the wallet's 3D picture: the step (layout, texts, motion)
// and the coin layer painted, with the coins in flight.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "EventViews.h"
#include "IslandEventEffect.h"

namespace {

using jz::json;

void BM_PaymentCardStep(benchmark::State& state) {
    QWidget screen;
    screen.resize(1280, 720);
    jz::ManualClock clock;
    jz::FrameClock frames(clock);
    jz::IslandEventEffect effect(frames, &screen);
    effect.setGeometry(screen.rect());
    effect.consume_view(jz::test::event_view("end", json::array(), {{"currentSeat", 9}}));
    QImage image(screen.size(), QImage::Format_ARGB32_Premultiplied);
    int64_t id = 0;
    int64_t step = 0;
    for (auto _ : state) {
        if (!effect.queue().showing() || step == 0) {
            state.PauseTiming();
            effect._finish();
            effect.consume_view(jz::test::event_view("end", json::array({jz::test::rent_event(++id)})));
            clock.advance(400);  // coins in flight
            state.ResumeTiming();
        }
        step = (step + 1) % 40;
        clock.advance(16);
        frames.frame();
        QPainter p(&image);
        effect.render(&p);
    }
}
BENCHMARK(BM_PaymentCardStep)->Unit(benchmark::kMicrosecond);

}  // namespace
