// Arbitrary event lists against the event queue, with a clock moving forward: the queue, the
// history and the journal's list stay within their caps, and nothing throws or crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "IslandEventQueue.h"

namespace {

using jz::json;

// Hands the fuzzer's input out byte by byte. Past the end next() returns 0 instead of reading on,
// so a half-built event can still be completed from a short input. It holds the pointer without
// copying, so it must not outlive the buffer.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : _data(data), _size(size) {}
    bool empty() const { return _at >= _size; }
    uint8_t next() { return _at < _size ? _data[_at++] : 0; }

private:
    const uint8_t* _data;
    size_t _size;
    size_t _at = 0;
};

// Case 0 gives -8 to 247 and case 5 stays within 128 of a billion; the others give fractions,
// booleans, numeric text and null. An exhausted input reads 0 twice and yields -8.
json number(Bytes& in) {
    switch (in.next() % 8) {
        case 0: return int64_t(in.next()) - 8;
        case 1: return int64_t(in.next()) * 40;
        case 2: return in.next() / 7.0;
        case 3: return in.next() % 2 == 0;
        case 4: return std::to_string(in.next());
        case 5: return 1'000'000'000LL + in.next() - 128;
        case 6: return json();
        default: return int64_t(in.next() % 6);
    }
}

json event(Bytes& in, int64_t id) {
    // The lengths are tied to the moduli below: nine types for % 9 and seventeen keys for % 17. A
    // new entry needs its modulus raised too.
    static const char* const TYPES[] = {"rent", "buy", "coin", "start", "trade", "turn", "upgrade", "roadblock", "x"};
    static const char* const KEYS[] = {"seat", "routeIndex", "ageMs", "delayMs", "amount", "owed", "before", "after",
                                       "targetSeat", "level", "rent", "price", "moveId", "giveCash", "takeCash",
                                       "giveProperty", "takeProperty"};
    json e = {{"id", in.next() % 5 == 0 ? number(in) : json(id)},
              {"matchId", in.next() % 9 == 0 ? "m2" : "m1"},
              {"type", TYPES[in.next() % 9]},
              {"seat", int64_t(in.next() % 4)},
              {"routeIndex", int64_t(in.next() % 20)}};
    // Can overwrite the valid seat and routeIndex set above with odd values.
    for (int n = in.next() % 6; n > 0 && !in.empty(); --n) e[KEYS[in.next() % 17]] = number(in);
    // Money that adds up: amount 100 gives after 400 and owed 100 to 102. It runs last so that it
    // replaces odd values from the loop.
    if (in.next() % 3 == 0) {
        const int64_t amount = in.next();
        e.update({{"amount", amount}, {"owed", amount + in.next() % 3}, {"before", 500}, {"after", 500 - amount}});
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    jz::IslandEventQueue queue;
    json board = json::array(), players = json::array();
    for (int i = 0; i < 20; ++i) board.push_back({{"name", "c"}});
    for (int i = 0; i < 4; ++i) players.push_back({{"position", i}});
    int64_t now = 1000, id = 0;
    // Each pass takes at least the op byte, so the loop ends.
    while (!in.empty()) {
        const uint8_t op = in.next();
        if (op % 4 == 0) {
            // Adds 0 to 5100, so the clock can stand still but not run back.
            now += in.next() * 20;
            queue.frame(now, op & 0x10 ? std::optional<double>(in.next() / 20.0) : std::nullopt);
        } else if (op % 4 == 1 && op & 0x20) {
            op & 0x40 ? queue.suspend_receipts() : queue.finish();
        } else {
            json events = json::array();
            // The id grows by 0 to 2 and carries over between views, which produces both repeated
            // ids and gaps.
            for (int n = in.next() % 24; n > 0 && !in.empty(); --n) events.push_back(event(in, id += in.next() % 3));
            const char* phases[] = {"roll", "moving", "end", "finished"};
            json view = {{"matchId", op & 0x80 ? "m2" : "m1"}, {"phase", phases[in.next() % 4]}, {"players", players},
                         {"board", board}, {"currentSeat", number(in)}, {"eventSequence", number(in)},
                         {"move", {{"id", int64_t(in.next() % 3)}, {"durationMs", 6000}, {"remainingMs", number(in)}}},
                         {"events", op % 4 == 3 && op & 0x08 ? json("bad") : events}};
            queue.consume_view(view, now);
        }
        // Checked after each operation, so an overflow that a later finish() would empty is still
        // caught.
        if (queue.queued() > jz::IslandEventQueue::MAX_QUEUE || queue.history().size() > jz::IslandEventQueue::MAX_HISTORY ||
            queue.history_entries().size() > jz::IslandEventQueue::MAX_ENTRIES)
            std::abort();
    }
    return 0;
}
