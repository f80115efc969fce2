#include <benchmark/benchmark.h>

#include "JsonRead.h"
#include "MahjongModule.h"
#include "RoomGames.h"
#include "RoomService.h"

namespace {

using jz::RoomService;

// A full room of 20 with 200 chats: the snapshot every join and resync sends.
void BM_FullRoomSnapshot(benchmark::State& state) {
    int64_t now = 0;
    RoomService room({[&now] { return now; }, [] { return 1.7e9; }}, 1, {jz::MahjongModule::rules()}, jz::test::game_seatings());
    room.create("m-0", "Host", 20, {{"game", "monopoly"}});
    for (int i = 1; i < 20; ++i) room.join("m-" + std::to_string(i), "Player " + std::to_string(i), "j" + std::to_string(i));
    for (int i = 0; i < 200; ++i) {
        now += 1000;
        room.chat("m-" + std::to_string(i % 20), std::string(40, 'x'), "c" + std::to_string(i));
    }
    for (auto _ : state) benchmark::DoNotOptimize(jz::dump(room.snapshot()));
}
BENCHMARK(BM_FullRoomSnapshot);

// A ready toggle with a fresh request id: memo lookup, change and remembering.
void BM_ReadyCommand(benchmark::State& state) {
    RoomService room({[] { return int64_t(0); }, [] { return 0.0; }}, 1, {jz::MahjongModule::rules()}, jz::test::game_seatings());
    room.create("m-0", "Host", 4);
    room.join("m-1", "Guest", "j1");
    int64_t serial = 0;
    for (auto _ : state) {
        ++serial;
        benchmark::DoNotOptimize(room.set_ready("m-1", serial % 2 == 0, "m-1:r" + std::to_string(serial)));
    }
}
BENCHMARK(BM_ReadyCommand);

}  // namespace
