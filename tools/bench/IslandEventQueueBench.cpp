// The event queue's work on every view and for the journal: a view of 64 events, 16 of them new.
#include <benchmark/benchmark.h>

#include "EventViews.h"
#include "IslandEventQueue.h"

namespace {

using jz::json;

// Ids run from last - 63 to last inclusive, so two views whose last ids are 16 apart share 48
// events: view_up_to(80) holds 17 to 80, and after view_up_to(64) only 65 to 80 are new.
json view_up_to(int64_t last) {
    json events = json::array();
    for (int64_t id = last - 63; id <= last; ++id)
        events.push_back(id % 3 ? jz::test::coin_event(id) : jz::test::rent_event(id, {{"ageMs", 200}}));
    return jz::test::event_view("end", events);
}

void BM_ConsumeViewWithSixteenNew(benchmark::State& state) {
    int64_t last = 64, now = 1000;
    jz::IslandEventQueue queue;
    queue.consume_view(view_up_to(last), now);
    std::vector<json> views;
    // Built ahead of the loop so that making the JSON is not timed.
    for (int i = 1; i <= 64; ++i) views.push_back(view_up_to(64 + 16 * i));
    size_t next = 0;
    for (auto _ : state) {
        // Ids must keep rising for each view to bring 16 new events, so once the 64 views are used
        // up a fresh queue, primed with ids 1 to 64, takes them from the start.
        if (next == views.size()) {
            state.PauseTiming();
            queue = jz::IslandEventQueue();
            queue.consume_view(view_up_to(64), now);
            next = 0;
            state.ResumeTiming();
        }
        queue.consume_view(views[next++], now += 50);
        benchmark::DoNotOptimize(queue.queued());
    }
}
BENCHMARK(BM_ConsumeViewWithSixteenNew)->Unit(benchmark::kMicrosecond);

void BM_HistoryEntries(benchmark::State& state) {
    jz::IslandEventQueue queue;
    queue.consume_view(view_up_to(64), 1000);
    json late = json::array();
    for (int64_t id = 65; id <= 128; ++id) late.push_back(jz::test::coin_event(id, {{"ageMs", 7000}}));
    queue.consume_view(jz::test::event_view("end", late), 1000);
    for (auto _ : state) benchmark::DoNotOptimize(queue.history_entries());
}
BENCHMARK(BM_HistoryEntries)->Unit(benchmark::kMicrosecond);

}  // namespace
