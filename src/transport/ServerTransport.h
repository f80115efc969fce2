#pragma once
// What the room host needs of its listening side: numbered connections that deliver parsed
// envelopes, take text and close with a code. `WsServer` is the real one; tests use their own.
#include <string>

#include <QObject>
#include <nlohmann/json.hpp>

#include "JsonRead.h"

namespace jz {

class ServerTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int CLOSE_DELAY_MS = 250;
    static constexpr int SHUTDOWN_CODE = 1001;
    static constexpr const char* SHUTDOWN_REASON = "host closed";

    using QObject::QObject;

    // First port of start_port .. start_port + attempts - 1 that listens, else -1.
    virtual int listen(int start_port, int attempts) = 0;
    // The listening port, 0 before `listen`.
    virtual int port() const = 0;
    // False unless `conn_id` is open; else whether the text frame was queued.
    virtual bool send_text(int conn_id, const std::string& text) = 0;
    bool send(int conn_id, const json& message) { return send_text(conn_id, dump(message)); }
    // The remote address of an open connection, "" when unknown.
    virtual std::string peer_address(int conn_id) const {
        (void)conn_id;
        return {};
    }
    // A delay of 0 or less closes now; otherwise the close is (re)scheduled for now + delay.
    virtual void close_conn(int conn_id, int code = 1000, const std::string& reason = "",
                            int delay_ms = CLOSE_DELAY_MS) = 0;
    // Closes everything at once with 1001 "host closed"; no signal follows.
    virtual void stop() = 0;
    // Stops listening and closes every connection after the close delay. From this call on the
    // transport belongs to itself (it leaves its parent) and frees itself when its closes are
    // done: the caller forgets it.
    virtual void shutdown(int code = SHUTDOWN_CODE, const std::string& reason = SHUTDOWN_REASON) = 0;

signals:
    void client_opened(int conn_id);
    // Every frame that arrived, text or binary, valid or not, before its `client_message`: the
    // host's rate limit counts frames and bytes, not only envelopes that parse.
    void client_frame(int conn_id, qint64 bytes);
    void client_message(int conn_id, const jz::json& message);
    void client_closed(int conn_id);
};

}  // namespace jz
