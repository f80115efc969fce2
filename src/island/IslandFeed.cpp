/*
 * Keeps bounded lists of log messages and events, dropping the oldest entry when a list is over
 * its limit.
 */
#include "island/IslandFeed.h"

#include "core/I18n.h"

namespace jz {

void IslandFeed::clear() { *this = IslandFeed(); }

void IslandFeed::log(json message) {
    // Rendered before the message is moved away. Both lists grow and shrink together, so equal
    // positions match.
    _lines.push_front(I18n::render(message, 0, false));
    _messages.push_front(std::move(message));
    if (_messages.size() > MAX_LOGS) {
        _messages.pop_back();
        _lines.pop_back();
    }
}

int64_t IslandFeed::event(json record, int64_t now_ms) {
    // Ids start at 1 and are not reused when old events drop out.
    record["id"] = ++_serial;
    record["createdMs"] = now_ms;
    _events.push_back(std::move(record));
    if (_events.size() > MAX_EVENTS) _events.pop_front();
    return _serial;
}

}  // namespace jz
