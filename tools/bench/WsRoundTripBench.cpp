// Round trips of a 200-byte envelope over loopback through WsClient and WsServer, with frames
// run back to back or paced every 16.7 ms as in the app.
// Run inside a loopback-only namespace: it listens on 127.0.0.1:20900.
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "JsonRead.h"
#include "JorviZetProtocol.h"
#include "WsClient.h"
#include "WsServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using P = jz::JorviZetProtocol;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "ws_round_trip_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

constexpr auto FRAME = std::chrono::microseconds(16667);

// Socket events until the next frame is due (at once when `paced` is off), then the frame.
void step(jz::FrameClock& frames, bool paced = false) {
    static Clock::time_point next = Clock::now();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (paced && Clock::now() < next);
    next = paced ? std::max(next + FRAME, Clock::now()) : Clock::now();
    frames.frame();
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

    jz::json envelope = P::make_message("K7QX", P::CHAT_SEND, "r12-0a1b2c3d", 41, {{"kind", "text"}, {"text", ""}});
    envelope["payload"]["text"] = std::string(200 - jz::dump(envelope).size(), 'x');
    const std::string text = jz::dump(envelope);

    std::vector<std::unique_ptr<jz::WsClient>> peers;
    std::vector<Clock::time_point> sent(clients);
    std::vector<bool> answered(clients);
    std::vector<double> samples_us;
    int waiting = 0;
    for (int i = 0; i < clients; ++i) {
        peers.push_back(std::make_unique<jz::WsClient>(frames));
        QObject::connect(peers.back().get(), &jz::WsClient::message, [&, i](const jz::json&) {
            if (answered[i]) return;
            answered[i] = true;
            --waiting;
            samples_us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent[i]).count());
        });
    }
    // One address may hold only a few handshakes at once: clients come in a few at a time.
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    for (auto& peer : peers) {
        peer->connect_to("ws://127.0.0.1:20900");
        while (!peer->is_open() && Clock::now() < deadline) step(frames);
    }
    auto all_open = [&] { return std::all_of(peers.begin(), peers.end(), [](auto& p) { return p->is_open(); }); };
    while (!all_open() && Clock::now() < deadline) step(frames);
    if (!all_open()) {
        state.SkipWithError("clients did not connect");
        return;
    }

    for (auto _ : state) {
        waiting = clients;
        for (int i = 0; i < clients; ++i) {
            answered[i] = false;
            sent[i] = Clock::now();
            peers[i]->send_text(text);
        }
        while (waiting > 0) step(frames, paced);
    }

    std::sort(samples_us.begin(), samples_us.end());
    if (!samples_us.empty()) {
        state.counters["median_us"] = samples_us[samples_us.size() / 2];
        state.counters["p99_us"] = samples_us[std::min(samples_us.size() - 1, samples_us.size() * 99 / 100)];
    }
    peers.clear();
    server.stop();
    for (int i = 0; i < 20; ++i) step(frames);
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
