#pragma once
// The log lines and feedback events of one island match: the newest 16 lines, each kept as its
// `LocalisedMessage` and as that message rendered in the source language, and the newest 64
// events with their creation times.
#include <cstdint>
#include <deque>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandFeed {
public:
    static constexpr size_t MAX_LOGS = 16;
    static constexpr size_t MAX_EVENTS = 64;

    void clear();
    // Puts the message in front of the lines.
    void log(json message);
    // Appends `record` (base fields and the type's fields) with the next serial as "id"; returns that id.
    int64_t event(json record, int64_t now_ms);

    // Newest first.
    const std::deque<json>& messages() const { return _messages; }
    const std::deque<std::string>& lines() const { return _lines; }
    // Oldest first; each carries "createdMs" in place of its age.
    const std::deque<json>& events() const { return _events; }
    int64_t sequence() const { return _serial; }

private:
    std::deque<json> _messages;
    std::deque<std::string> _lines;
    std::deque<json> _events;
    int64_t _serial = 0;
};

}  // namespace jz
