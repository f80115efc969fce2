// Round trips of a 200-byte envelope over loopback through WsServer, echoed in the server's
// frame step, with frames run back to back or paced every 16.7 ms as in the app: what
// HostLoadBench compares the room host with.
// Run inside a loopback-only namespace: it listens on 127.0.0.1:20900.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "JsonRead.h"
#include "JorviZetProtocol.h"
#include "LoopbackMembers.h"
#include "WsServer.h"

namespace {

using P = jz::JorviZetProtocol;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "ws_round_trip_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

std::string envelope(const std::string& request_id) {
    jz::json message = P::make_message("K7QX", P::CHAT_SEND, request_id, 41, {{"kind", "text"}, {"text", ""}});
    message["payload"]["text"] = std::string(200 - jz::dump(message).size(), 'x');
    return jz::dump(message);
}

void BM_RoundTrip(benchmark::State& state) {
    app();
    const int clients = static_cast<int>(state.range(0));
    const bool paced = state.range(1) != 0;
    jz::FrameClock frames;
    jz::WsServer server(frames);
    if (server.listen(20900, 1) < 0) {
        state.SkipWithError("port 20900 is taken");
        return;
    }
    QObject::connect(&server, &jz::WsServer::client_message,
                     [&](int id, const jz::json& message) { server.send(id, message); });

    jz::bench::LoopbackMembers members(clients);
    if (!members.enter(frames, 20900, [](int i) { return envelope("r1-hello" + std::to_string(i)); }, "r1-hello")) {
        state.SkipWithError("clients did not connect");
        return;
    }
    int64_t n = 0;
    for (auto _ : state) {
        for (int i = 0; i < clients; ++i) {
            const std::string id = "r12-" + std::to_string(++n);
            members.send(i, envelope(id), id);
        }
        if (!members.wait(frames, paced)) {
            state.SkipWithError("answers missing");
            break;
        }
    }
    members.report(state);
    server.stop();
    for (int i = 0; i < 20; ++i) jz::bench::step(frames);
}

// Clients, and whether frames come every 16.7 ms as in the app (1) or back to back (0).
BENCHMARK(BM_RoundTrip)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({19, 0})
    ->Args({1, 1})
    ->Args({19, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
