#pragma once
// The numbered events of a hosted room, the newest of them kept as the text every member was
// sent, so that a member who comes back can be sent what it missed instead of a whole snapshot.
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
    // Entries {"sequence", "type", "payload"}, oldest first (read back from the kept texts).
    std::deque<json> entries() const;

    // Numbers and keeps an event; its envelope.
    json add(const std::string& room_id, const std::string& kind, json payload);
    // The text of the newest event's envelope, as members are sent it.
    const std::string& newest_text() const;
    // The texts of the events after `last`, when the log still reaches back to them and they fit
    // in `budget_bytes`; else nothing.
    std::optional<std::vector<std::string>> replay(int64_t last, size_t budget_bytes) const;

private:
    struct Entry {
        int64_t sequence = 0;
        std::string text;
    };

    size_t _keep;
    int64_t _sequence = 0;
    std::deque<Entry> _entries;
};

}  // namespace jz
