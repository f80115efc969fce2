/*
 * Tracks each connection's traffic, join state and pending close in a window, and asks the
 * transport to close those that break a limit. A frame is first counted, which decides whether it
 * may be handled, and then claimed once through serve. The transport may be null, in which case
 * the bookkeeping goes on without sending or closing. Once a close is marked in a window, the
 * automatic checks here do not request another.
 */
#include "HostConnections.h"

#include <utility>

namespace jz {

using P = JorviZetProtocol;

HostConnections::HostConnections(ServerTransport* transport, std::function<bool(int)> joined)
    : _ws(transport), _joined(std::move(joined)) {}

HostConnections::Window& HostConnections::window_of(int conn, int64_t now) {
    auto it = _windows.find(conn);
    if (it == _windows.end()) it = _windows.emplace(conn, Window{now, now, 0, 0, now}).first;
    return it->second;
}

void HostConnections::open(int conn, int64_t now) {
    std::string address = _ws ? _ws->peer_address(conn) : std::string();
    // Counted before the new window is stored, so the newcomer does not count itself. An unknown
    // address skips the limit.
    const bool over = !address.empty() && unjoined_from(address) >= MAX_UNJOINED_PER_ADDRESS;
    Window& window = _windows[conn] = Window{now, now, 0, 0, now};
    window.address = std::move(address);
    if (over) close_once(conn, P::CLOSE_BUSY, "busy", 0, true, now);
}

int HostConnections::unjoined_from(const std::string& address) const {
    int count = 0;
    for (const auto& [conn, window] : _windows) {
        if (window.address == address && !window.closing && !_joined(conn)) ++count;
    }
    return count;
}

// Every frame counts, parsed or not. The close comes at the first frame past the limit and is
// requested once, so a flood cannot keep pushing it back.
void HostConnections::count_frame(int conn, int64_t bytes, int64_t now) {
    Window& window = window_of(conn, now);
    window.serve = false;
    if (window.muted) return;
    // The window is fixed, not sliding: the first frame after it has run out starts a new one with
    // empty counters.
    if (now - window.start_ms >= RATE_WINDOW_MS) {
        window.start_ms = now;
        window.count = 0;
        window.bytes = 0;
    }
    ++window.count;
    window.bytes += bytes;
    window.last_ms = now;
    if (window.count > MAX_MSGS_PER_SEC * FLOOD_FACTOR || window.bytes > MAX_BYTES_PER_WINDOW) {
        close_once(conn, P::CLOSE_FLOOD, "rate", ServerTransport::CLOSE_DELAY_MS, true, now);
        return;
    }
    // Between the message limit and the flood limit, frames are dropped but the connection stays
    // open.
    window.serve = window.count <= MAX_MSGS_PER_SEC;
}

bool HostConnections::serve(int conn) {
    auto it = _windows.find(conn);
    if (it == _windows.end() || !it->second.serve) return false;
    // The permission is used up here, so one counted frame can be served once.
    it->second.serve = false;
    return true;
}

void HostConnections::close_once(int conn, int code, const std::string& reason, int delay_ms, bool mute, int64_t now) {
    Window& window = window_of(conn, now);
    // Muting applies even when a close is already pending, so a flood is silenced while the
    // connection waits to go.
    if (mute) {
        window.muted = true;
        window.serve = false;
    }
    if (window.closing) return;
    // Set before the transport is called, so a nested call for the same connection stops at the
    // test above.
    window.closing = true;
    if (_ws) _ws->close_conn(conn, code, reason, delay_ms);
}

bool HostConnections::send_text(int conn, const std::string& text) {
    if (!_ws) return false;
    if (_ws->send_text(conn, text)) return true;
    if (auto it = _windows.find(conn); it != _windows.end()) {
        // No clock is passed in, so the time of the last counted frame stands in; the window
        // exists and is not created anew.
        close_once(conn, P::CLOSE_BACKLOG, "backlog", 0, false, it->second.last_ms);
    }
    return false;
}

// A requested close is final: the idle and join timeouts must not replace its code.
void HostConnections::close(int conn, int code, const std::string& reason) {
    if (auto it = _windows.find(conn); it != _windows.end()) it->second.closing = true;
    if (_ws) _ws->close_conn(conn, code, reason);
}

void HostConnections::expire(int64_t now) {
    for (auto it = _windows.begin(); it != _windows.end();) {
        const bool idle = now - it->second.last_ms > IDLE_TIMEOUT_MS;
        const bool never_joined = now - it->second.opened_ms > JOIN_TIMEOUT_MS && !_joined(it->first);
        // Windows already closing are stepped over and stay in the map. For the rest, either
        // timeout is enough.
        if (it->second.closing || (!idle && !never_joined)) {
            ++it;
            continue;
        }
        if (_ws) _ws->close_conn(it->first, P::CLOSE_IDLE, "idle");
        // Erasing invalidates the iterator, so the loop continues from the one returned.
        it = _windows.erase(it);
    }
}

}  // namespace jz
