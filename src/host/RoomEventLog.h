#pragma once
// The numbered events of a hosted room, the newest of them kept so that a member who comes back
// can be sent what it missed instead of a whole snapshot.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class RoomEventLog {
public:
    explicit RoomEventLog(size_t keep) : _keep(keep) {}

    // The number of the newest event; 0 before the first.
    int64_t sequence() const { return _sequence; }
    // Entries {"sequence", "type", "payload"}, oldest first.
    const std::deque<json>& entries() const { return _entries; }

    // Numbers and keeps an event; its envelope.
    json add(const std::string& room_id, const std::string& kind, json payload);
    // The envelopes (as text) of the events after `last`, when the log still reaches back to
    // them and they fit in `budget_bytes`; else nothing.
    std::optional<std::vector<std::string>> replay(const std::string& room_id, int64_t last,
                                                   size_t budget_bytes) const;

private:
    size_t _keep;
    int64_t _sequence = 0;
    std::deque<json> _entries;
};

}  // namespace jz
