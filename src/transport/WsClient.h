#pragma once
// A member's one WebSocket connection to its host, advanced in the frame step.
#include <cstdint>
#include <memory>
#include <string>

#include "FrameNode.h"
#include "ClientTransport.h"
#include "WsPeer.h"

namespace jz {

class WsClient final : public ClientTransport, public FrameNode {
    Q_OBJECT
public:
    static constexpr int CONNECT_TIMEOUT_MS = 5000;
    static constexpr int64_t OUTBOUND_LIMIT = JorviZetProtocol::MAX_PACKET;

    explicit WsClient(FrameClock& clock, QObject* parent = nullptr);
    ~WsClient() override;

    bool connect_to(const std::string& target_url) override;
    bool is_open() const override;
    bool send_text(const std::string& text) override;
    void close_now() override;
    void drop() override;

    void tick(int64_t now_ms) override;

private:
    std::unique_ptr<WsPeer> _peer;
    // Raised whenever the connection is replaced or forgotten, so the read loop can tell
    // that a handler did so.
    uint64_t _generation = 0;
    bool _open = false;
    int64_t _started_ms = 0;
};

}  // namespace jz
