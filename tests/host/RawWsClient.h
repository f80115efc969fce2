#pragma once
// A WebSocket client written by hand over a plain TCP socket, so tests can send what no
// well-behaved client would: stalled handshakes, frames of any size, invalid UTF-8, floods.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QHostAddress>
#include <QTcpSocket>
#include <nlohmann/json.hpp>

#include "JsonRead.h"

namespace jz::test {

class RawWsClient {
public:
    static constexpr int TEXT = 0x1;
    static constexpr int BINARY = 0x2;
    static constexpr int CLOSE = 0x8;

    // Connects from `from` (any 127.x.y.z address works on loopback); `handshake` false leaves
    // the connection stalled before its upgrade request.
    RawWsClient(int port, const QHostAddress& from = QHostAddress::LocalHost, bool handshake = true) {
        _socket.bind(from, 0);
        // A small window, so that a paused reader backs up into the host quickly.
        _socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 16384);
        _socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        if (handshake) {
            _socket.write(QByteArray("GET / HTTP/1.1\r\nHost: 127.0.0.1:") + QByteArray::number(port) +
                          "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
        }
    }

    // Stops taking bytes from the socket, as a member whose device froze: the host's sends
    // pile up behind it.
    void pause() {
        _paused = true;
        _socket.setReadBufferSize(1);
    }
    void resume() {
        _paused = false;
        _socket.setReadBufferSize(0);
    }

    void send_frame(int opcode, const QByteArray& payload) {
        QByteArray frame;
        frame.append(char(0x80 | opcode));
        const quint64 n = static_cast<quint64>(payload.size());
        if (n < 126) {
            frame.append(char(0x80 | n));
        } else if (n <= 0xffff) {
            frame.append(char(0x80 | 126));
            frame.append(char(n >> 8)).append(char(n & 0xff));
        } else {
            frame.append(char(0x80 | 127));
            for (int shift = 56; shift >= 0; shift -= 8) frame.append(char((n >> shift) & 0xff));
        }
        const char mask[4] = {0x1b, 0x2c, 0x3d, 0x4e};
        frame.append(mask, 4);
        QByteArray masked = payload;
        for (qsizetype i = 0; i < masked.size(); ++i) masked[i] = char(masked[i] ^ mask[i % 4]);
        frame.append(masked);
        _socket.write(frame);
    }
    void send_text(const std::string& text) { send_frame(TEXT, QByteArray::fromStdString(text)); }
    void send(const json& message) { send_text(dump(message)); }

    // Takes what has arrived: the upgrade answer, then frames.
    void poll() {
        if (_paused || !_socket.isOpen()) return;
        _in.append(_socket.readAll());
        if (!_upgraded) {
            const qsizetype end = _in.indexOf("\r\n\r\n");
            if (end < 0) return;
            _upgraded = _in.startsWith("HTTP/1.1 101");
            _in.remove(0, end + 4);
        }
        while (take_frame()) {
        }
    }

    // From now on keeps each text as it came instead of parsing it: enough for a member that
    // only counts, and far cheaper when thousands arrive.
    void keep_texts() { _raw = true; }
    const std::vector<std::string>& texts() const { return _texts; }

    bool upgraded() const { return _upgraded; }
    bool disconnected() const { return _socket.state() == QAbstractSocket::UnconnectedState; }
    // The close code the host sent, -1 before any.
    int close_code() const { return _close_code; }
    const std::string& close_reason() const { return _close_reason; }
    const std::vector<json>& messages() const { return _messages; }
    std::vector<json> of_type(const std::string& type) const {
        std::vector<json> out;
        for (const json& m : _messages) {
            if (read_string(m, "type") == type) out.push_back(m);
        }
        return out;
    }
    QTcpSocket& socket() { return _socket; }

private:
    bool take_frame() {
        if (_in.size() < 2) return false;
        const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(_in[i]); };
        const bool fin = byte(0) & 0x80;
        const int opcode = byte(0) & 0x0f;
        quint64 n = byte(1) & 0x7f;
        qsizetype head = 2;
        if (n == 126) {
            if (_in.size() < 4) return false;
            n = (quint64(byte(2)) << 8) | byte(3);
            head = 4;
        } else if (n == 127) {
            if (_in.size() < 10) return false;
            n = 0;
            for (int i = 0; i < 8; ++i) n = (n << 8) | byte(2 + i);
            head = 10;
        }
        if (quint64(_in.size() - head) < n) return false;
        const QByteArray payload = _in.mid(head, qsizetype(n));
        _in.remove(0, head + qsizetype(n));
        if (opcode == CLOSE) {
            _close_code = payload.size() >= 2 ? (static_cast<unsigned char>(payload[0]) << 8) |
                                                    static_cast<unsigned char>(payload[1])
                                              : 1005;
            _close_reason = payload.mid(2).toStdString();
            // Answer the close as a well-behaved peer would, and hang up.
            if (!_paused) send_frame(CLOSE, payload.left(2));
            _socket.disconnectFromHost();
            return true;
        }
        if (opcode == TEXT || opcode == 0x0) _partial.append(payload);
        if (fin && (opcode == TEXT || opcode == 0x0)) {
            if (_raw) {
                _texts.push_back(_partial.toStdString());
            } else if (std::optional<json> parsed = parse_json(_partial.toStdString())) {
                _messages.push_back(*parsed);
            }
            _partial.clear();
        }
        return true;
    }

    QTcpSocket _socket;
    QByteArray _in;
    QByteArray _partial;
    bool _upgraded = false;
    bool _paused = false;
    bool _raw = false;
    int _close_code = -1;
    std::string _close_reason;
    std::vector<json> _messages;
    std::vector<std::string> _texts;
};

}  // namespace jz::test
