#pragma once
// Parts for app controller tests: a client transport the test plays the host on, a discovery
// network that never leaves the process, a data folder and an injected calendar clock.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "GameRegistry.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "JorviZetApp.h"
#include "ClientTransport.h"
#include "DiscoveryNetwork.h"
#include "HostRoomServer.h"
#include "LanDiscovery.h"
#include "WsClient.h"
#include "WsServer.h"

namespace jz::test {

// The test decides when the connection opens, what arrives and when it closes.
class ScriptedClient final : public ClientTransport {
public:
    std::vector<std::string> urls;  // every connect_to
    std::vector<json> sent;         // every frame sent while open, parsed
    bool open = false;
    bool connecting = false;
    bool refuse_start = false;

    bool connect_to(const std::string& target_url) override {
        close_now();
        urls.push_back(target_url);
        if (refuse_start) return false;
        connecting = true;
        return true;
    }
    bool is_open() const override { return open; }
    bool send_text(const std::string& text) override {
        if (!open) return false;
        sent.push_back(parse_json(text).value_or(json()));
        return true;
    }
    void close_now() override { open = connecting = false; }
    void drop() override {
        if (!open && !connecting) return;
        close_now();
        emit closed(TIMEOUT_CODE, DROPPED_REASON);
    }

    // The host's side.
    void accept() {
        connecting = false;
        open = true;
        emit opened();
    }
    void end(int code = ABNORMAL_CODE) {
        close_now();
        emit closed(code, "");
    }
    void deliver(const std::string& type, const json& payload, int64_t sequence = 0,
                 const std::string& request_id = "x-1") {
        emit message(json{{"version", 1}, {"requestId", request_id}, {"roomId", "K7QX"},
                          {"type", type}, {"sequence", sequence}, {"payload", payload}});
    }
    std::vector<json> of_type(const std::string& type) const {
        std::vector<json> out;
        for (const json& message : sent)
            if (read_string(message, "type") == type) out.push_back(message);
        return out;
    }
};

// Sockets that bind (or not, when told) and carry nothing.
class SilentNetwork final : public DiscoveryNetwork {
public:
    bool can_bind = true;
    class Socket final : public DatagramSocket {
    public:
        explicit Socket(const SilentNetwork& net) : _net(net) {}
        bool bind(int) override { return _net.can_bind; }
        bool send_to(const std::string&, const std::string&, int) override { return true; }
        std::vector<Datagram> read_all() override { return {}; }

    private:
        const SilentNetwork& _net;
    };
    std::unique_ptr<DatagramSocket> open_socket() override { return std::make_unique<Socket>(*this); }
    std::vector<std::string> beacon_targets() override { return {}; }
    std::vector<std::string> probe_targets() override { return {}; }
};

// The parts of a real device on 127.0.0.1: WebSocket client and server, a discovery network that
// carries nothing, hosting from `host_port`.
inline AppSetup loopback_setup(FrameClock& frames, const std::string& data_dir, int host_port) {
    AppSetup setup;
    setup.data_dir = data_dir;
    setup.args = {"--test"};
    setup.client = std::make_unique<WsClient>(frames);
    setup.discovery = std::make_unique<LanDiscovery>(frames, std::make_unique<SilentNetwork>(), DiscoveryPorts{0, 0});
    setup.host_parts = [&frames] {
        HostRoomServer::Parts parts;
        parts.transport = std::make_unique<WsServer>(frames);
        return parts;
    };
    setup.host_start_port = host_port;
    setup.games = game_modules;
    setup.views = game_view_rules();
    return setup;
}

// One app controller on a manual clock with scripted parts.
class ScriptedApp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    JorviZetApp& start(std::vector<std::string> args = {"--test"}) {
        AppSetup setup;
        setup.data_dir = data_dir();
        setup.args = std::move(args);
        setup.unix_seconds = [this] { return unix_now; };
        auto scripted = std::make_unique<ScriptedClient>();
        client = scripted.get();
        setup.client = std::move(scripted);
        auto silent = std::make_unique<SilentNetwork>();
        network = silent.get();
        setup.discovery = std::make_unique<LanDiscovery>(frames, std::move(silent), DiscoveryPorts{0, 0});
        setup.quit = [this] { ++quits; };
        setup.games = game_modules;
        setup.views = game_view_rules();
        app = std::make_unique<JorviZetApp>(frames, std::move(setup));
        return *app;
    }
    std::filesystem::path data_dir() const { return dir.path().toStdString(); }

    // Moves the manual clock on and runs one frame.
    void advance(int64_t ms) {
        clock.advance(ms);
        frames.frame();
    }

    // A client join to 192.168.1.8 answered up to its first snapshot.
    void enter_room(const json& snapshot = {}) {
        ASSERT_TRUE(read_bool(app->join_by_address("192.168.1.8"), "ok"));
        client->accept();
        client->deliver("JOIN_ACCEPTED", {{"memberId", "m-aaaaaaaaaaaa"}, {"resumeToken", std::string(32, 'a')},
                                          {"hostId", "m-host00000000"}, {"resumed", false}});
        client->deliver("ROOM_SNAPSHOT", snapshot.empty() ? room() : snapshot, 1, "snap-1");
        frames.frame();  // the room picture reaches the pages in the frame
    }
    static json room(const std::string& game = "mahjong") {
        return {{"roomId", "K7QX"},
                {"hostId", "m-host00000000"},
                {"game", game},
                {"members", json::array({member("m-host00000000", "Host"), member("m-aaaaaaaaaaaa", "Me")})},
                {"chats", json::array()},
                {"islandRulesVersion", 5}};
    }
    static json member(const std::string& id, const std::string& name, const std::string& hash = "") {
        return {{"id", id}, {"name", name}, {"ready", false}, {"online", true}, {"avatarHash", hash}};
    }

    QTemporaryDir dir;
    ManualClock clock;
    FrameClock frames{clock};
    double unix_now = 1800000000.0;
    ScriptedClient* client = nullptr;
    SilentNetwork* network = nullptr;
    std::unique_ptr<JorviZetApp> app;
    int quits = 0;
};

}  // namespace jz::test
