/*
 * Runs one client connection at a time and reports its life from the frame step: opened, then
 * messages, then closed. Signal handlers may replace or drop the connection, so tick compares
 * _generation after a signal before it touches the peer again.
 */
#include "WsClient.h"

#include <QUrl>
#include <QWebSocket>

namespace jz {

WsClient::WsClient(FrameClock& clock, QObject* parent) : ClientTransport(parent), FrameNode(clock) {}

WsClient::~WsClient() = default;

bool WsClient::connect_to(const std::string& target_url) {
    close_now();
    const QUrl url(QString::fromStdString(target_url), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("ws") || url.host().isEmpty()) return false;
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    _peer = std::make_unique<WsPeer>(socket, OUTBOUND_LIMIT);
    _started_ms = now_ms();
    socket->open(url);
    // An attempt that fails at once is reported by the return value alone, without a closed
    // signal.
    if (socket->state() == QAbstractSocket::UnconnectedState) {
        _peer.reset();
        return false;
    }
    return true;
}

bool WsClient::is_open() const { return _open && _peer && _peer->is_open(); }

bool WsClient::send_text(const std::string& text) { return _open && _peer && _peer->send_text(text); }

void WsClient::close_now() {
    ++_generation;
    _peer.reset();
    _open = false;
}

void WsClient::drop() {
    if (!_peer) return;
    close_now();
    emit closed(TIMEOUT_CODE, DROPPED_REASON);
}

void WsClient::tick(int64_t now) {
    if (!_peer) return;
    const uint64_t generation = _generation;
    if (_peer->has_opened() && !_open) {
        _open = true;
        emit opened();
        if (generation != _generation) return;
    }
    std::string text;
    // Waiting texts are delivered before the close is looked at, so the last messages of a closing
    // host are not lost.
    while (_peer->next_text(text)) {
        if (std::optional<json> envelope = JorviZetProtocol::parse(text)) {
            emit message(*envelope);
            if (generation != _generation) return;
        }
    }
    if (_peer->has_closed()) {
        const int code = _open ? _peer->close_code() : ABNORMAL_CODE;
        const std::string reason = _open ? _peer->close_reason() : "";
        // Code and reason are copied first because this destroys the peer; closing before the
        // signal lets a handler connect again.
        close_now();
        emit closed(code, reason);
    } else if (!_open && now - _started_ms > CONNECT_TIMEOUT_MS) {
        // Ends the unfinished attempt without a close handshake.
        _peer->socket()->abort();
        close_now();
        emit closed(TIMEOUT_CODE, TIMEOUT_REASON);
    }
}

}  // namespace jz
