#pragma once
// What the app controller needs of its one connection to a host. `WsClient` is the real one.
#include <string>

#include <QObject>
#include <nlohmann/json.hpp>

#include "JsonRead.h"

namespace jz {

class ClientTransport : public QObject {
    Q_OBJECT
public:
    static constexpr int TIMEOUT_CODE = -1;
    // A connection that ended before it ever opened carried no close frame.
    static constexpr int ABNORMAL_CODE = 1006;
    static constexpr const char* TIMEOUT_REASON = "timeout";
    static constexpr const char* DROPPED_REASON = "dropped";

    using QObject::QObject;

    // Silently closes any current connection, then starts connecting to "ws://host:port".
    // False when the attempt cannot start (then there is no connection).
    virtual bool connect_to(const std::string& target_url) = 0;
    virtual bool is_open() const = 0;
    // False unless open; else whether the text frame was queued.
    virtual bool send_text(const std::string& text) = 0;
    bool send(const json& message) { return send_text(dump(message)); }
    // Closes and forgets the connection without any signal.
    virtual void close_now() = 0;
    // Closes and forgets the connection and reports closed(-1, "dropped"); nothing without one.
    virtual void drop() = 0;

signals:
    void opened();
    void message(const jz::json& message);
    // -1 "timeout" when it never opened in time, -1 "dropped" after `drop`, 1006 "" when it failed
    // before opening, else the peer's close code and reason.
    void closed(int code, const std::string& reason);
};

}  // namespace jz
