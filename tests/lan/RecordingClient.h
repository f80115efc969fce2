/*
 * Wraps a WsClient, forwarding calls and signals and reporting connections, sends and arrivals as
 * JSON lines. Outgoing text is sent first and then reported with whether it was sent; incoming
 * messages are reported and then emitted. The two directions meet in _sent_at, which send_text
 * fills and received empties to time each command's round trip. PING and PONG pass through
 * unreported.
 */
#pragma once
// A WsClient that also reports every envelope it sends and receives, before the controller
// sees it, so the harness can check event numbers, resends and command round trips.
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>

#include "JsonRead.h"
#include "ClientTransport.h"
#include "WsClient.h"

namespace jz::lan {

class RecordingClient final : public ClientTransport {
public:
    using Report = std::function<void(const json& line)>;

    RecordingClient(FrameClock& clock, Report report) : _inner(clock), _report(std::move(report)) {
        connect(&_inner, &ClientTransport::opened, this, [this] {
            _report({{"ev", "open"}});
            emit opened();
        });
        connect(&_inner, &ClientTransport::closed, this, [this](int code, const std::string& reason) {
            _report({{"ev", "close"}, {"code", code}, {"reason", reason}});
            emit closed(code, reason);
        });
        connect(&_inner, &ClientTransport::message, this, &RecordingClient::received);
    }

    bool connect_to(const std::string& target_url) override {
        _report({{"ev", "connect"}, {"url", target_url}});
        return _inner.connect_to(target_url);
    }
    bool is_open() const override { return _inner.is_open(); }
    bool send_text(const std::string& text) override {
        const bool sent = _inner.send_text(text);
        const json message = parse_json(text).value_or(json::object());
        const std::string type = read_string(message, "type");
        const std::string request = read_string(message, "requestId");
        if (type != "PING") {
            _report({{"ev", "tx"}, {"type", type}, {"rid", request}, {"sent", sent}});
            // Keeps the first time: a resend under the same id does not restart the clock, so
            // rttMs covers the wait from the first try, even one that was not sent.
            if (!_sent_at.count(request)) _sent_at[request] = seconds();
        }
        return sent;
    }
    void close_now() override { _inner.close_now(); }
    void drop() override { _inner.drop(); }

private:
    // A steady clock, so a change of the system time cannot disturb a round trip; only the
    // difference between two calls has a meaning.
    static double seconds() {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }

    void received(const json& message) {
        const std::string type = read_string(message, "type");
        if (type != "PONG") {
            json line{{"ev", "rx"}, {"type", type}, {"seq", message.value("sequence", json())},
                      {"rid", read_string(message, "requestId")}};
            if (type == "COMMAND_RESULT") {
                // The entry is erased once answered, so a repeated result for the same id has no
                // rttMs. Sent at 10.00 s and answered at 10.25 s gives 250.
                const auto sent = _sent_at.find(read_string(message, "requestId"));
                if (sent != _sent_at.end()) {
                    line["rttMs"] = (seconds() - sent->second) * 1000.0;
                    _sent_at.erase(sent);
                }
                line["ok"] = read_bool(read_record(message, "payload"), "ok");
            }
            if (type == "JOIN_ACCEPTED") line["resumed"] = read_bool(read_record(message, "payload"), "resumed");
            _report(line);
        }
        // this-> is needed because the parameter message hides the signal of that name.
        emit this->message(message);
    }

    WsClient _inner;
    Report _report;
    std::unordered_map<std::string, double> _sent_at;  // request id -> first send, until answered
};

}  // namespace jz::lan
