#pragma once
// One WebSocket whose input waits here until its owner's frame step reads it, so the frame
// order holds whatever moment Qt delivers the socket's signals.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QPointer>
#include <QWebSocket>

#include "JorviZetProtocol.h"

namespace jz {

class WsPeer {
public:
    // Qt closes a connection (1009) on a message above its limit. The limit sits a little above
    // the longest text of MAX_PACKET code points, so longer envelopes reach `parse` and are
    // dropped there while the connection stays.
    static constexpr quint64 INBOUND_LIMIT = 4 * JorviZetProtocol::MAX_PACKET + 1024;

    // Takes `socket` (a child of the transport); at most `outbound_limit` bytes wait to be sent
    // beyond what the kernel has taken.
    WsPeer(QWebSocket* socket, int64_t outbound_limit);
    // Closes the socket (1000) unless it is already closing, pushes out what waits to be sent,
    // and lets Qt free it.
    ~WsPeer();
    WsPeer(const WsPeer&) = delete;
    WsPeer& operator=(const WsPeer&) = delete;

    // The handshake has completed at some point (it may have closed since).
    bool has_opened() const { return _opened; }
    bool has_closed() const;
    // Open and not closing: sends are accepted.
    bool is_open() const;
    // The next frame in arrival order: its size in bytes, and its text (left empty for a binary
    // frame, which is only counted).
    bool next_frame(std::string& text, int64_t& bytes, bool& binary);
    // The next text frame, binary ones skipped.
    bool next_text(std::string& text);
    bool send_text(const std::string& text);
    // Sends the close frame now; nothing more is sent after it.
    void close(int code, const std::string& reason);
    int close_code() const;
    std::string close_reason() const;
    QWebSocket* socket() const { return _socket; }

private:
    QPointer<QWebSocket> _socket;
    int64_t _outbound_limit;
    struct Frame {
        std::string text;
        int64_t bytes = 0;
        bool binary = false;
    };
    std::deque<Frame> _inbox;
    std::vector<QMetaObject::Connection> _links;
    bool _opened = false;
    bool _closed = false;
    bool _closing = false;
};

}  // namespace jz
