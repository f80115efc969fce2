/*
 * Each event gets the next number, is wrapped in an envelope and stored as finished text, and the
 * oldest texts are dropped once more than `_keep` are held. Numbering goes on after a drop, so the
 * kept entries are one unbroken run that ends at `_sequence`. Replay depends on that run to tell
 * whether a returning member can be caught up.
 */
#include "RoomEventLog.h"

#include "JorviZetProtocol.h"
#include "JsonRead.h"

namespace jz {

using P = JorviZetProtocol;

// The envelope is written out once: the same text goes to every member and into the log.
json RoomEventLog::add(const std::string& room_id, const std::string& kind, json payload) {
    ++_sequence;
    json envelope = P::make_message(room_id, kind, "evt-" + std::to_string(_sequence), _sequence, json());
    envelope["payload"] = std::move(payload);
    // Stored after the payload is in place, so the kept text is the complete envelope.
    _entries.push_back({_sequence, dump(envelope)});
    while (_entries.size() > _keep) _entries.pop_front();
    return envelope;
}

const std::string& RoomEventLog::newest_text() const {
    // Static, because the function returns a reference and needs something lasting to refer to
    // when no event is kept.
    static const std::string none;
    return _entries.empty() ? none : _entries.back().text;
}

std::deque<json> RoomEventLog::entries() const {
    std::deque<json> out;
    for (const Entry& entry : _entries) {
        const json envelope = parse_json(entry.text).value_or(json::object());
        out.push_back({{"sequence", entry.sequence}, {"type", read_string(envelope, "type")},
                       {"payload", read_record(envelope, "payload")}});
    }
    return out;
}

std::optional<std::vector<std::string>> RoomEventLog::replay(int64_t last, size_t budget_bytes) const {
    // With events 8 to 10 kept, `last` 7 can be served but 6 cannot, since event 7 is gone. A
    // `last` above the newest number is refused too, while one equal to it yields an empty list.
    if (last > _sequence || _entries.empty() || _entries.front().sequence > last + 1) return std::nullopt;
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const Entry& entry : _entries) {
        if (entry.sequence <= last) continue;
        texts.push_back(entry.text);
        bytes += entry.text.size();
        // One text over the budget refuses the whole replay, so a caller does not get a list with
        // its end cut off.
        if (bytes > budget_bytes) return std::nullopt;
    }
    return texts;
}

}  // namespace jz
