// A full rebuild of the portrait room page on a room update: every seat widget of the seven
// layers freed and made again from the snapshot, laid out, and (second case) painted once.
// 20 members fill the grid, 8 the circle, 4 the table.
#include <QCoreApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "AvatarView.h"
#include "FakeLobbyApp.h"
#include "LobbyScreen.h"

namespace {

using namespace jz;
using json = nlohmann::json;

json room_of(int members) {
    json list = json::array();
    for (int i = 0; i < members; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "m-%012d", i + 1);
        list.push_back({{"id", id}, {"name", "Player " + std::to_string(i + 1)}, {"ready", i % 2 == 1},
                        {"online", i % 5 != 4}, {"host", i == 0},
                        {"avatar", AvatarView::preset_ids()[i % 24].toStdString()}, {"avatarData", ""}});
    }
    return {{"roomId", "ABCD"}, {"capacity", 20}, {"game", members > 4 ? "monopoly" : "mahjong"},
            {"aiCount", 0}, {"aiSeats", json::array()}, {"members", list}};
}

void rebuild_room(benchmark::State& state, bool paint) {
    ManualClock time;
    FrameClock frames{time};
    test::FakeLobbyApp app;
    app.room = true;
    app.room_snapshot = room_of(int(state.range(0)));
    LobbyScreen screen(app, frames, DevArgs::parse({}));
    screen.resize(400, 760);
    screen.show_page("room");
    QCoreApplication::sendPostedEvents();
    QImage frame(400, 760, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        emit app.room_updated(app.room_snapshot);
        // What the event loop does before the next frame: deferred frees, layout requests.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        if (paint) screen.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RoomPageRebuild(benchmark::State& state) { rebuild_room(state, false); }
BENCHMARK(BM_RoomPageRebuild)->Arg(20)->Arg(8)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_RoomPageRebuildAndPaint(benchmark::State& state) { rebuild_room(state, true); }
BENCHMARK(BM_RoomPageRebuildAndPaint)->Arg(20)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
