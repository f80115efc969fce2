#include "RoomEventLog.h"

#include "JorviZetProtocol.h"
#include "JsonRead.h"

namespace jz {

using P = JorviZetProtocol;

// The payload is copied once, into the log; the envelope takes it over.
json RoomEventLog::add(const std::string& room_id, const std::string& kind, json payload) {
    ++_sequence;
    _entries.push_back({{"sequence", _sequence}, {"type", kind}, {"payload", payload}});
    while (_entries.size() > _keep) _entries.pop_front();
    json envelope = P::make_message(room_id, kind, "evt-" + std::to_string(_sequence), _sequence, json());
    envelope["payload"] = std::move(payload);
    return envelope;
}

std::optional<std::vector<std::string>> RoomEventLog::replay(const std::string& room_id, int64_t last,
                                                             size_t budget_bytes) const {
    if (last > _sequence || _entries.empty() || _entries.front()["sequence"].get<int64_t>() > last + 1) {
        return std::nullopt;
    }
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const json& entry : _entries) {
        const int64_t number = entry["sequence"].get<int64_t>();
        if (number <= last) continue;
        texts.push_back(dump(P::make_message(room_id, entry["type"].get<std::string>(), "evt-" + std::to_string(number),
                                             number, entry["payload"])));
        bytes += texts.back().size();
        if (bytes > budget_bytes) return std::nullopt;
    }
    return texts;
}

}  // namespace jz
