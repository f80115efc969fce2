// Real sockets on 127.0.0.1; time comes from a manual clock, so every deadline is exact.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "JorviZetProtocol.h"
#include "WsClient.h"
#include "WsServer.h"
#include "FramePump.h"

namespace {

using jz::json;
using jz::WsClient;
using jz::WsServer;
using P = jz::JorviZetProtocol;

// Each test case owns ten ports of its own from this base.
constexpr int BASE = 20000;

// Runs WsServer and WsClient against each other, or one of them against plain Qt sockets that
// misbehave on purpose, over loopback TCP. ServerLog and ClientLog record the signals, and the
// tests read results from them. Time has two sides: clock.advance() moves the deadlines, while the
// pump gives the real sockets time to deliver and runs frames. A deadline is therefore tested by
// advancing to just before it, pumping, checking that nothing happened, and then advancing the
// last millisecond. A log has to be connected before its connection opens, or it misses the
// opening.
std::string url(int port) { return "ws://127.0.0.1:" + std::to_string(port); }

// Room, request id and time are fixed, since these tests look only at the type and the payload.
json envelope(const std::string& type, json payload = json::object()) {
    return P::make_message("K7QX", type, "r1-0000abcd", 0, std::move(payload));
}

// The handlers hold this object's address, so a log must stay where it was built. Each message is
// stored with its connection id, and opened and closed keep the order in which the signals came.
struct ServerLog {
    explicit ServerLog(WsServer& server) {
        QObject::connect(&server, &WsServer::client_opened, [this](int id) { opened.push_back(id); });
        QObject::connect(&server, &WsServer::client_closed, [this](int id) { closed.push_back(id); });
        QObject::connect(&server, &WsServer::client_message,
                         [this](int id, const json& m) { messages.emplace_back(id, m); });
    }
    std::vector<int> opened, closed;
    std::vector<std::pair<int, json>> messages;
};

// opened is a count and not a flag, so a test that reconnects the same client can wait for the
// second opening. closes stays empty when the client ends the connection by close_now().
struct ClientLog {
    explicit ClientLog(WsClient& client) {
        QObject::connect(&client, &WsClient::opened, [this] { ++opened; });
        QObject::connect(&client, &WsClient::message, [this](const json& m) { messages.push_back(m); });
        QObject::connect(&client, &WsClient::closed,
                         [this](int code, const std::string& reason) { closes.emplace_back(code, reason); });
    }
    int opened = 0;
    std::vector<json> messages;
    std::vector<std::pair<int, std::string>> closes;
};

// A TCP connection that speaks the WebSocket handshake by hand and then reads nothing back:
// it never answers a close frame.
void raw_handshake(QTcpSocket& tcp) {
    // The empty line at the end completes the request; without it the server would go on waiting
    // for headers. The socket must be connected before this is called.
    tcp.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
}

class WsTransport : public ::testing::Test {
protected:
    // Connects `client` to `server` and returns the server's connection id.
    int join(WsClient& client, ClientLog& log, ServerLog& server_log, int port) {
        // Remembers how many connections the server had seen, so that the wait ends on this one
        // and not on an earlier one.
        size_t before = server_log.opened.size();
        EXPECT_TRUE(client.connect_to(url(port)));
        // The two ends open at different moments, so both are awaited before a test sends
        // anything. A client that has been opened before already meets the first condition.
        EXPECT_TRUE(pump.until([&] { return log.opened > 0 && server_log.opened.size() > before; }));
        // A failed EXPECT does not leave the function, so the log may still be empty here; -1 is
        // then returned.
        return server_log.opened.empty() ? -1 : server_log.opened.back();
    }

    // frames refers to clock and pump to frames, so the order of these three must stay.
    jz::ManualClock clock;
    jz::FrameClock frames{clock};
    jz::test::FramePump pump{frames};
};

TEST_F(WsTransport, ListenTakesTheFirstFreeOfTenPorts) {
    const int p = BASE;
    std::vector<std::unique_ptr<QTcpServer>> blockers;
    // Ports p to p + 2 are taken, so the search has to end at p + 3.
    for (int i = 0; i < 3; ++i) {
        blockers.push_back(std::make_unique<QTcpServer>());
        ASSERT_TRUE(blockers.back()->listen(QHostAddress::Any, p + i));
    }
    WsServer server(frames);
    // Port 0 means not listening, both before listen() and after a failed one.
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(server.listen(p, 10), p + 3);
    EXPECT_EQ(server.port(), p + 3);

    // A second range, where all ten ports are taken and listen() has nothing left to find.
    const int q = BASE + 10;
    blockers.clear();
    for (int i = 0; i < 10; ++i) {
        blockers.push_back(std::make_unique<QTcpServer>());
        ASSERT_TRUE(blockers.back()->listen(QHostAddress::Any, q + i));
    }
    WsServer full(frames);
    EXPECT_EQ(full.listen(q, 10), -1);
    EXPECT_EQ(full.port(), 0);
}

TEST_F(WsTransport, RoundTripBothWays) {
    const int port = BASE + 150;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient client(frames);
    ClientLog log(client);
    const int id = join(client, log, server_log, port);
    // Ids start at 1.
    EXPECT_EQ(id, 1);
    EXPECT_TRUE(client.is_open());

    ASSERT_TRUE(client.send(envelope("PING")));
    ASSERT_TRUE(pump.until([&] { return !server_log.messages.empty(); }));
    EXPECT_EQ(server_log.messages[0].first, id);
    EXPECT_EQ(server_log.messages[0].second["type"], "PING");

    ASSERT_TRUE(server.send(id, envelope("PONG", {{"sequence", 3}})));
    ASSERT_TRUE(pump.until([&] { return !log.messages.empty(); }));
    EXPECT_EQ(log.messages[0]["payload"]["sequence"], 3);

    // Unknown ids are refused; ids are never reused.
    EXPECT_FALSE(server.send(id + 1, envelope("PONG")));
    // The server still learns of the end and reports the id as closed; only the client's own
    // closed signal is left out.
    client.close_now();
    ASSERT_TRUE(pump.until([&] { return !server_log.closed.empty(); }));
    EXPECT_EQ(server_log.closed, std::vector<int>{id});
    EXPECT_FALSE(server.send(id, envelope("PONG")));
    EXPECT_TRUE(log.closes.empty());  // close_now is silent
    WsClient second(frames);
    ClientLog second_log(second);
    // The closed connection's id is not given out again, so a late send to it cannot reach the new
    // client.
    EXPECT_EQ(join(second, second_log, server_log, port), id + 1);
}

// Whether the TCP connection of this process that is bound to `local_port` sends at once
// (TCP_NODELAY); nothing when there is no such connection.
std::optional<bool> sends_at_once(int local_port) {
    std::optional<bool> found;
    // Qt does not hand out the server's socket here, so the function looks through all open
    // descriptors of this process. Both ends live in it, and the local port tells them apart.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{}, peer{};
        socklen_t size = sizeof local;
        // Fails for files, pipes and anything else that is not a socket, which are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) continue;
        // The server listens on both families: its connections may be IPv6 sockets.
        int port = -1;
        if (local.ss_family == AF_INET) port = ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
        if (local.ss_family == AF_INET6) port = ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
        // getsockname changed size to the length it wrote, so it is set again before the next
        // call.
        size = sizeof peer;
        // The listening socket is bound to the same port but has no peer, so getpeername drops it.
        // The client's end has a different local port, and the accepted connection remains.
        if (port != local_port || getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) != 0) continue;
        int flag = 0;
        size = sizeof flag;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, &size) == 0) found = flag != 0;
    }
    return found;
}

// A reply that follows a room update must not wait for the update's acknowledgement (Nagle's
// algorithm), which on a slow link adds a whole round trip.
TEST_F(WsTransport, ServerSendsWithoutWaitingForAcknowledgements) {
    const int port = BASE + 160;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient client(frames);
    ClientLog log(client);
    ASSERT_GE(join(client, log, server_log, port), 1);
    // Compared with a filled optional, so a connection that was not found fails as well as one
    // that has the option off.
    EXPECT_EQ(sends_at_once(port), std::optional<bool>(true));
}

// Plain TCP connections that send no handshake already count towards the limit. This matters
// because otherwise silent peers could hold any number of sockets open.
TEST_F(WsTransport, FortyNinthConnectionIsCutBeforeItsHandshake) {
    const int port = BASE + 20;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    std::vector<std::unique_ptr<QTcpSocket>> raws;
    // From several loopback addresses, as many devices would, each within its own handshake cap.
    for (int i = 0; i < WsServer::MAX_CONNECTIONS; ++i) {
        raws.push_back(std::make_unique<QTcpSocket>());
        const int device = 10 + i / WsServer::MAX_HANDSHAKES_PER_ADDRESS;
        ASSERT_TRUE(raws.back()->bind(QHostAddress(QStringLiteral("127.0.0.%1").arg(device)), 0));
        raws.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    ASSERT_TRUE(pump.until([&] { return server.connection_count() == WsServer::MAX_CONNECTIONS; }));

    QTcpSocket extra;
    extra.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(pump.until([&] { return extra.state() == QAbstractSocket::UnconnectedState; }));
    // Cut without any HTTP answer.
    EXPECT_EQ(extra.bytesAvailable(), 0);
    EXPECT_EQ(server.connection_count(), WsServer::MAX_CONNECTIONS);
    // The connections already there must not pay for the extra one.
    for (auto& raw : raws) EXPECT_EQ(raw->state(), QAbstractSocket::ConnectedState);

    // One handshake gives up: the next connection gets through and opens.
    raws.front()->abort();
    // The server has to notice the abort before the client connects, or the client would be
    // refused like the extra one.
    ASSERT_TRUE(pump.until([&] { return server.connection_count() == WsServer::MAX_CONNECTIONS - 1; }));
    WsClient client(frames);
    ClientLog log(client);
    EXPECT_GT(join(client, log, server_log, port), 0);
    EXPECT_EQ(server.connection_count(), WsServer::MAX_CONNECTIONS);
}

// Times in ms from the first calls: both closes are due at 250, and the second call at 100 moves
// b's to 350. The checks at 249, 250, 349 and 350 show that the new schedule replaces the old one
// together with its code and reason.
TEST_F(WsTransport, DelayedCloseDeliversEarlierFramesAndTakesTheLatestSchedule) {
    const int port = BASE + 30;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient kicked(frames), replaced(frames);
    ClientLog kicked_log(kicked), replaced_log(replaced);
    const int a = join(kicked, kicked_log, server_log, port);
    const int b = join(replaced, replaced_log, server_log, port);

    // Sent just before the close is scheduled. The delay gives the message time to arrive, so the
    // client learns why it is removed before the connection ends.
    ASSERT_TRUE(server.send(a, envelope("KICKED")));
    server.close_conn(a, 4002, "kicked");
    server.close_conn(b, 4002, "kicked");
    clock.advance(100);
    server.close_conn(b, 4001, "replaced");  // moves b's close to 250 ms from now
    // Now at 249.
    clock.advance(149);
    pump.for_ms(100);
    EXPECT_TRUE(kicked_log.closes.empty());
    // An id that was never given out is refused.
    EXPECT_FALSE(server.send(a + 100, envelope("X")));
    ASSERT_EQ(kicked_log.messages.size(), 1u);

    clock.advance(1);  // 250 ms after the first calls
    ASSERT_TRUE(pump.until([&] { return !kicked_log.closes.empty(); }));
    EXPECT_EQ(kicked_log.closes[0], (std::pair<int, std::string>{4002, "kicked"}));
    EXPECT_EQ(kicked_log.messages[0]["type"], "KICKED");
    // Once the close is carried out nothing more is sent.
    EXPECT_FALSE(server.send(a, envelope("LATE")));
    pump.for_ms(50);
    EXPECT_TRUE(replaced_log.closes.empty());

    // Now at 349, which is past b's first schedule but 1 ms short of the second.
    clock.advance(99);
    pump.for_ms(50);
    EXPECT_TRUE(replaced_log.closes.empty());
    clock.advance(1);  // 250 ms after the second call
    ASSERT_TRUE(pump.until([&] { return !replaced_log.closes.empty(); }));
    EXPECT_EQ(replaced_log.closes[0], (std::pair<int, std::string>{4001, "replaced"}));
    ASSERT_TRUE(pump.until([&] { return server_log.closed.size() == 2; }));

    // A delay of 0 closes at once; a closed id is ignored.
    WsClient now_client(frames);
    ClientLog now_log(now_client);
    const int c = join(now_client, now_log, server_log, port);
    server.close_conn(c, 4000, "room_full", 0);
    ASSERT_TRUE(pump.until([&] { return !now_log.closes.empty(); }));
    EXPECT_EQ(now_log.closes[0], (std::pair<int, std::string>{4000, "room_full"}));
    // The connection is gone, and the call must simply do nothing.
    server.close_conn(c, 4002, "kicked");
}

TEST_F(WsTransport, ShutdownWithoutConnectionsFreesTheServerNextFrame) {
    QObject owner;
    // QPointer turns null when the object is deleted, which is how the shutdown tests see the
    // server free itself.
    QPointer<WsServer> server = new WsServer(frames, &owner);
    ASSERT_EQ(server->listen(BASE + 40, 1), BASE + 40);
    server->shutdown();
    // shutdown() takes the server away from its parent, so from here on the server's life no
    // longer depends on the owner.
    EXPECT_EQ(server->parent(), nullptr);  // the owner may go now
    pump.step();
    EXPECT_TRUE(server.isNull());
    // The freed server has also left the frame clock, which would otherwise go on calling a
    // deleted object.
    EXPECT_EQ(frames.node_count(), 0u);
    // It no longer listens.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, BASE + 40);
    EXPECT_TRUE(pump.until([&] { return probe.state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(WsTransport, ShutdownClosesAfterTheDelayAndFreesWhenPeersAreGone) {
    const int port = BASE + 50;
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto owner = std::make_unique<QObject>();
    QPointer<WsServer> server = new WsServer(frames, owner.get());
    ServerLog server_log(*server);
    ASSERT_EQ(server->listen(port, 1), port);
    WsClient one(frames), two(frames);
    ClientLog one_log(one), two_log(two);
    join(one, one_log, server_log, port);
    join(two, two_log, server_log, port);

    server->shutdown();
    // Deleting a QObject deletes its children. The server survives only because shutdown() has
    // already detached it.
    owner.reset();  // the owner is gone; the server finishes on its own
    ASSERT_FALSE(server.isNull());
    clock.advance(249);
    pump.for_ms(100);
    EXPECT_TRUE(one_log.closes.empty());
    clock.advance(1);
    ASSERT_TRUE(pump.until([&] { return one_log.closes.size() == 1 && two_log.closes.size() == 1; }));
    // 1001 and "host closed" are what shutdown() sends when called without arguments.
    EXPECT_EQ(one_log.closes[0], (std::pair<int, std::string>{1001, "host closed"}));
    EXPECT_EQ(two_log.closes[0], (std::pair<int, std::string>{1001, "host closed"}));
    // Both clients answer the close, so the server goes without waiting for the time limit that
    // the next test reaches.
    ASSERT_TRUE(pump.until([&] { return server.isNull(); }));
    // After shutdown() the server no longer reports closed connections, even though both ended.
    EXPECT_TRUE(server_log.closed.empty());
}

TEST_F(WsTransport, ShutdownFreesTheServerBy1250MsWhenAPeerNeverAnswers) {
    const int port = BASE + 60;
    QPointer<WsServer> server = new WsServer(frames);
    ServerLog server_log(*server);
    ASSERT_EQ(server->listen(port, 1), port);
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, port);
    // The handshake is written by hand, so the connection must be up first.
    ASSERT_TRUE(raw.waitForConnected(2000));
    raw_handshake(raw);
    ASSERT_TRUE(pump.until([&] { return server_log.opened.size() == 1; }));

    server->shutdown(4002, "bye");
    // The close frame goes out at 250. From then the peer has 1000 ms to answer, which gives the
    // limit of 1250.
    clock.advance(250);
    pump.for_ms(50);
    // The close frame arrived (the raw peer does not answer it).
    QByteArray got = raw.readAll();
    EXPECT_TRUE(got.contains("bye"));
    // Now at 1249.
    clock.advance(999);
    pump.for_ms(50);
    clock.advance(1);  // 1250 ms after shutdown
    pump.step();
    EXPECT_TRUE(server.isNull());
    EXPECT_TRUE(server_log.closed.empty());
}

TEST_F(WsTransport, StopClosesEverythingAtOnceSilently) {
    const int port = BASE + 70;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient one(frames);
    ClientLog one_log(one);
    const int id = join(one, one_log, server_log, port);
    // Never sends its handshake, so stop() meets an open connection and an unfinished one.
    QTcpSocket handshaking;
    handshaking.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(pump.until([&] { return server.connection_count() == 2; }));

    // Leaves a delayed close pending. stop() must overrule it: the client gets 1001 and not 4002.
    server.close_conn(id, 4002, "kicked");
    server.stop();
    EXPECT_EQ(server.connection_count(), 0);
    ASSERT_TRUE(pump.until([&] { return !one_log.closes.empty(); }));
    EXPECT_EQ(one_log.closes[0], (std::pair<int, std::string>{1001, "host closed"}));
    ASSERT_TRUE(pump.until([&] { return handshaking.state() == QAbstractSocket::UnconnectedState; }));
    // Goes past the 250 ms of the earlier close_conn(), which must have no effect any more.
    clock.advance(1000);
    pump.for_ms(50);
    EXPECT_TRUE(server_log.closed.empty());
    EXPECT_FALSE(server.send(id, envelope("X")));
}

TEST_F(WsTransport, UnfinishedHandshakeIsForgottenAfter5000Ms) {
    const int port = BASE + 80;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    QTcpSocket raw;
    raw.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(pump.until([&] { return server.connection_count() == 1; }));
    // The server's limit is reached at exactly 5000 ms, so 4999 must leave the connection alone.
    clock.advance(4999);
    pump.for_ms(50);
    EXPECT_EQ(raw.state(), QAbstractSocket::ConnectedState);
    clock.advance(1);
    ASSERT_TRUE(pump.until([&] { return raw.state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(server.connection_count(), 0);
    // A connection that never finished its handshake was not announced, so neither its opening nor
    // its end is reported.
    EXPECT_TRUE(server_log.opened.empty());
    EXPECT_TRUE(server_log.closed.empty());
}

TEST_F(WsTransport, ClientTimesOutAgainstAListenerThatNeverUpgrades) {
    const int port = BASE + 90;
    // The system accepts the TCP connection, but nobody answers the upgrade, so the client stays
    // in the connecting state.
    QTcpServer mute;
    ASSERT_TRUE(mute.listen(QHostAddress::LocalHost, port));
    WsClient client(frames);
    ClientLog log(client);
    ASSERT_TRUE(client.connect_to(url(port)));
    ASSERT_TRUE(pump.until([&] { return mute.hasPendingConnections(); }));
    // The client gives up only after more than 5000 ms, one later than the server's own handshake
    // limit.
    clock.advance(5000);
    pump.for_ms(50);
    EXPECT_TRUE(log.closes.empty());
    EXPECT_FALSE(client.is_open());
    // Sending is refused until the connection is open; the message is not kept for later.
    EXPECT_FALSE(client.send(envelope("PING")));
    clock.advance(1);
    pump.step();
    ASSERT_EQ(log.closes.size(), 1u);
    // A code of -1 marks an end decided by the client itself, not one received from a peer.
    EXPECT_EQ(log.closes[0], (std::pair<int, std::string>{-1, "timeout"}));
    EXPECT_EQ(log.opened, 0);

    // close_now while connecting reports nothing, now or later.
    ASSERT_TRUE(client.connect_to(url(port)));
    client.close_now();
    // Goes well past the timeout, which close_now() must have cancelled.
    clock.advance(6000);
    pump.for_ms(50);
    EXPECT_EQ(log.closes.size(), 1u);
}

TEST_F(WsTransport, ClientReportsARefusedConnectionAndDrops) {
    WsClient client(frames);
    ClientLog log(client);
    // An address that is not a WebSocket URL is refused at once and emits no signal: the first
    // entry in closes below belongs to the third attempt.
    EXPECT_FALSE(client.connect_to("http://127.0.0.1:8787"));
    EXPECT_FALSE(client.connect_to("not a url"));
    // Returns true because the attempt has started; the refusal arrives later as a signal.
    ASSERT_TRUE(client.connect_to(url(BASE + 140)));  // nobody listens there
    ASSERT_TRUE(pump.until([&] { return !log.closes.empty(); }));
    EXPECT_EQ(log.closes[0], (std::pair<int, std::string>{1006, ""}));  // no close frame: abnormal
    EXPECT_EQ(log.opened, 0);
    client.drop();  // no connection: nothing
    EXPECT_EQ(log.closes.size(), 1u);

    const int port = BASE + 141;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    join(client, log, server_log, port);
    // Unlike close_now(), drop() reports the end, and does so before it returns: no pumping is
    // needed before the check.
    client.drop();
    ASSERT_EQ(log.closes.size(), 2u);
    EXPECT_EQ(log.closes[1], (std::pair<int, std::string>{-1, "dropped"}));
    EXPECT_FALSE(client.is_open());
    ASSERT_TRUE(pump.until([&] { return server_log.closed.size() == 1; }));
}

TEST_F(WsTransport, ServerIgnoresBadFramesAndKeepsTheConnection) {
    const int port = BASE + 100;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    QWebSocket raw;
    raw.open(QUrl(QString::fromStdString(url(port))));
    ASSERT_TRUE(pump.until([&] { return server_log.opened.size() == 1; }));

    // Each bad frame fails for its own reason: a valid envelope sent as binary, text that is not
    // JSON, a missing payload, and a length over the limit. The good frame sent after them shows
    // that reading goes on.
    json no_payload = envelope("PING");
    no_payload.erase("payload");
    // The text alone fills the limit, so the envelope around it makes the whole too long.
    json too_long = envelope("CHAT_SEND", {{"text", std::string(P::MAX_PACKET, 'a')}});
    raw.sendBinaryMessage(QByteArray::fromStdString(jz::dump(envelope("PING"))));
    raw.sendTextMessage("not json");
    raw.sendTextMessage(QString::fromStdString(jz::dump(no_payload)));
    raw.sendTextMessage(QString::fromStdString(jz::dump(too_long)));
    raw.sendTextMessage(QString::fromStdString(jz::dump(envelope("ROOM_READY", {{"ready", true}}))));
    // The longest envelope allowed, in four-byte characters, still gets through.
    json longest = envelope("CHAT_SEND", {{"text", ""}});
    // The empty envelope is plain ASCII, so its size in bytes is also its count of characters.
    const size_t overhead = jz::dump(longest).size();
    std::string text;
    // Adds one character per step until overhead and text together make MAX_PACKET characters. In
    // bytes the message is far longer, so a limit counted in bytes would refuse it.
    for (size_t i = overhead; i < P::MAX_PACKET; ++i) text += "\xf0\x9f\x98\x80";
    longest["payload"]["text"] = text;
    raw.sendTextMessage(QString::fromStdString(jz::dump(longest)));
    // A megabyte through a sanitized build on a busy machine can take a while.
    ASSERT_TRUE(pump.until([&] { return server_log.messages.size() == 2; }, 30000));
    // Gives a wrongly accepted frame time to show up before the count is checked again.
    pump.for_ms(50);
    ASSERT_EQ(server_log.messages.size(), 2u);
    EXPECT_EQ(server_log.messages[0].second["type"], "ROOM_READY");
    EXPECT_EQ(server_log.messages[1].second["payload"]["text"], text);
    EXPECT_EQ(raw.state(), QAbstractSocket::ConnectedState);
    EXPECT_TRUE(server.send(server_log.opened[0], envelope("PONG")));
    EXPECT_TRUE(server_log.closed.empty());
}

TEST_F(WsTransport, ClientIgnoresBadFramesAndKeepsTheConnection) {
    const int port = BASE + 110;
    QWebSocketServer host(QStringLiteral("test"), QWebSocketServer::NonSecureMode);
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost, port));
    WsClient client(frames);
    ClientLog log(client);
    ASSERT_TRUE(client.connect_to(url(port)));
    // The log counts the client's side and hasPendingConnections() the host's;
    // nextPendingConnection() below returns null if called too early.
    ASSERT_TRUE(pump.until([&] { return host.hasPendingConnections() && log.opened == 1; }));
    // Declared after host, so it is deleted first and the host does not delete it a second time.
    std::unique_ptr<QWebSocket> peer(host.nextPendingConnection());

    json no_payload = envelope("PONG");
    no_payload.erase("payload");
    peer->sendBinaryMessage(QByteArray::fromStdString(jz::dump(envelope("PONG"))));
    peer->sendTextMessage("[1, 2");
    peer->sendTextMessage(QString::fromStdString(jz::dump(no_payload)));
    peer->sendTextMessage(QString::fromStdString(jz::dump(envelope("ROOM_STATE"))));
    ASSERT_TRUE(pump.until([&] { return !log.messages.empty(); }));
    pump.for_ms(50);
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0]["type"], "ROOM_STATE");
    EXPECT_TRUE(client.is_open());
    EXPECT_TRUE(log.closes.empty());

    // The peer's own close code and reason come through.
    peer->close(static_cast<QWebSocketProtocol::CloseCode>(4003), "rate");
    ASSERT_TRUE(pump.until([&] { return !log.closes.empty(); }));
    EXPECT_EQ(log.closes[0], (std::pair<int, std::string>{4003, "rate"}));
    // A connection lost without any close frame is reported too.
    ASSERT_TRUE(client.connect_to(url(port)));
    ASSERT_TRUE(pump.until([&] { return host.hasPendingConnections() && log.opened == 2; }));
    std::unique_ptr<QWebSocket> second(host.nextPendingConnection());
    // Ends the TCP connection without a close frame, so the client has to notice the loss by
    // itself.
    second->abort();
    ASSERT_TRUE(pump.until([&] { return log.closes.size() == 2; }));
    EXPECT_FALSE(client.is_open());
}

// A handler may end the connection while the client is still handing out messages from the same
// frame. Those left over must not reach a caller who has already closed.
TEST_F(WsTransport, CloseNowInsideAMessageHandlerStopsTheReadLoop) {
    const int port = BASE + 120;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient client(frames);
    ClientLog log(client);
    const int id = join(client, log, server_log, port);
    // Connected after the log, and Qt calls handlers in the order of connection, so the first
    // message is recorded before the close.
    QObject::connect(&client, &WsClient::message, [&] { client.close_now(); });
    for (const char* type : {"ROOM_STATE", "CHAT_MESSAGE", "GAME_STARTED"}) ASSERT_TRUE(server.send(id, envelope(type)));
    // Let all three arrive before the client's next frame.
    jz::test::FramePump::events_for(200);
    pump.step();
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0]["type"], "ROOM_STATE");
    pump.for_ms(50);
    EXPECT_EQ(log.messages.size(), 1u);
    EXPECT_TRUE(log.closes.empty());
    EXPECT_FALSE(client.is_open());
}

TEST_F(WsTransport, SendRefusesWhatNeitherTheOutboundBufferNorTheKernelTakes) {
    const int port = BASE + 130;
    WsServer server(frames);
    ServerLog server_log(server);
    ASSERT_EQ(server.listen(port, 1), port);
    WsClient client(frames);
    ClientLog log(client);
    const int id = join(client, log, server_log, port);

    // A single text over the limit is refused even though the buffer is empty; one of exactly the
    // limit is accepted.
    EXPECT_FALSE(server.send_text(id, std::string(WsServer::OUTBOUND_LIMIT + 1, 'a')));
    EXPECT_FALSE(client.send_text(std::string(WsClient::OUTBOUND_LIMIT + 1, 'a')));
    EXPECT_TRUE(client.send_text(std::string(WsClient::OUTBOUND_LIMIT, 'a')));
    // Within one frame nothing has left the buffer yet; a send that would overfill it first
    // hands the kernel what it takes, so a burst to a reader that keeps up is not refused.
    EXPECT_TRUE(server.send_text(id, std::string(WsServer::OUTBOUND_LIMIT - 40000, 'a')));
    EXPECT_TRUE(server.send_text(id, std::string(60000, 'b')));
    // A reader that reads nothing is refused once the kernel's buffers are full too.
    const std::string big(700000, 'c');
    // No events run inside the loop, so the client cannot read. The bound of 200 ends the loop if
    // sends are never refused, and the check after it then fails.
    int sent = 0;
    while (sent < 200 && server.send_text(id, big)) ++sent;
    EXPECT_LT(sent, 200);
    // Once it has read, sends go through again.
    jz::test::FramePump::events_for(500);
    EXPECT_TRUE(server.send_text(id, big));
}

}  // namespace
