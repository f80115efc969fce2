// A hosted room on 127.0.0.1 under hostile and heavy peers (ports 25100-25199), each written
// by hand over TCP: after every attack a good member's events and chats are complete and in
// order, and the attacker is refused or closed.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "FakeMatches.h"
#include "FrameClock.h"
#include "FramePump.h"
#include "HostConnections.h"
#include "HostRoomServer.h"
#include "JorviZetProtocol.h"
#include "RawWsClient.h"
#include "WsServer.h"

namespace {

using jz::json;
using jz::test::RawWsClient;
using P = jz::JorviZetProtocol;

constexpr int BASE = 25100;

class HostAttack : public ::testing::Test {
protected:
    void start(int port) {
        jz::HostRoomServer::Parts parts;
        parts.transport = std::make_unique<jz::WsServer>(frames);
        parts.games = jz::test::fake_games(std::make_shared<jz::test::MadeMatch>());
        host = std::make_unique<jz::HostRoomServer>(frames, std::move(parts));
        ASSERT_EQ(host->start({{"nickname", "Host"}}, 8, json::object(), port)["port"], port);
        this->port = port;
    }
    void TearDown() override {
        clients.clear();
        if (host) host->stop();
        host.reset();
        pump.for_ms(30);
    }

    RawWsClient& raw(const QHostAddress& from = QHostAddress::LocalHost, bool handshake = true) {
        clients.push_back(std::make_unique<RawWsClient>(port, from, handshake));
        return *clients.back();
    }
    bool until(const std::function<bool()>& done, int limit_ms = 5000) {
        return pump.until(
            [&] {
                for (auto& c : clients) c->poll();
                return done();
            },
            limit_ms);
    }
    static json join_payload(json extra = json::object()) {
        json p{{"nickname", "Bea"}, {"supportedIslandRules", {2, 3, 4, 5}}, {"supportedAeroplaneRules", 1}};
        for (auto& [key, value] : extra.items()) p[key] = value;
        return p;
    }
    // A member joined through its own connection, up to its snapshot.
    RawWsClient& member(json extra = json::object(), const QHostAddress& from = QHostAddress::LocalHost) {
        RawWsClient& c = raw(from);
        EXPECT_TRUE(until([&] { return c.upgraded(); }));
        c.send(P::make_message("", P::ROOM_JOIN, "r1-join" + std::to_string(++joins), 0, join_payload(extra)));
        EXPECT_TRUE(until([&] { return !c.of_type(P::ROOM_SNAPSHOT).empty(); }));
        return c;
    }
    json command(RawWsClient& c, const std::string& type, const json& payload) {
        const std::string id = "r1-c" + std::to_string(++commands);
        c.send(P::make_message(host->room().room_id(), type, id, 0, payload));
        json answer;
        until([&] {
            for (const json& m : c.of_type(P::COMMAND_RESULT)) {
                if (m["requestId"] == id) answer = m["payload"];
            }
            return !answer.is_null();
        });
        return answer;
    }
    // The numbered events after the last snapshot follow one another without a hole.
    static void expect_events_in_order(const RawWsClient& c) {
        int64_t last = -1;
        for (const json& m : c.messages()) {
            const std::string id = jz::read_string(m, "requestId");
            if (m["type"] == P::ROOM_SNAPSHOT) last = m["sequence"].get<int64_t>();
            if (id.rfind("evt-", 0) != 0 || last < 0) continue;
            ASSERT_EQ(m["sequence"].get<int64_t>(), last + 1) << m.dump().substr(0, 200);
            last = m["sequence"].get<int64_t>();
        }
    }
    // A chat of the good member arrives, and every chat it saw is the host's, in order.
    void expect_good_member_served(RawWsClient& good) {
        const std::string text = "still here " + std::to_string(++commands);
        ASSERT_EQ(command(good, P::CHAT_SEND, {{"text", text}})["ok"], true);
        ASSERT_TRUE(until([&] {
            const auto chats = good.of_type(P::CHAT_MESSAGE);
            return !chats.empty() && chats.back()["payload"]["text"] == text;
        }));
        expect_events_in_order(good);
        std::vector<json> seen = jz::read_list(good.of_type(P::ROOM_SNAPSHOT).back()["payload"], "chats");
        for (const json& m : good.of_type(P::CHAT_MESSAGE)) seen.push_back(m["payload"]);
        EXPECT_EQ(json(seen), host->full_snapshot()["chats"]);
    }

    jz::FrameClock frames;
    jz::test::FramePump pump{frames};
    std::unique_ptr<jz::HostRoomServer> host;
    std::vector<std::unique_ptr<RawWsClient>> clients;
    int port = 0;
    int joins = 0;
    int commands = 0;
};

TEST_F(HostAttack, AFloodIsClosedInItsFirstWindowWhileAGoodMemberIsAnswered) {
    start(BASE);
    RawWsClient& good = member();
    RawWsClient& flood = member({{"nickname", "Flood"}});
    QElapsedTimer clock;
    clock.start();
    int sent = 0;
    std::vector<int64_t> round_trips;
    // A thousand messages a second for up to three seconds, a good ping every 20 ms.
    ASSERT_TRUE(until(
        [&] {
            for (; sent < clock.elapsed() && sent < 3000; ++sent) {
                flood.send(P::make_message(host->room().room_id(), P::PING, "r1-f" + std::to_string(sent), 0, json::object()));
            }
            return flood.close_code() != -1;
        },
        3000));
    const int64_t closed_after = clock.elapsed();
    EXPECT_EQ(flood.close_code(), P::CLOSE_FLOOD);
    EXPECT_EQ(flood.close_reason(), "rate");
    EXPECT_LT(closed_after, 1000);
    EXPECT_LE(flood.of_type(P::PONG).size(), size_t(jz::HostConnections::MAX_MSGS_PER_SEC));
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer one;
        one.start();
        const std::string id = "r1-p" + std::to_string(i);
        good.send(P::make_message(host->room().room_id(), P::PING, id, 0, json::object()));
        ASSERT_TRUE(until([&] { return !good.of_type(P::PONG).empty() && good.of_type(P::PONG).back()["requestId"] == id; }))
            << good.messages().size() << " " << good.close_code() << " " << good.messages().back().dump().substr(0, 300);
        round_trips.push_back(one.elapsed());
    }
    std::sort(round_trips.begin(), round_trips.end());
    EXPECT_LT(round_trips.back(), 3 * 17) << "slowest good round trip in ms";
    expect_good_member_served(good);
}

TEST_F(HostAttack, AReaderThatPausesIsClosedAndComesBackWithTheHostsExactRoom) {
    start(BASE + 10);
    RawWsClient& good = member();
    RawWsClient& slow = member({{"nickname", "Slow"}});
    const std::string token = slow.of_type(P::JOIN_ACCEPTED).at(0)["payload"]["resumeToken"];
    slow.pause();
    // A busy room: readiness flips and chats, megabytes of events the slow member never reads.
    for (int round = 0; round < 60 && slow.close_code() == -1; ++round) {
        for (int i = 0; i < 150; ++i) host->handle_local(P::ROOM_READY, {{"ready", i % 2 == 0}}, "r0-" + std::to_string(round * 1000 + i));
        if (round % 20 == 0) host->handle_local(P::CHAT_SEND, {{"text", "busy " + std::to_string(round)}}, "r0-chat" + std::to_string(round));
        // Both keep pinging, as members do: only reading stops.
        for (RawWsClient* c : {&good, &slow}) {
            c->send(P::make_message(host->room().room_id(), P::PING, "r1-ping" + std::to_string(round), 0, json::object()));
        }
        pump.step();
        good.poll();
    }
    slow.resume();
    // Closed for its backlog; a peer that leaves the close unanswered for long is cut, and may
    // then miss the close frame itself.
    ASSERT_TRUE(until([&] { return slow.close_code() != -1 || slow.disconnected(); }, 10000));
    if (slow.close_code() != -1) {
        EXPECT_EQ(slow.close_code(), P::CLOSE_BACKLOG);
        EXPECT_EQ(slow.close_reason(), "backlog");
    }
    expect_events_in_order(slow);  // what it got has no hole
    int64_t last = 0;
    for (const json& m : slow.messages()) last = std::max(last, m["sequence"].get<int64_t>());

    RawWsClient& back = raw();
    ASSERT_TRUE(until([&] { return back.upgraded(); }));
    back.send(P::make_message("", P::ROOM_JOIN, "r1-back", last, join_payload({{"resumeToken", token}, {"lastSequence", last}})));
    ASSERT_TRUE(until([&] { return !back.of_type(P::ROOM_STATE).empty(); }));
    ASSERT_EQ(back.of_type(P::ROOM_SNAPSHOT).size(), 1u);  // far behind the log
    // The room as the host holds it, chats and all; only the event number has moved on since.
    const auto without_number = [](json record) {
        record.erase("sequence");
        return record;
    };
    EXPECT_EQ(without_number(back.of_type(P::ROOM_SNAPSHOT)[0]["payload"]), without_number(host->full_snapshot()));
    expect_good_member_served(good);
}

TEST_F(HostAttack, SequenceNumbersPastTheInt64EdgesFallBackToASnapshot) {
    start(BASE + 20);
    RawWsClient& good = member();
    RawWsClient& first = member({{"nickname", "Edge"}});
    const std::string token = first.of_type(P::JOIN_ACCEPTED).at(0)["payload"]["resumeToken"];
    for (const std::string edge : {"9223372036854775808.0", "-9223372036854775809.0", "1e300"}) {
        SCOPED_TRACE(edge);
        RawWsClient& again = raw();
        ASSERT_TRUE(until([&] { return again.upgraded(); }));
        again.send_text(R"({"version":1,"requestId":"r1-edge","roomId":"","sequence":0,"type":"ROOM_JOIN","payload":)"
                        R"({"resumeToken":")" + token + R"(","lastSequence":)" + edge +
                        R"(,"supportedIslandRules":[2,3,4,5]}})");
        ASSERT_TRUE(until([&] { return !again.of_type(P::ROOM_SNAPSHOT).empty(); }));
        EXPECT_EQ(again.of_type(P::JOIN_ACCEPTED).at(0)["payload"]["resumed"], true);
    }
    expect_good_member_served(good);
}

TEST_F(HostAttack, HugeFramesAndUnparseableEnvelopesAreClosedForRate) {
    start(BASE + 30);
    RawWsClient& good = member();
    RawWsClient& big = member({{"nickname", "Big"}});
    const QByteArray mebibyte(1 << 20, 'x');
    for (int i = 0; i < 8; ++i) big.send_frame(RawWsClient::TEXT, mebibyte);
    ASSERT_TRUE(until([&] { return big.close_code() != -1 || big.disconnected(); }));
    EXPECT_EQ(big.close_code(), P::CLOSE_FLOOD);

    RawWsClient& junk = member({{"nickname", "Junk"}});
    for (int i = 0; i < 2000; ++i) junk.send_text("{\"type\": \"PING\", " + std::to_string(i));
    ASSERT_TRUE(until([&] { return junk.close_code() != -1; }));
    EXPECT_EQ(junk.close_code(), P::CLOSE_FLOOD);
    expect_good_member_served(good);
}

TEST_F(HostAttack, StalledHandshakesOfOneDeviceLeaveRoomForOthers) {
    start(BASE + 40);
    RawWsClient& good = member();
    for (int i = 0; i < jz::WsServer::MAX_CONNECTIONS; ++i) raw(QHostAddress::LocalHost, false);
    pump.for_ms(100);
    RawWsClient& newcomer = member({{"nickname", "New"}}, QHostAddress(QStringLiteral("127.0.0.2")));
    EXPECT_EQ(newcomer.of_type(P::JOIN_ACCEPTED).size(), 1u);

    // Sixty connections from eight devices: the server holds at most its limit, members stay.
    for (int i = 0; i < 60; ++i) raw(QHostAddress(QStringLiteral("127.0.1.%1").arg(1 + i % 8)));
    pump.for_ms(300);
    expect_good_member_served(good);
    EXPECT_EQ(command(newcomer, P::ROOM_READY, {{"ready", true}})["ok"], true);
}

TEST_F(HostAttack, OneDevicesConnectionsThatNeverJoinAreCappedWhileOthersGetIn) {
    start(BASE + 60);
    RawWsClient& good = member();
    const QHostAddress device(QStringLiteral("127.0.0.3"));
    const int cap = jz::HostConnections::MAX_UNJOINED_PER_ADDRESS;
    // One at a time, so that the transport's cap on handshakes under way is never what refuses.
    std::vector<RawWsClient*> idle;
    for (int i = 0; i < cap + 4; ++i) {
        RawWsClient& c = raw(device);
        ASSERT_TRUE(until([&] { return c.upgraded(); }));
        idle.push_back(&c);
    }
    ASSERT_TRUE(until([&] { return std::count_if(idle.begin(), idle.end(), [](auto* c) { return c->close_code() != -1; }) == 4; }));
    pump.for_ms(100);
    for (int i = 0; i < cap + 4; ++i) {
        EXPECT_EQ(idle[i]->close_code(), i < cap ? -1 : P::CLOSE_BUSY) << i;
        if (i >= cap) EXPECT_EQ(idle[i]->close_reason(), "busy");
    }

    // Other devices get in; once one of the device's own joins, the device may open another.
    RawWsClient& newcomer = member({{"nickname", "New"}}, QHostAddress(QStringLiteral("127.0.0.4")));
    EXPECT_EQ(newcomer.of_type(P::JOIN_ACCEPTED).size(), 1u);
    idle[0]->send(P::make_message("", P::ROOM_JOIN, "r1-late", 0, join_payload()));
    ASSERT_TRUE(until([&] { return !idle[0]->of_type(P::ROOM_SNAPSHOT).empty(); }));
    RawWsClient& again = member({{"nickname", "Again"}}, device);
    EXPECT_EQ(again.close_code(), -1);
    EXPECT_EQ(again.of_type(P::JOIN_ACCEPTED).size(), 1u);
    expect_good_member_served(good);
}

TEST_F(HostAttack, MalformedTextAndWrongTypesGetRefusalsNeverACrash) {
    start(BASE + 50);
    RawWsClient& good = member();
    // Deep nesting and a binary frame are dropped; the connection stays.
    RawWsClient& odd = member({{"nickname", "Odd"}});
    odd.send_text(std::string(5000, '[') + std::string(5000, ']'));
    odd.send_frame(RawWsClient::BINARY, QByteArray(1000, '\x01'));
    EXPECT_EQ(command(odd, P::ROOM_READY, {{"ready", true}})["ok"], true);

    // Wrong types in every field of a join and of a chat.
    const json wrong[] = {5, "x", json::array({1}), json::object(), nullptr, true, -1e300};
    for (const char* key : {"resumeToken", "lastSequence", "nickname", "avatar", "avatarData", "supportedIslandRules",
                            "supportedAeroplaneRules"}) {
        for (const json& value : wrong) {
            RawWsClient& c = raw();
            ASSERT_TRUE(until([&] { return c.upgraded(); }));
            c.send(P::make_message("", P::ROOM_JOIN, "r1-wrong", 0, join_payload({{key, value}})));
            ASSERT_TRUE(until([&] {
                return !c.of_type(P::JOIN_ACCEPTED).empty() || !c.of_type(P::JOIN_REJECTED).empty();
            })) << key << " " << value.dump();
            if (!c.of_type(P::JOIN_ACCEPTED).empty()) {
                ASSERT_EQ(command(c, P::LEAVE, json::object())["ok"], true);
            }
            c.socket().abort();  // hang up at once: the next one needs the slot
        }
    }
    for (const char* key : {"text", "kind"}) {
        for (const json& value : wrong) {
            json payload{{"text", "ok"}, {"kind", "text"}};
            payload[key] = value;
            EXPECT_TRUE(command(odd, P::CHAT_SEND, payload).contains("ok")) << key << " " << value.dump();
        }
    }
    // Invalid UTF-8 in a text frame: the socket layer closes that connection.
    odd.send_frame(RawWsClient::TEXT, QByteArray("{\"type\":\"PING\",\"x\":\"\xff\xfe\"}"));
    ASSERT_TRUE(until([&] { return odd.close_code() != -1 || odd.disconnected(); }));
    pump.for_ms(50);
    expect_good_member_served(good);
}

}  // namespace
