/*
 * Collects a socket's frames and state changes in its signal handlers and hands them out when the
 * owner asks. Frames queue in arrival order and remain readable after the socket has closed.
 * Sending goes straight to the socket, within the outbound limit.
 */
#include "WsPeer.h"

namespace jz {

WsPeer::WsPeer(QWebSocket* socket, int64_t outbound_limit) : _socket(socket), _outbound_limit(outbound_limit) {
    socket->setMaxAllowedIncomingMessageSize(INBOUND_LIMIT);
    socket->setMaxAllowedIncomingFrameSize(INBOUND_LIMIT);
    // A socket handed over already connected will not emit connected again, so its state is read
    // here.
    _opened = socket->state() == QAbstractSocket::ConnectedState;
    _links.push_back(QObject::connect(socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
        std::string utf8 = text.toStdString();
        const auto bytes = static_cast<int64_t>(utf8.size());
        _inbox.push_back({std::move(utf8), bytes, false});
    }));
    // Binary frames carry nothing for us; they are only counted.
    _links.push_back(QObject::connect(socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& data) {
        _inbox.push_back({std::string(), static_cast<int64_t>(data.size()), true});
    }));
    _links.push_back(QObject::connect(socket, &QWebSocket::connected, [this] { _opened = true; }));
    _links.push_back(QObject::connect(socket, &QWebSocket::disconnected, [this] { _closed = true; }));
}

WsPeer::~WsPeer() {
    // The handlers hold this pointer and the socket outlives the object until Qt frees it, so they
    // must be cut off first.
    for (const QMetaObject::Connection& link : _links) QObject::disconnect(link);
    // The QPointer is null when the socket was already deleted, for instance with its parent.
    if (!_socket) return;
    if (!_closing && _socket->state() == QAbstractSocket::ConnectedState) _socket->close();
    _socket->flush();
    _socket->deleteLater();
}

bool WsPeer::has_closed() const {
    // A socket that was never opened is unconnected too and counts as closed, so start it before
    // asking.
    return _closed || !_socket || _socket->state() == QAbstractSocket::UnconnectedState;
}

bool WsPeer::is_open() const {
    return _socket && !_closing && !_closed && _socket->state() == QAbstractSocket::ConnectedState;
}

bool WsPeer::next_frame(std::string& text, int64_t& bytes, bool& binary) {
    if (_inbox.empty()) return false;
    Frame& frame = _inbox.front();
    text = std::move(frame.text);
    bytes = frame.bytes;
    binary = frame.binary;
    _inbox.pop_front();
    return true;
}

bool WsPeer::next_text(std::string& text) {
    int64_t bytes = 0;
    bool binary = false;
    while (next_frame(text, bytes, binary)) {
        if (!binary) return true;
    }
    return false;
}

bool WsPeer::send_text(const std::string& text) {
    if (!is_open()) return false;
    const int64_t size = static_cast<int64_t>(text.size());
    // Qt writes only from the event loop, so a burst within one frame can fill the buffer while
    // the reader keeps up: hand the kernel what it takes before calling the reader slow.
    if (_socket->bytesToWrite() + size > _outbound_limit) _socket->flush();
    // With a limit of 1000 and 900 bytes still waiting after the flush, a text of 200 is refused
    // and nothing of it is queued.
    if (_socket->bytesToWrite() + size > _outbound_limit) return false;
    return _socket->sendTextMessage(QString::fromStdString(text)) == static_cast<qint64>(text.size());
}

void WsPeer::close(int code, const std::string& reason) {
    if (!_socket || _closing) return;
    // Set first, so sends are refused from here on and a second call cannot replace the first code
    // and reason.
    _closing = true;
    _socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), QString::fromStdString(reason));
}

int WsPeer::close_code() const { return _socket ? static_cast<int>(_socket->closeCode()) : -1; }

std::string WsPeer::close_reason() const { return _socket ? _socket->closeReason().toStdString() : ""; }

}  // namespace jz
