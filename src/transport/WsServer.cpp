/*
 * Runs WebSocket connections for the transport layer, driven once per frame by tick. A TCP socket
 * taken from _listener gets an id and waits in _pending while _handshaker, which never listens
 * itself, performs the upgrade; the finished peer then moves to _open under the same id. From
 * there its frames leave as signals until the peer reports that it has closed. _closes and
 * _closing_since hold timing for ids in _open, and a non-zero _shutdown_deadline means the server
 * is winding down and will delete itself.
 */
#include "WsServer.h"

#include <vector>

#include <QHostAddress>
#include <QWebSocket>

#include "FrameClock.h"

namespace jz {

WsServer::WsServer(FrameClock& clock, QObject* parent)
    : ServerTransport(parent), FrameNode(clock), _handshaker(QStringLiteral("JorviZet"), QWebSocketServer::NonSecureMode) {
    // The frame step owns the handshake time-out, measured on the frame clock.
    _handshaker.setHandshakeTimeout(-1);
    // Sockets queue here between two frames. The margin, 48 + 16 = 64, lets accept_waiting receive
    // a surplus and refuse it itself.
    _listener.setMaxPendingConnections(MAX_CONNECTIONS + 16);
    // The slot only stores the peer in its _pending entry; client_opened waits for advance_pending
    // in the next tick.
    connect(&_handshaker, &QWebSocketServer::newConnection, this, &WsServer::take_upgraded);
}

WsServer::~WsServer() = default;

int WsServer::listen(int start_port, int attempts) {
    for (int i = 0; i < attempts; ++i) {
        const int port = start_port + i;
        // The range check must precede the cast: 65536 would wrap to 0, which asks Qt for any free
        // port. Starting at 65534 with 5 attempts tries two ports and skips three.
        if (port < 1 || port > 65535) continue;
        if (_listener.listen(QHostAddress::Any, static_cast<quint16>(port))) {
            _port = port;
            return port;
        }
    }
    return -1;
}

// False for an unknown id, and also for one whose handshake is still under way.
bool WsServer::send_text(int conn_id, const std::string& text) {
    auto it = _open.find(conn_id);
    return it != _open.end() && it->second->send_text(text);
}

void WsServer::close_conn(int conn_id, int code, const std::string& reason, int delay_ms) {
    auto it = _open.find(conn_id);
    if (it == _open.end()) return;
    if (delay_ms <= 0) {
        // Drops an earlier schedule, which would otherwise close the same peer a second time when
        // due.
        _closes.erase(conn_id);
        close_now(conn_id, *it->second, code, reason, now_ms());
        return;
    }
    // A second delayed close replaces the due time, code and reason of the first.
    _closes[conn_id] = ScheduledClose{now_ms() + delay_ms, code, reason};
}

// Ends everything at once and emits no client_closed. Handlers may call it from within a signal,
// which is why the loops that emit look ids up again.
void WsServer::stop() {
    for (auto& [id, peer] : _open) peer->close(SHUTDOWN_CODE, SHUTDOWN_REASON);
    _open.clear();
    forget_pending();
    _closes.clear();
    _closing_since.clear();
    _shutdown_deadline = 0;
    _listener.close();
}

void WsServer::forget_pending() {
    for (auto& [id, pending] : _pending) {
        // Once a peer exists the TCP socket works beneath its QWebSocket, so only sockets without
        // a peer are cut directly.
        if (!pending.peer) cut(pending.tcp);
    }
    _pending.clear();
}

void WsServer::shutdown(int code, const std::string& reason) {
    _listener.close();
    forget_pending();
    const int64_t now = now_ms();
    for (auto& [id, peer] : _open) _closes[id] = ScheduledClose{now + CLOSE_DELAY_MS, code, reason};
    _shutdown_deadline = now + CLOSE_DELAY_MS + SHUTDOWN_GRACE_MS;
    // Without a parent, the server outlives its owner until tick calls deleteLater. It must
    // therefore have been created with new.
    setParent(nullptr);
}

void WsServer::tick(int64_t now) {
    // 1. Scheduled closes that are due.
    for (auto it = _closes.begin(); it != _closes.end();) {
        if (it->second.due_ms > now) {
            ++it;
            continue;
        }
        auto conn = _open.find(it->first);
        if (conn != _open.end()) close_now(it->first, *conn->second, it->second.code, it->second.reason, now);
        it = _closes.erase(it);
    }
    cut_unanswered_closes(now);
    // 2. The end of a shutdown: the server frees itself and does nothing else in this frame.
    if (_shutdown_deadline != 0 && (_open.empty() || now >= _shutdown_deadline)) {
        stop();
        // deleteLater acts only when control returns to the event loop, so ticking ends first.
        stop_ticking();
        deleteLater();
        return;
    }
    // After shutdown the listener is closed, but open connections are still read until they end or
    // the deadline passes.
    if (_listener.isListening()) accept_waiting(now);
    advance_pending(now);
    read_open();
}

void WsServer::close_now(int conn_id, WsPeer& peer, int code, const std::string& reason, int64_t now) {
    peer.close(code, reason);
    // emplace keeps the first time, so closing again does not extend the grace: closed at 1000 and
    // again at 1800, the peer is still cut from 2000 on.
    _closing_since.emplace(conn_id, now);
}

void WsServer::cut_unanswered_closes(int64_t now) {
    for (const auto& [id, since] : _closing_since) {
        auto conn = _open.find(id);
        if (conn == _open.end() || now - since < SHUTDOWN_GRACE_MS) continue;
        // Only aborts; read_open removes the entry once the peer reports that it has closed.
        if (QWebSocket* socket = conn->second->socket()) socket->abort();
    }
}

std::string WsServer::peer_address(int conn_id) const {
    auto it = _open.find(conn_id);
    if (it == _open.end() || !it->second->socket()) return {};
    return it->second->socket()->peerAddress().toString().toStdString();
}

void WsServer::cut(QTcpSocket* tcp) {
    // Callers pass a QPointer, which is null once Qt has deleted the socket.
    if (!tcp) return;
    tcp->abort();
    tcp->deleteLater();
}

void WsServer::accept_waiting(int64_t now) {
    while (_listener.hasPendingConnections()) {
        QTcpSocket* tcp = _listener.nextPendingConnection();
        if (!tcp) break;
        // Both maps share the limit: 40 open and 8 pending make 48, so the next socket is refused.
        if (_open.size() + _pending.size() >= static_cast<size_t>(MAX_CONNECTIONS) ||
            handshakes_from(tcp->peerAddress()) >= MAX_HANDSHAKES_PER_ADDRESS) {
            cut(tcp);
            continue;
        }
        // Room messages are small and wait for nothing: no holding them back for earlier ACKs.
        tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const int id = _next_id++;
        // The entry must exist before the handshake starts, because take_upgraded searches
        // _pending for it.
        _pending[id] = Pending{tcp, nullptr, now};
        _handshaker.handleConnection(tcp);
    }
}

int WsServer::handshakes_from(const QHostAddress& address) const {
    int count = 0;
    for (const auto& [id, pending] : _pending) {
        if (pending.tcp && pending.tcp->peerAddress() == address) ++count;
    }
    return count;
}

// Qt hands over a new QWebSocket without naming its TCP socket, so the two are paired by remote
// address and port. An upgrade whose entry has already been dropped finds no match and is aborted.
void WsServer::take_upgraded() {
    while (QWebSocket* socket = _handshaker.nextPendingConnection()) {
        socket->setParent(this);
        Pending* match = nullptr;
        for (auto& [id, pending] : _pending) {
            if (!pending.peer && pending.tcp && pending.tcp->peerPort() == socket->peerPort() &&
                pending.tcp->peerAddress() == socket->peerAddress()) {
                match = &pending;
                break;
            }
        }
        if (!match) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        match->peer = std::make_unique<WsPeer>(socket, OUTBOUND_LIMIT);
    }
}

void WsServer::advance_pending(int64_t now) {
    std::vector<int> opened;
    for (auto it = _pending.begin(); it != _pending.end();) {
        Pending& pending = it->second;
        const bool closed = pending.peer ? pending.peer->has_closed()
                                         : (!pending.tcp || pending.tcp->state() == QAbstractSocket::UnconnectedState);
        // The time-out is tested before the upgrade: accepted at 1000, an entry is dropped from
        // 6000 on even if its peer has just arrived.
        if (closed || now - pending.accepted_ms >= HANDSHAKE_TIMEOUT_MS) {
            if (!pending.peer) cut(pending.tcp);
            it = _pending.erase(it);
        } else if (pending.peer) {
            _open[it->first] = std::move(pending.peer);
            opened.push_back(it->first);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    // Signals wait until the loop over _pending is done, since a handler may call stop and clear
    // the map. The lookup skips ids that an earlier handler closed that way.
    for (int id : opened) {
        if (_open.count(id)) emit client_opened(id);
    }
}

void WsServer::read_open() {
    std::vector<int> ids;
    ids.reserve(_open.size());
    for (const auto& entry : _open) ids.push_back(entry.first);
    for (int id : ids) {
        // A handler may close or forget connections (even all of them): look the peer up anew.
        std::string text;
        int64_t bytes = 0;
        bool binary = false;
        while (true) {
            auto it = _open.find(id);
            if (it == _open.end() || !it->second->next_frame(text, bytes, binary)) break;
            emit client_frame(id, bytes);
            // A binary frame is reported by size only. If the handler removed the connection, the
            // lookup at the top ends the loop.
            if (binary || !_open.count(id)) continue;
            if (std::optional<json> message = JorviZetProtocol::parse(text)) emit client_message(id, *message);
        }
        auto it = _open.find(id);
        // Checked after the frames are drained, so messages that arrived before the close are
        // still delivered.
        if (it == _open.end() || !it->second->has_closed()) continue;
        _open.erase(it);
        _closes.erase(id);
        _closing_since.erase(id);
        if (_shutdown_deadline == 0) emit client_closed(id);
    }
}

}  // namespace jz
