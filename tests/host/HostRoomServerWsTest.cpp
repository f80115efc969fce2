// The room host on a real WebSocket server on 127.0.0.1: a member joins, commands, and sees the
// room close.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameClock.h"
#include "JorviZetProtocol.h"
#include "HostRoomServer.h"
#include "WsClient.h"
#include "WsServer.h"
#include "FakeMatches.h"
#include "FramePump.h"

namespace {

using jz::json;
using P = jz::JorviZetProtocol;

// This test case's ten ports.
constexpr int PORT = 22000;

// Both ends use real sockets, so nothing arrives until the pump runs. Each step therefore waits
// for a message count first and only then indexes into got.
TEST(HostRoomServerWs, MemberJoinsCommandsAndSeesTheRoomClose) {
    jz::FrameClock frames;
    jz::test::FramePump pump(frames);
    jz::HostRoomServer::Parts parts;
    parts.transport = std::make_unique<jz::WsServer>(frames);
    parts.games = jz::test::fake_games(std::make_shared<jz::test::MadeMatch>());
    auto host = std::make_unique<jz::HostRoomServer>(frames, std::move(parts));
    const json started = host->start({{"nickname", "Host"}}, 4, json::object(), PORT);
    ASSERT_EQ(started["ok"], true);
    ASSERT_EQ(started["port"], PORT);

    jz::WsClient client(frames);
    std::vector<json> got;
    std::vector<std::pair<int, std::string>> closes;
    QObject::connect(&client, &jz::WsClient::message, [&](const json& m) { got.push_back(m); });
    QObject::connect(&client, &jz::WsClient::closed,
                     [&](int code, const std::string& reason) { closes.emplace_back(code, reason); });
    // The join waits for opened because the socket can carry no message before its handshake is
    // done. Its room id is empty, since the client learns the id only from the host's answers.
    QObject::connect(&client, &jz::WsClient::opened, [&] {
        client.send(P::make_message("", P::ROOM_JOIN, "r1-e2ejoin1", 0,
                                    {{"nickname", "Bea"}, {"supportedIslandRules", {2, 3, 4, 5}},
                                     {"supportedAeroplaneRules", 1}}));
    });
    ASSERT_TRUE(client.connect_to("ws://127.0.0.1:" + std::to_string(PORT)));
    ASSERT_TRUE(pump.until([&] { return got.size() >= 3; }));
    EXPECT_EQ(got[0]["type"], P::JOIN_ACCEPTED);
    EXPECT_EQ(got[0]["requestId"], "r1-e2ejoin1");
    EXPECT_EQ(got[1]["type"], P::ROOM_SNAPSHOT);
    EXPECT_EQ(got[2]["type"], P::ROOM_STATE);
    // Two members are the host's own player and Bea.
    EXPECT_EQ(got[2]["payload"]["members"].size(), 2u);
    EXPECT_EQ(got[2]["roomId"], host->room().room_id());

    // One command adds two messages, so the count goes from 3 to 5: the new room state comes
    // first, then the result for the sender.
    client.send(P::make_message(host->room().room_id(), P::ROOM_READY, "r1-e2eready", 0, {{"ready", true}}));
    ASSERT_TRUE(pump.until([&] { return got.size() >= 5; }));
    EXPECT_EQ(got[3]["type"], P::ROOM_STATE);
    EXPECT_EQ(got[4]["type"], P::COMMAND_RESULT);
    EXPECT_EQ(got[4]["payload"], (json{{"ok", true}}));

    host->stop();
    // Waiting for the close, not for a message count, proves the order: ROOM_CLOSED has to be
    // delivered before the socket closes for got.back() to be it. 1001 is WebSocket's "going away"
    // code.
    ASSERT_TRUE(pump.until([&] { return !closes.empty(); }));
    EXPECT_EQ(got.back()["type"], P::ROOM_CLOSED);
    EXPECT_EQ(closes[0], (std::pair<int, std::string>{1001, "host closed"}));
    host.reset();
    // Keeps the loop running after the host is destroyed, so that work still queued gets its turn
    // while the client is connected to nothing.
    pump.for_ms(50);
}

}  // namespace
