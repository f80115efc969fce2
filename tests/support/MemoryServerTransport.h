#pragma once
// A server transport without sockets: tests open connections, deliver envelopes and read what
// the host sent. The log outlives the transport, which a shutdown hands over to itself.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "JsonRead.h"
#include "ServerTransport.h"

namespace jz::test {

struct TransportLog {
    struct Close {
        int conn = 0;
        int code = 0;
        std::string reason;
        int delay_ms = 0;
    };
    std::set<int> taken_ports;  // listening on these fails
    int listening_port = 0;     // 0 when not listening
    std::map<int, std::vector<json>> sent;
    size_t bytes_sent = 0;
    std::vector<Close> closes;
    bool shut_down = false;
    bool stopped = false;
};

class MemoryServerTransport final : public ServerTransport {
public:
    explicit MemoryServerTransport(std::shared_ptr<TransportLog> log) : _log(std::move(log)) {}

    int listen(int start_port, int attempts) override {
        for (int port = start_port; port < start_port + attempts; ++port) {
            if (_log->taken_ports.count(port) == 0) return _log->listening_port = port;
        }
        return -1;
    }
    int port() const override { return _log->listening_port; }
    bool send_text(int conn_id, const std::string& text) override {
        if (_open.count(conn_id) == 0 || full.count(conn_id)) return false;
        _log->bytes_sent += text.size();
        if (keep_messages) _log->sent[conn_id].push_back(parse_json(text).value_or(json()));
        return true;
    }
    void close_conn(int conn_id, int code, const std::string& reason, int delay_ms) override {
        if (_open.count(conn_id) == 0) return;
        _log->closes.push_back({conn_id, code, reason, delay_ms});
    }
    void stop() override {
        _log->stopped = true;
        _log->listening_port = 0;
        _open.clear();
    }
    void shutdown(int, const std::string&) override {
        _log->shut_down = true;
        _log->listening_port = 0;
        setParent(nullptr);
    }

    // The test's side.
    int open() {
        const int id = _next_id++;
        _open.insert(id);
        emit client_opened(id);
        return id;
    }
    void deliver(int conn_id, const json& envelope) {
        if (_open.count(conn_id) == 0) return;
        emit client_frame(conn_id, static_cast<qint64>(dump(envelope).size()));
        if (_open.count(conn_id)) emit client_message(conn_id, envelope);
    }
    // A frame that does not parse (or a binary one): counted, never delivered.
    void deliver_unparsed(int conn_id, qint64 bytes) {
        if (_open.count(conn_id)) emit client_frame(conn_id, bytes);
    }
    // The peer went away (or a requested close was carried out).
    void drop(int conn_id) {
        if (_open.erase(conn_id)) emit client_closed(conn_id);
    }
    bool is_open(int conn_id) const { return _open.count(conn_id) > 0; }

    bool keep_messages = true;  // off in benchmarks: only bytes are counted
    std::set<int> full;         // connections whose outbound buffer refuses every send

private:
    std::shared_ptr<TransportLog> _log;
    std::set<int> _open;
    int _next_id = 1;
};

}  // namespace jz::test
