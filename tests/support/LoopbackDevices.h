#pragma once
// Devices of one test process over real WebSocket on 127.0.0.1: each a real app controller with
// its own data folder, WsServer and WsClient, a discovery network that carries nothing and an
// injected calendar clock, all on one manual frame clock. A device may open a window of its own,
// a screen switcher with its lobby and the game screens it is given, as the app's window is.
#include <QDir>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AppRecorder.h"
#include "AppTestParts.h"
#include "DevArgs.h"
#include "FramePump.h"
#include "JorviZetApp.h"
#include "JorviZetLobbyApp.h"
#include "LobbyScreen.h"
#include "ManualClock.h"
#include "ScreenSwitcher.h"

namespace jz::test {

struct LoopbackDevice {
    QTemporaryDir dir;
    std::unique_ptr<JorviZetApp> app;
    std::unique_ptr<AppRecorder> seen;
    int quits = 0;
    ServerTransport* transport = nullptr;  // of the room it hosts, while it lives
    std::unique_ptr<JorviZetLobbyApp> lobby_app;
    std::unique_ptr<ScreenSwitcher> window;  // last: its screens go before the app
};

class LoopbackDevices {
public:
    using Scenes = std::vector<std::pair<QString, ScreenSwitcher::Factory>>;

    ~LoopbackDevices() {
        for (auto& d : devices) d->window.reset();
        devices.clear();
    }

    LoopbackDevice& device(int host_port, std::vector<std::string> args = {"--test"}) {
        devices.push_back(std::make_unique<LoopbackDevice>());
        LoopbackDevice& d = *devices.back();
        start(d, host_port, std::move(args));
        return d;
    }
    // (Re)starts the device's app controller, hosting from `host_port`.
    void start(LoopbackDevice& d, int host_port, std::vector<std::string> args) {
        AppSetup setup = loopback_setup(frames, d.dir.path().toStdString(), host_port);
        setup.args = std::move(args);
        setup.unix_seconds = [this] { return unix_now; };
        setup.host_parts = [this, &d] {
            HostRoomServer::Parts parts;
            auto server = std::make_unique<WsServer>(frames);
            d.transport = server.get();
            parts.transport = std::move(server);
            return parts;
        };
        setup.quit = [&d] { ++d.quits; };
        d.app = std::make_unique<JorviZetApp>(frames, std::move(setup));
        d.seen = std::make_unique<AppRecorder>(*d.app);
    }
    // A device hosting a room as "Host", not announced nearby.
    LoopbackDevice& host(int port, int capacity = 4, json options = json::object(),
                         std::vector<std::string> args = {"--test"}) {
        LoopbackDevice& d = device(port, std::move(args));
        d.app->profile().avatar_data = "SE9TVFBJQw==";
        options["roomName"] = options.value("roomName", "Test room");
        options["visibleNearby"] = false;
        EXPECT_FALSE(d.app->create_room("Host", capacity, options).empty());
        return d;
    }
    // A device that joined the room hosted on `port` (it hosts from port + 100 if ever asked).
    LoopbackDevice& joined(int port, std::vector<std::string> args = {"--test"}) {
        LoopbackDevice& d = device(port + 100, std::move(args));
        EXPECT_EQ(d.app->join_by_address("127.0.0.1:" + std::to_string(port)), (json{{"ok", true}, {"pending", true}}));
        EXPECT_TRUE(pump.until([&] { return d.seen->has("room_entered"); }));
        return d;
    }
    // The device's window on its lobby, with `scenes` for the lobby to enter.
    ScreenSwitcher& open_window(LoopbackDevice& d, QSize size, const Scenes& scenes) {
        d.lobby_app = std::make_unique<JorviZetLobbyApp>(*d.app);
        d.window = std::make_unique<ScreenSwitcher>();
        LoopbackDevice* device = &d;
        d.window->add_screen(ScreenSwitcher::LOBBY,
                             [this, device] { return new LobbyScreen(*device->lobby_app, frames, DevArgs{}); });
        for (const auto& [id, factory] : scenes) d.window->add_screen(id, factory);
        d.window->resize(size);
        d.window->show();
        d.window->change_to(ScreenSwitcher::LOBBY);
        pump.step();
        return *d.window;
    }
    // A grab of the device's window as `name` in the folder JZ_SHOTS names, when it names one.
    static void save_shot(const LoopbackDevice& d, const QString& name) {
        const QString folder = qEnvironmentVariable("JZ_SHOTS");
        if (!folder.isEmpty() && d.window && QDir().mkpath(folder)) d.window->grab().save(QDir(folder).filePath(name));
    }
    bool settle(const std::function<bool()>& done, int limit_ms = 5000) { return pump.until(done, limit_ms); }
    // Moves the manual clock on by `step_ms` a frame until `done` holds, at most `steps` times.
    bool play_until(const std::function<bool()>& done, int steps, int64_t step_ms) {
        for (int i = 0; i < steps && !done(); ++i) {
            clock.advance(step_ms);
            pump.step();
        }
        return done();
    }

    ManualClock clock;
    FrameClock frames{clock};
    FramePump pump{frames};
    double unix_now = 1800000000.0;
    std::vector<std::unique_ptr<LoopbackDevice>> devices;
};

}  // namespace jz::test
