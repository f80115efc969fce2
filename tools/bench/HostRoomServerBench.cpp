// The room host with 20 members on the in-memory transport: commands served per second with
// their broadcasts, and the cost of one room state build.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "JorviZetProtocol.h"
#include "HostRoomServer.h"
#include "FakeMatches.h"
#include "MemoryServerTransport.h"

namespace {

using jz::json;
using P = jz::JorviZetProtocol;

// A host with 19 guests joined, which together fill the capacity of 20 passed to start. The
// constructor does all of this, so a benchmark that creates a Room before its loop leaves the
// joining out of the measurement.
struct Room {
    Room() {
        auto memory = std::make_unique<jz::test::MemoryServerTransport>(log);
        // The raw pointer is taken before ownership moves into the parts, because the benchmarks
        // still need to deliver messages through it. It does not own the transport.
        transport = memory.get();
        transport->keep_messages = false;
        jz::HostRoomServer::Parts parts;
        parts.transport = std::move(memory);
        parts.games = jz::test::fake_games(std::make_shared<jz::test::MadeMatch>());
        parts.unix_seconds = [] { return 1.7e9; };
        host = std::make_unique<jz::HostRoomServer>(frames, std::move(parts));
        host->start({{"nickname", "Host"}, {"avatarData", std::string(20000, 'A')}}, 20, json::object());
        for (int i = 0; i < 19; ++i) {
            const int conn = transport->open();
            // Each guest gets a 20000-character picture of its own letter, 'B' for the first up to
            // 'T' for the nineteenth, so no two members share the same data.
            transport->deliver(conn, P::make_message("", P::ROOM_JOIN, "r1-join" + std::to_string(i), 0,
                                                     {{"nickname", "Player " + std::to_string(i)},
                                                      {"avatarData", std::string(20000, 'B' + i % 20)},
                                                      {"supportedIslandRules", {2, 3, 4, 5}},
                                                      {"supportedAeroplaneRules", 1}}));
            conns.push_back(conn);
        }
    }
    // Declaration order matters: frames refers to clock and host is built on frames, so the host
    // must be destroyed before them, as reverse order ensures.
    jz::ManualClock clock;
    jz::FrameClock frames{clock};
    std::shared_ptr<jz::test::TransportLog> log = std::make_shared<jz::test::TransportLog>();
    jz::test::MemoryServerTransport* transport = nullptr;
    std::unique_ptr<jz::HostRoomServer> host;
    std::vector<int> conns;
};

// Alternating ROOM_READY and CHAT_SEND from the 19 guests, each answered and broadcast to all.
void BM_HostCommands(benchmark::State& state) {
    Room room;
    const std::string room_id = room.host->room().room_id();
    // Joining has already sent data, so the counters below subtract this starting value.
    const size_t bytes_before = room.log->bytes_sent;
    int64_t serial = 0;
    for (auto _ : state) {
        ++serial;
        room.clock.advance(100);  // keeps every guest within the chat and message rates
        // With 19 guests and two alternating commands, each guest gets both kinds in turn. Guest 1
        // chats at serial 1 and sends ready at serial 20 (true), then at 58 (false), so its ready
        // commands keep changing its state.
        const int conn = room.conns[size_t(serial) % room.conns.size()];
        const std::string rid = "r" + std::to_string(serial) + "-0000abcd";
        if (serial % 2 == 0) {
            room.transport->deliver(conn, P::make_message(room_id, P::ROOM_READY, rid, 0, {{"ready", serial % 4 == 0}}));
        } else {
            room.transport->deliver(conn, P::make_message(room_id, P::CHAT_SEND, rid, 0, {{"text", "今晚打几圈？"}}));
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_sent_per_cmd"] =
        benchmark::Counter(double(room.log->bytes_sent - bytes_before) / double(state.iterations()));
    state.counters["bytes_sent_total"] = benchmark::Counter(double(room.log->bytes_sent - bytes_before));
}
// The fixed count makes the total byte counter cover the same 10000 commands in every run.
BENCHMARK(BM_HostCommands)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// One ROOM_STATE payload of a full room whose members all uploaded pictures.
void BM_RoomStateBuild(benchmark::State& state) {
    Room room;
    for (auto _ : state) benchmark::DoNotOptimize(room.host->room_state());
}
BENCHMARK(BM_RoomStateBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
