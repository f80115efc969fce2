// Command round trips between devices of a private LAN: guests joined to a real room host on
// another device each send ROOM_READY and wait for its COMMAND_RESULT; the host answers in its
// paced 16 ms frames and broadcasts every change to all members, as in a room.
// tools/bench/lan_bench.py builds the LAN and runs both sides; by hand:
//   JZ_LAN_SERVE=1 LanRoundTripBench            (on the host device, until its input ends)
//   JZ_LAN_HOST=10.77.0.11:8787 LanRoundTripBench  (on a guest device)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "JsonRead.h"
#include "JorviZetProtocol.h"
#include "HostRoomServer.h"
#include "WsClient.h"
#include "WsServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using P = jz::JorviZetProtocol;

// A connection may send 30 messages a second: each guest's commands stay at least this far
// apart, plus a part of a frame that varies, so the samples fall on every phase of the host's
// 16 ms frames.
constexpr auto COMMAND_SPACING = std::chrono::milliseconds(40);

void step(jz::FrameClock& frames) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    frames.frame();
}

struct Guest {
    std::unique_ptr<jz::WsClient> client;
    std::string room_id;
    bool entered = false;
    std::string waiting_for;  // the request id in flight
    Clock::time_point sent;
};

void BM_LanCommandRoundTrip(benchmark::State& state) {
    const char* host = std::getenv("JZ_LAN_HOST");
    if (!host) {
        state.SkipWithError("JZ_LAN_HOST is not set");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    jz::FrameClock frames;
    std::vector<Guest> guests(count);
    std::vector<double> samples_ms;
    int answered = 0;
    for (int i = 0; i < count; ++i) {
        Guest& guest = guests[i];
        guest.client = std::make_unique<jz::WsClient>(frames);
        QObject::connect(guest.client.get(), &jz::WsClient::opened, [&guest, i] {
            guest.client->send(P::make_message("", P::ROOM_JOIN, "join-" + std::to_string(i), 0,
                                               {{"nickname", "Bench " + std::to_string(i)},
                                                {"supportedIslandRules", P::SUPPORTED_ISLAND_RULES},
                                                {"supportedAeroplaneRules", P::AEROPLANE_RULES_VERSION}}));
        });
        QObject::connect(guest.client.get(), &jz::WsClient::message, [&](const jz::json& message) {
            const std::string type = jz::read_string(message, "type");
            if (type == P::ROOM_SNAPSHOT) {
                guest.entered = true;
                guest.room_id = jz::read_string(message["payload"], "roomId");
            } else if (type == P::COMMAND_RESULT && jz::read_string(message, "requestId") == guest.waiting_for) {
                guest.waiting_for.clear();
                ++answered;
                samples_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - guest.sent).count());
            }
        });
        guest.client->connect_to(std::string("ws://") + host);
    }
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    auto all_in = [&] { return std::all_of(guests.begin(), guests.end(), [](const Guest& g) { return g.entered; }); };
    while (!all_in() && Clock::now() < deadline) step(frames);
    if (!all_in()) {
        state.SkipWithError("the guests did not enter the room");
        return;
    }

    int64_t serial = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        answered = 0;
        for (Guest& guest : guests) {
            guest.waiting_for = "bench-" + std::to_string(++serial);
            guest.sent = Clock::now();
            guest.client->send(P::make_message(guest.room_id, P::ROOM_READY, guest.waiting_for, 0,
                                               {{"ready", serial % 2 == 0}}));
        }
        const auto give_up = Clock::now() + std::chrono::seconds(10);
        while (answered < count && Clock::now() < give_up) step(frames);
        if (answered < count) {
            state.SkipWithError("a command went unanswered");
            break;
        }
        const auto spacing = COMMAND_SPACING + std::chrono::milliseconds(serial * 7 % 16);
        while (Clock::now() - began < spacing) step(frames);
    }

    std::sort(samples_ms.begin(), samples_ms.end());
    if (!samples_ms.empty()) {
        state.counters["p50_ms"] = samples_ms[samples_ms.size() / 2];
        state.counters["p99_ms"] = samples_ms[std::min(samples_ms.size() - 1, samples_ms.size() * 99 / 100)];
    }
    // Leaving frees the seats for the next run at once (a lost member would keep its seat 60 s).
    for (Guest& guest : guests) guest.client->send(P::make_message(guest.room_id, P::LEAVE, "leave", 0, {}));
    for (int i = 0; i < 10; ++i) step(frames);
    for (Guest& guest : guests) guest.client->close_now();
}

// One guest, and a full room: 19 guests and the host (rooms hold at most 20 members).
BENCHMARK(BM_LanCommandRoundTrip)->Arg(1)->Arg(19)->Unit(benchmark::kMillisecond)->Iterations(150);

// The room host of the other side: a real HostRoomServer on the device's address, with the
// app's frame pacing, until standard input ends.
int serve() {
    jz::FrameClock frames;
    jz::HostRoomServer::Parts parts;
    parts.transport = std::make_unique<jz::WsServer>(frames);
    jz::HostRoomServer room(frames, std::move(parts));
    const jz::json started = room.start({{"nickname", "Bench host"}}, 20, jz::json::object());
    if (!jz::read_bool(started, "ok")) return 1;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
        }
    });
    frames.start();
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (std::getenv("JZ_LAN_SERVE")) return serve();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
