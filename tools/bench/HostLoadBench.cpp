// Room-changing commands through the whole hosting device: members on real WebSocket
// connections over loopback toggle "ready", and the host's app controller, with its room page
// on screen, takes every ROOM_STATE. Each iteration every member sends one command, or its whole
// window's allowance, and waits for the answers; frames run back to back or paced as the app's,
// and each member keeps to the rate limit (the waits for a new window are not measured). Compare
// with WsRoundTripBench's echo, whose members are the same.
// Run inside a loopback-only namespace: it listens on 127.0.0.1:20910.
#include <chrono>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "FrameClock.h"
#include "GameRegistry.h"
#include "HostConnections.h"
#include "HostRoomServer.h"
#include "JorviZetApp.h"
#include "JorviZetLobbyApp.h"
#include "JorviZetProtocol.h"
#include "LanDiscovery.h"
#include "LobbyScreen.h"
#include "LoopbackMembers.h"
#include "WsClient.h"
#include "WsServer.h"

namespace {

using jz::bench::Clock;
using jz::json;
using P = jz::JorviZetProtocol;

constexpr int PORT = 20910;

// LAN discovery that carries nothing.
class Silent final : public jz::DiscoveryNetwork {
public:
    class Socket final : public jz::DatagramSocket {
    public:
        bool bind(int) override { return true; }
        bool send_to(const std::string&, const std::string&, int) override { return true; }
        std::vector<jz::Datagram> read_all() override { return {}; }
    };
    std::unique_ptr<jz::DatagramSocket> open_socket() override { return std::make_unique<Socket>(); }
    std::vector<std::string> beacon_targets() override { return {}; }
    std::vector<std::string> probe_targets() override { return {}; }
};

void BM_HostCommands(benchmark::State& state) {
    const int members = static_cast<int>(state.range(0));
    const bool paced = state.range(1) != 0;
    const int burst = static_cast<int>(state.range(2));
    QTemporaryDir dir;
    jz::FrameClock frames;
    jz::AppSetup setup;
    setup.data_dir = dir.path().toStdString();
    setup.args = {"--test"};
    setup.client = std::make_unique<jz::WsClient>(frames);
    setup.discovery = std::make_unique<jz::LanDiscovery>(frames, std::make_unique<Silent>(), jz::DiscoveryPorts{0, 0});
    setup.host_parts = [&frames] {
        jz::HostRoomServer::Parts parts;
        parts.transport = std::make_unique<jz::WsServer>(frames);
        return parts;
    };
    setup.host_start_port = PORT;
    setup.games = jz::game_modules;
    setup.views = jz::game_view_rules();
    jz::JorviZetApp app(frames, std::move(setup));
    jz::JorviZetLobbyApp link(app);
    if (app.create_room_from_profile("Bench", jz::RoomService::MAX_CAPACITY, false, "mahjong").empty() ||
        app.host_port() != PORT) {
        state.SkipWithError("could not host on 127.0.0.1:20910");
        return;
    }
    jz::LobbyScreen screen(link, frames, jz::DevArgs{});
    screen.resize(400, 760);
    screen.show_page("room");
    const std::string room_id = jz::read_string(app.snapshot(), "roomId");

    jz::bench::LoopbackMembers peers(members);
    const auto join = [](int i) {
        return jz::dump(P::make_message("", P::ROOM_JOIN, "r1-join" + std::to_string(i), 0,
                                        {{"nickname", "P" + std::to_string(i)}, {"supportedIslandRules", {2, 3, 4, 5}},
                                         {"supportedAeroplaneRules", 1}}));
    };
    if (!peers.enter(frames, PORT, join, "\"type\":\"ROOM_SNAPSHOT\"")) {
        state.SkipWithError("members did not join");
        return;
    }

    std::vector<bool> ready(members);
    int64_t n = 0;
    int in_window = 0;
    for (auto _ : state) {
        // Each member stays within the host's rate limit: before a window would hold more than
        // 29 of its commands, the window rolls over, outside the measurement.
        in_window += burst;
        if (in_window > jz::HostConnections::MAX_MSGS_PER_SEC - 1) {
            state.PauseTiming();
            const auto rolled = Clock::now() + std::chrono::milliseconds(jz::HostConnections::RATE_WINDOW_MS + 20);
            while (Clock::now() < rolled) jz::bench::step(frames);
            in_window = burst;
            state.ResumeTiming();
        }
        for (int i = 0; i < members; ++i) {
            for (int k = 0; k < burst; ++k) {
                ready[i] = !ready[i];
                const std::string id = "r1-" + std::to_string(++n);
                peers.send(i, jz::dump(P::make_message(room_id, P::ROOM_READY, id, 0, {{"ready", bool(ready[i])}})), id);
            }
        }
        if (!peers.wait(frames, paced)) {
            state.SkipWithError("answers missing");
            break;
        }
    }
    state.SetItemsProcessed(n);
    peers.report(state);
    app.leave_room();
    for (int i = 0; i < 30; ++i) jz::bench::step(frames);
}

// Members; whether frames come every 16.7 ms as in the app (1) or back to back (0); and how many
// commands each member sends before it waits for their answers: one (each waits for its answer)
// or its whole window's allowance at once (29: the room's heaviest legitimate load, all arriving
// together, served on the app's own frame pacing).
BENCHMARK(BM_HostCommands)
    ->Args({1, 0, 1})
    ->Args({19, 0, 1})
    ->Args({1, 1, 1})
    ->Args({19, 1, 1})
    ->Args({19, 1, 29})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

}  // namespace
