// Any sequence of messages from up to four connections and from the host's own player, with any
// payloads, gets exactly one answer per message and never throws.
// Input: a JSON array of {"conn" (-1 host, 0-3), "type" (string, or an index into the catalogue),
// "payload", "rid", "wait" (ms), "op" ("drop", "frame")} records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "FrameClock.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "JorviZetProtocol.h"
#include "HostRoomServer.h"
#include "FakeMatches.h"
#include "MemoryServerTransport.h"

namespace {

using jz::json;
using P = jz::JorviZetProtocol;

void check(bool condition) {
    // abort works in builds where assert is compiled out, and the fuzzer reports it as a crash
    // with its input.
    if (!condition) std::abort();
}

const std::vector<std::string>& catalogue() {
    // Inputs can name a type by its position here, so inserting or reordering entries changes what
    // saved inputs do. The last entry is there to reach the path for an unknown type.
    static const std::vector<std::string> types{
        P::PING, P::ROOM_JOIN, P::ROOM_CONFIGURE, P::ROOM_READY, P::PROFILE_UPDATE, P::ROOM_KICK, P::ROOM_START,
        P::ROOM_CLOSE, P::CHAT_SEND, P::AVATAR_REQUEST, P::LEAVE, P::MJ_DISCARD, P::MJ_ACTION, P::MJ_CONFIG,
        P::MJ_BEGIN, P::MJ_NEXT, P::MJ_SETUP, P::MJ_END, P::ISLAND_CONFIGURE, P::ISLAND_BEGIN, P::ISLAND_CHARACTER,
        P::ISLAND_ROLL, P::ISLAND_USE_ITEM, P::ISLAND_MORTGAGE, P::ISLAND_BANK_REDEEM, P::ISLAND_PURCHASE_ITEM,
        P::ISLAND_TRADE_OFFER, P::ISLAND_TRADE_ACCEPT, P::ISLAND_AUCTION_BID, P::ISLAND_END, P::AERO_ROLL,
        P::AERO_MOVE, P::AERO_RESTART, P::AERO_END, "NO_SUCH_TYPE"};
    return types;
}

// The host's answers to `rid` on `conn` from index `from` on.
int answers(const jz::test::TransportLog& log, int conn, size_t from, const std::string& rid) {
    // find, not indexing, because the log is const. A connection without an entry has had no
    // answers.
    auto it = log.sent.find(conn);
    if (it == log.sent.end()) return 0;
    int count = 0;
    for (size_t i = from; i < it->second.size(); ++i) {
        const json& m = it->second[i];
        const std::string type = jz::read_string(m, "type");
        // Only these four types answer a request. Room states and other messages sent along the
        // way are not counted.
        const bool answer = type == P::COMMAND_RESULT || type == P::JOIN_ACCEPTED || type == P::JOIN_REJECTED ||
                            type == P::PONG;
        if (answer && jz::read_string(m, "requestId") == rid) ++count;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Qt wants a single application object that outlives its users, so it is made once, before the
    // first input, and kept for the whole run.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = jz::parse_json(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed || !parsed->is_array()) return 0;
    // Clock, log and host are new for each input, so a crash can be replayed from its own input
    // alone.
    jz::ManualClock clock;
    jz::FrameClock frames(clock);
    auto log = std::make_shared<jz::test::TransportLog>();
    auto memory = std::make_unique<jz::test::MemoryServerTransport>(log);
    QPointer<jz::test::MemoryServerTransport> transport = memory.get();
    jz::HostRoomServer::Parts parts;
    parts.transport = std::move(memory);
    parts.games = jz::test::fake_games(std::make_shared<jz::test::MadeMatch>());
    parts.unix_seconds = [] { return 0.0; };
    auto host = std::make_unique<jz::HostRoomServer>(frames, std::move(parts));
    const json started = host->start({{"nickname", "Host"}}, 4, json::object());
    check(jz::read_bool(started, "ok"));
    std::vector<int> conns;
    for (int i = 0; i < 4; ++i) conns.push_back(transport->open());

    for (const json& step : *parsed) {
        // An earlier step may have stopped the host, and the one-answer rule ends there.
        if (host->stopped()) break;
        // Time moves by at least 40 ms per step, even without a "wait"; a wait of 1000 makes it
        // 1040.
        clock.advance(40 + jz::read_whole(step, "wait", 0, 70000).value_or(0));
        const std::string op = jz::read_string(step, "op");
        const int who = int(jz::read_whole(step, "conn", -1, 3).value_or(0));
        if (op == "frame") {
            frames.frame();
            continue;
        }
        // A dropped connection is replaced at once, so conns always holds four usable ids. A
        // "drop" from the host (-1) does not match and goes on as an ordinary message.
        if (op == "drop" && who >= 0) {
            transport->drop(conns[size_t(who)]);
            conns[size_t(who)] = transport->open();
            continue;
        }
        std::string type = jz::read_string(step, "type");
        // A number picks from the catalogue and takes precedence: 0 gives PING, 1 gives ROOM_JOIN.
        if (auto index = jz::read_whole(step, "type", 0, int64_t(catalogue().size()) - 1)) type = catalogue()[size_t(*index)];
        // Empty or overlong types and request ids are replaced, so the check below meets only
        // lengths within the protocol's limits.
        if (type.empty() || type.size() > P::MAX_TYPE) type = P::ROOM_READY;
        std::string rid = jz::read_string(step, "rid", "r1-0000abcd");
        if (rid.empty() || rid.size() > P::MAX_REQUEST_ID) rid = "r1-0000abcd";
        const json payload = jz::read_record(step, "payload");
        // The host's own player has no connection. The answer is the return value, so its shape is
        // checked instead of the log.
        if (who < 0) {
            const json result = host->handle_local(type, payload, rid);
            check(result.is_object() && result.contains("ok") && result["ok"].is_boolean());
            continue;
        }
        const int conn = conns[size_t(who)];
        // Request ids repeat, if only through the default, so answers are counted from here on.
        // Without this, a second message with the same id would also count the first one's answer.
        const size_t before = log->sent[conn].size();
        transport->deliver(conn, P::make_message(host->room().room_id(), type, rid, 0, payload));
        // A message that stops the host is exempt from the count.
        if (!host->stopped()) check(answers(*log, conn, before, rid) == 1);
    }
    host.reset();
    // Does nothing if the transport died with the host, since the QPointer is then null. Otherwise
    // it frees the transport, which would leak on each input.
    delete transport.data();
    return 0;
}
