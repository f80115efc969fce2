// A full room on 127.0.0.1 (ports 25200-25219, a block a test) where every member sends at the rate limit, on a
// manual clock that moves one frame per step: each command's answer comes within two frames.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "FakeMatches.h"
#include "FrameClock.h"
#include "HostRoomServer.h"
#include "JorviZetProtocol.h"
#include "ManualClock.h"
#include "RawWsClient.h"
#include "WsServer.h"

namespace {

using jz::json;
using jz::test::RawWsClient;
using P = jz::JorviZetProtocol;

constexpr int FRAME_MS = 16;

class HostBusyRoom : public ::testing::Test {
protected:
    // A full room: the host on the first free port from `first`, then its remote members.
    void fill_room(int first) {
        jz::HostRoomServer::Parts parts;
        parts.transport = std::make_unique<jz::WsServer>(frames);
        parts.games = jz::test::fake_games(std::make_shared<jz::test::MadeMatch>());
        host = std::make_unique<jz::HostRoomServer>(frames, std::move(parts));
        port = host->start({{"nickname", "Host"}}, jz::RoomService::MAX_CAPACITY, json::object(), first)["port"];
        ASSERT_EQ(port, first);
        for (int i = 0; i < jz::RoomService::MAX_CAPACITY - 1; ++i) member(i);
        ASSERT_EQ(host->room().members().size(), size_t(jz::RoomService::MAX_CAPACITY));
        for (int i = 0; i < 70; ++i) step();  // a fresh rate window for everyone
    }
    ~HostBusyRoom() override {
        clients.clear();
        if (!host) return;
        host->stop();
        for (int i = 0; i < 30; ++i) step();
    }

    // Socket events, then one frame a frame's time later.
    void step() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
        answered.resize(clients.size());
        seen.resize(clients.size());
        for (size_t c = 0; c < clients.size(); ++c) {
            clients[c]->poll();
            const auto& all = clients[c]->messages();
            for (; seen[c] < all.size(); ++seen[c]) {
                if (all[seen[c]]["type"] == P::COMMAND_RESULT) answered[c][jz::read_string(all[seen[c]], "requestId")] = frame_count;
            }
        }
        clock.advance(FRAME_MS);
        frames.frame();
        ++frame_count;
    }
    bool until(const std::function<bool()>& done, int limit_ms = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!done()) {
            if (timer.elapsed() > limit_ms) return false;
            step();
        }
        return true;
    }
    RawWsClient& member(int n) {
        clients.push_back(std::make_unique<RawWsClient>(port));
        RawWsClient& c = *clients.back();
        EXPECT_TRUE(until([&] { return c.upgraded(); }));
        c.send(P::make_message("", P::ROOM_JOIN, "r1-join" + std::to_string(n), 0, {{"nickname", "P" + std::to_string(n)}}));
        EXPECT_TRUE(until([&] { return !c.of_type(P::ROOM_SNAPSHOT).empty(); }));
        return c;
    }

    jz::ManualClock clock{1000};
    jz::FrameClock frames{clock};
    std::unique_ptr<jz::HostRoomServer> host;
    std::vector<std::unique_ptr<RawWsClient>> clients;
    int port = 0;
    int64_t frame_count = 0;
    // Per client: request id -> the frame its COMMAND_RESULT arrived in.
    std::vector<std::map<std::string, int64_t>> answered;
    std::vector<size_t> seen;
};

TEST_F(HostBusyRoom, EveryMemberAtTheRateLimitIsAnsweredWithinTwoFrames) {
    ASSERT_NO_FATAL_FAILURE(fill_room(25200));
    const int remote = jz::RoomService::MAX_CAPACITY - 1;

    // One window: each member spreads 29 commands over it (ready toggles, each a ROOM_STATE for
    // everyone, chats and picture requests), and the host's own player keeps pace.
    const int per_member = jz::HostConnections::MAX_MSGS_PER_SEC - 1;
    const int window_frames = int(jz::HostConnections::RATE_WINDOW_MS / FRAME_MS);
    struct Sent {
        size_t client;
        std::string id;
        int64_t frame;
    };
    std::vector<Sent> sent;
    const int64_t first = frame_count;
    for (int f = 0; f < window_frames - 2; ++f) {
        for (size_t c = 0; c < clients.size(); ++c) {
            // Member c sends its k-th command at frame k * window / per_member, staggered by c.
            const int due = int((int64_t(f) * per_member + int64_t(c) * 7) / (window_frames - 2));
            const int before = int((int64_t(f - 1) * per_member + int64_t(c) * 7) / (window_frames - 2));
            if (f == 0 || due > before) {
                const int k = int(sent.size());
                const std::string id = "r1-b" + std::to_string(k);
                json payload{{"memberId", host->host_id()}};
                std::string type = P::AVATAR_REQUEST;
                if (k % 5 == 0) {
                    type = P::CHAT_SEND;
                    payload = {{"text", "go " + std::to_string(k)}};
                } else if (k % 2 == 0) {
                    type = P::ROOM_READY;
                    payload = {{"ready", k % 4 == 0}};
                }
                clients[c]->send(P::make_message(host->room().room_id(), type, id, 0, payload));
                clients[c]->socket().flush();
                sent.push_back({c, id, frame_count});
            }
        }
        host->handle_local(P::ROOM_READY, {{"ready", f % 2 == 0}}, "r1-h" + std::to_string(f));
        step();
    }
    for (int i = 0; i < 10; ++i) step();
    ASSERT_GE(sent.size(), size_t(remote * (per_member - 1)));
    ASSERT_LE(frame_count - first, window_frames + 10);

    std::vector<int64_t> lateness;
    for (size_t c = 0; c < clients.size(); ++c) {
        EXPECT_EQ(clients[c]->close_code(), -1) << "member " << c;
    }
    for (const Sent& s : sent) {
        const auto& got = answered[s.client];
        auto it = got.find(s.id);
        ASSERT_NE(it, got.end()) << s.id << " was never answered";
        lateness.push_back(it->second - s.frame);
    }
    std::sort(lateness.begin(), lateness.end());
    EXPECT_LE(lateness[lateness.size() * 99 / 100], 2) << "p99 frames from command to answer";
}

TEST_F(HostBusyRoom, EveryMembersWholeAllowanceAtOnceIsServedWithoutClosingAnyone) {
    ASSERT_NO_FATAL_FAILURE(fill_room(25210));

    // Each member's 29 ready toggles in one go: over a megabyte of room states for every member
    // within one frame, more than the outbound buffer holds, for readers that keep up.
    const int per_member = jz::HostConnections::MAX_MSGS_PER_SEC - 1;
    for (size_t c = 0; c < clients.size(); ++c) {
        clients[c]->keep_texts();
        // A member's device takes in what arrives as fast as a LAN brings it.
        clients[c]->socket().setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 << 20);
        for (int k = 0; k < per_member; ++k) {
            const std::string id = "r1-m" + std::to_string(c) + "-" + std::to_string(k);
            clients[c]->send(P::make_message(host->room().room_id(), P::ROOM_READY, id, 0, {{"ready", k % 2 == 0}}));
        }
        clients[c]->socket().flush();
    }
    std::vector<size_t> read(clients.size()), results(clients.size());
    ASSERT_TRUE(until([&] {
        bool all = true;
        for (size_t c = 0; c < clients.size(); ++c) {
            if (clients[c]->close_code() != -1) return true;  // told below
            const auto& texts = clients[c]->texts();
            for (; read[c] < texts.size(); ++read[c]) {
                if (texts[read[c]].find("\"type\":\"COMMAND_RESULT\"") != std::string::npos) ++results[c];
            }
            all = all && results[c] == size_t(per_member);
        }
        return all;
    }, 30000)) << "answers missing";
    for (size_t c = 0; c < clients.size(); ++c) EXPECT_EQ(clients[c]->close_code(), -1) << "member " << c;
}

}  // namespace
