#pragma once
// The host's guard over its members' connections: every frame and byte counted against the
// rate limit, a flood closed once, a connection whose send is refused closed so it can resume,
// connections that stay silent or never join cut, and a cap on the connections of one remote
// address that have not joined, so one device cannot starve newcomers.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <QPointer>

#include "JorviZetProtocol.h"
#include "ServerTransport.h"

namespace jz {

class HostConnections {
public:
    static constexpr int64_t IDLE_TIMEOUT_MS = 15000;
    // A connection must join within this long after its handshake, pings or not, so that
    // connections that never join cannot hold the transport's slots.
    static constexpr int64_t JOIN_TIMEOUT_MS = 15000;
    static constexpr int MAX_MSGS_PER_SEC = 30;
    static constexpr int FLOOD_FACTOR = 3;
    static constexpr int64_t RATE_WINDOW_MS = 1000;
    // Bytes a connection may send in one rate window, every frame counted: four largest
    // envelopes, well above a profile with the largest picture plus chats.
    static constexpr int64_t MAX_BYTES_PER_WINDOW = 4 * JorviZetProtocol::MAX_PACKET;
    // Connections of one remote address that finished their handshake but have not joined.
    static constexpr int MAX_UNJOINED_PER_ADDRESS = 8;

    // `joined` tells whether a connection is bound to a member.
    HostConnections(ServerTransport* transport, std::function<bool(int)> joined);

    ServerTransport* transport() const { return _ws; }

    // A connection finished its handshake. Beyond the cap of its address it is closed at once.
    void open(int conn, int64_t now);
    // Counts one frame; the message it carries may be served only when `serve` says so.
    void count_frame(int conn, int64_t bytes, int64_t now);
    // Whether the message of the frame just counted is served (asked once per message).
    bool serve(int conn);
    void forget(int conn) { _windows.erase(conn); }

    // False when the transport refused it; then the connection is closed 4005 so that its member
    // resumes with a replay or a snapshot instead of missing events. What it sent before is still
    // served: a LEAVE just before its own close still removes the member.
    bool send_text(int conn, const std::string& text);
    // Closes after the transport's delay; the timeouts leave it be.
    void close(int conn, int code, const std::string& reason);
    // Silent connections and those that never joined are closed 4004.
    void expire(int64_t now);

private:
    struct Window {
        int64_t opened_ms = 0;  // handshake
        int64_t start_ms = 0;
        int count = 0;
        int64_t bytes = 0;
        int64_t last_ms = 0;
        std::string address;
        bool serve = false;    // the frame just counted is within the limit
        bool closing = false;  // a close was requested, once
        bool muted = false;    // a flood: nothing more is served or counted
    };

    Window& window_of(int conn, int64_t now);
    // Requests the close once, so a flood cannot push it back; `mute` also stops serving what
    // the peer has sent meanwhile.
    void close_once(int conn, int code, const std::string& reason, int delay_ms, bool mute, int64_t now);
    int unjoined_from(const std::string& address) const;

    QPointer<ServerTransport> _ws;
    std::function<bool(int)> _joined;
    std::map<int, Window> _windows;
};

}  // namespace jz
