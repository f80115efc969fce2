/*
 * Gives each test a room host that runs without sockets or real time. A test starts the room,
 * opens connections and delivers messages through the transport, then reads the host's replies
 * from a log that the fixture shares with that transport. Events for the host's own player arrive
 * by signal and collect separately. The clock moves only when a test advances it, and the
 * constructor already builds a default host, so a test that needs other parts builds a second one
 * before it starts the room.
 */
#pragma once
// A room host on the in-memory transport, a manual clock and fake match engines.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "ManualClock.h"
#include "JorviZetProtocol.h"
#include "HostRoomServer.h"
#include "FakeMatches.h"
#include "MemoryServerTransport.h"

namespace jz::test {

using P = JorviZetProtocol;

class HostFixture : public ::testing::Test {
protected:
    HostFixture() { make_host(); }
    ~HostFixture() override {
        // The host was given the transport, so it goes first. If the transport dies with it, the
        // QPointer turns null and the delete below does nothing.
        host.reset();
        delete transport.data();  // only still alive after a shutdown handed it to itself
    }

    // Fake engines unless `games` are given.
    void make_host(std::unique_ptr<LanDiscovery> discovery = nullptr, GameModules games = {}) {
        auto memory = std::make_unique<MemoryServerTransport>(log);
        // Taken before the move further down, which leaves memory null.
        transport = memory.get();
        HostRoomServer::Parts parts;
        parts.transport = std::move(memory);
        parts.discovery = std::move(discovery);
        // An empty module list counts as not given. The fakes share made with the fixture, so a
        // test can reach it while the host runs.
        parts.games = games.empty() ? fake_games(made) : std::move(games);
        // A fixed wall time and seed keep runs repeatable.
        parts.unix_seconds = [] { return 1700000000.0; };
        parts.seed = 7;
        // On a second call the new host is built before the assignment destroys the old one. The
        // signal has to be connected again for each host, and local keeps the events already
        // gathered.
        host = std::make_unique<HostRoomServer>(frames, std::move(parts));
        QObject::connect(host.get(), &HostRoomServer::local_event, [this](const json& m) { local.push_back(m); });
    }

    json start(const std::string& game = "mahjong", int capacity = 4, json options = json::object()) {
        // Overwrites any "game" inside options, so the parameter decides.
        options["game"] = game;
        json result = host->start({{"nickname", "房东"}, {"avatar", "C03"}}, capacity, options);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns json.
        EXPECT_TRUE(result["ok"].get<bool>()) << result.dump();
        return result;
    }

    static json join_payload(json extra = json::object()) {
        json p{{"resumeToken", ""},     {"lastSequence", 0},
               {"nickname", "Bea"},     {"avatar", "C05"},
               {"avatarData", ""},      {"supportedIslandRules", {2, 3, 4, 5}},
               {"supportedAeroplaneRules", 1}};
        // A null in extra removes the field and any other value replaces or adds it: {"avatar",
        // nullptr} sends no avatar at all, while {"nickname", "Cy"} renames the member. A field
        // holding a literal null can therefore not be sent this way.
        for (auto& [k, v] : extra.items()) {
            if (v.is_null()) p.erase(k);
            else p[k] = v;
        }
        return p;
    }

    int open() { return transport->open(); }

    void deliver(int conn, const std::string& type, const json& payload, const std::string& request_id) {
        // A join carries an empty room id and every other type the current room's id.
        transport->deliver(conn, P::make_message(type == P::ROOM_JOIN ? "" : host->room().room_id(), type,
                                                 request_id, 0, payload));
    }

    // A new connection that joins; its JOIN_ACCEPTED payload goes to `accepted`.
    int join(json extra = json::object(), const std::string& request_id = "r1-join0001", json* accepted = nullptr) {
        const int conn = open();
        deliver(conn, P::ROOM_JOIN, join_payload(std::move(extra)), request_id);
        // When no JOIN_ACCEPTED came, first gives an empty object and accepted becomes null. The
        // connection is returned either way, so a test can look at a rejection.
        if (accepted) *accepted = first(conn, P::JOIN_ACCEPTED).value("payload", json());
        return conn;
    }

    // Needs the object of an accepted join: value() throws on a json null.
    std::string member_of(const json& accepted) { return accepted.value("memberId", ""); }

    // Sends a command and gives the COMMAND_RESULT payload that answered it (null when none did).
    json command(int conn, const std::string& type, const json& payload, const std::string& request_id) {
        // Only messages added after this point are searched, so an earlier answer to the same
        // request id is not taken for this one. No frame runs in between, so the answer has to be
        // in the log when deliver returns.
        const size_t before = sent(conn).size();
        deliver(conn, type, payload, request_id);
        const auto& all = sent(conn);
        for (size_t i = before; i < all.size(); ++i) {
            if (all[i]["type"] == P::COMMAND_RESULT && all[i]["requestId"] == request_id) return all[i]["payload"];
        }
        return nullptr;
    }

    // Indexing creates an empty list for a connection that was sent nothing, so callers need no
    // check for a missing one.
    std::vector<json>& sent(int conn) { return log->sent[conn]; }

    std::vector<std::string> types(int conn) {
        std::vector<std::string> out;
        for (const json& m : sent(conn)) out.push_back(m["type"]);
        return out;
    }

    int count(int conn, const std::string& type) {
        const auto& all = sent(conn);
        return int(std::count_if(all.begin(), all.end(), [&](const json& m) { return m["type"] == type; }));
    }

    json first(int conn, const std::string& type) {
        for (const json& m : sent(conn)) {
            if (m["type"] == type) return m;
        }
        // No match gives an empty object, not the null that command gives.
        return json::object();
    }

    json last(int conn, const std::string& type) {
        const auto& all = sent(conn);
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if ((*it)["type"] == type) return *it;
        }
        return json::object();
    }

    // The closes requested for one connection.
    std::vector<TransportLog::Close> closes(int conn) {
        std::vector<TransportLog::Close> out;
        for (const auto& c : log->closes) {
            if (c.conn == conn) out.push_back(c);
        }
        return out;
    }

    void frame(int64_t advance_ms = 16) {
        // The clock moves first so that the frame already sees the new time.
        clock.advance(advance_ms);
        frames.frame();
    }

    int64_t local_count(const std::string& type) const {
        return std::count_if(local.begin(), local.end(), [&](const json& m) { return m["type"] == type; });
    }

    // Declared before frames, which is built from it. Members are destroyed in reverse order, so
    // both outlive host.
    ManualClock clock{100000};
    FrameClock frames{clock};
    std::shared_ptr<TransportLog> log = std::make_shared<TransportLog>();
    std::shared_ptr<MadeMatch> made = std::make_shared<MadeMatch>();
    QPointer<MemoryServerTransport> transport;
    std::unique_ptr<HostRoomServer> host;
    std::vector<json> local;
};

}  // namespace jz::test
