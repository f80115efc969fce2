#pragma once
// The members' WebSocket connections on the hosting device. Everything happens in the frame
// step: accepting, handshakes, reading, scheduled closes and the end of a shutdown.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocketServer>

#include "FrameNode.h"
#include "ServerTransport.h"
#include "WsPeer.h"

namespace jz {

class WsServer final : public ServerTransport, public FrameNode {
    Q_OBJECT
public:
    static constexpr int MAX_CONNECTIONS = 48;
    static constexpr int HANDSHAKE_TIMEOUT_MS = 5000;
    // Handshakes under way from one remote address: one device cannot hold every slot with
    // stalled handshakes. Open connections are not counted.
    static constexpr int MAX_HANDSHAKES_PER_ADDRESS = 8;
    static constexpr int SHUTDOWN_GRACE_MS = 1000;
    static constexpr int64_t OUTBOUND_LIMIT = 4 * JorviZetProtocol::MAX_PACKET;

    explicit WsServer(FrameClock& clock, QObject* parent = nullptr);
    ~WsServer() override;

    int listen(int start_port, int attempts) override;
    int port() const override { return _port; }
    bool send_text(int conn_id, const std::string& text) override;
    std::string peer_address(int conn_id) const override;
    void close_conn(int conn_id, int code = 1000, const std::string& reason = "",
                    int delay_ms = CLOSE_DELAY_MS) override;
    void stop() override;
    void shutdown(int code = SHUTDOWN_CODE, const std::string& reason = SHUTDOWN_REASON) override;

    // Open connections and handshakes under way.
    int connection_count() const { return static_cast<int>(_open.size() + _pending.size()); }

    void tick(int64_t now_ms) override;

private:
    struct Pending {
        QPointer<QTcpSocket> tcp;
        std::unique_ptr<WsPeer> peer;  // set once Qt has completed the handshake
        int64_t accepted_ms = 0;
    };
    struct ScheduledClose {
        int64_t due_ms = 0;
        int code = 1000;
        std::string reason;
    };

    void accept_waiting(int64_t now);
    void advance_pending(int64_t now);
    void read_open();
    void take_upgraded();
    void forget_pending();
    void close_now(int conn_id, WsPeer& peer, int code, const std::string& reason, int64_t now);
    void cut_unanswered_closes(int64_t now);
    int handshakes_from(const QHostAddress& address) const;
    static void cut(QTcpSocket* tcp);

    QTcpServer _listener;
    QWebSocketServer _handshaker;
    int _port = 0;
    int _next_id = 1;
    std::map<int, Pending> _pending;
    std::map<int, std::unique_ptr<WsPeer>> _open;
    std::map<int, ScheduledClose> _closes;
    // Connections whose close frame has gone out: a peer that never answers it is cut after
    // SHUTDOWN_GRACE_MS, so it cannot hold its slot.
    std::map<int, int64_t> _closing_since;
    int64_t _shutdown_deadline = 0;
};

}  // namespace jz
