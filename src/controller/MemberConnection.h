#pragma once
// The local member's link to its room: whether it hosts or joined, who it is there and the last
// event it has seen; as a client also the join, the reconnects through short losses, the pings
// and the silence limit, and the saved session that lets a restarted app return to its room.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <nlohmann/json.hpp>

#include "ClientTransport.h"
#include "JorviZetProtocol.h"
#include "ProfileStore.h"
#include "SavedSession.h"

namespace jz {

using json = nlohmann::json;

class MemberConnection final : public QObject {
    Q_OBJECT
public:
    static constexpr int64_t RETRY_INTERVAL_MS = 1500;
    static constexpr int64_t PING_INTERVAL_MS = 3000;
    static constexpr int64_t SILENCE_TIMEOUT_MS = 10000;
    static constexpr int64_t HOST_GRACE_MS = 30000;
    static constexpr const char* MODE_HOST = "host";
    static constexpr const char* MODE_CLIENT = "client";
    static constexpr const char* ONLINE = "online";
    static constexpr const char* CONNECTING = "connecting";
    static constexpr const char* RECONNECTING = "reconnecting";

    // `profile` introduces the member when it joins; `now` gives the frame time.
    MemberConnection(std::unique_ptr<ClientTransport> client, SavedSession session, const ProfileStore& profile,
                     std::function<int64_t()> now, QObject* parent = nullptr);

    ClientTransport& client() const { return *_client; }
    // MODE_HOST, MODE_CLIENT, or empty when in no room.
    const std::string& mode() const { return _mode; }
    bool hosting() const { return _mode == MODE_HOST; }
    bool joined() const { return _mode == MODE_CLIENT; }
    const std::string& local_id() const { return _local_id; }
    const std::string& resume_token() const { return _resume_token; }
    const std::string& host_address() const { return _host_address; }
    int64_t last_sequence() const { return _last_sequence; }
    const std::string& state() const { return _state; }
    // The room's first snapshot has come in since the join began.
    bool entered() const { return _entered; }
    // The join began on its own (a saved session), not at the user's asking.
    bool silent() const { return _silent; }

    // The room this app hosts, as `HostRoomServer::start` answered.
    void host(const json& started, const std::string& address);
    // Begins joining the room at `address` ("host:port"), resuming `token` when given; a join
    // that cannot even be tried fails at once.
    void join(const std::string& address, const std::string& token, int64_t last_sequence, bool silent);
    // The join a saved session describes while it is fresh; a stale or malformed one is removed.
    std::optional<SessionRecord> take_saved() const { return _session.take_fresh(); }
    // A full room record has come in with this message; true when it completes the join.
    bool take_snapshot(const json& message);
    // Whether a room event is the next one to draw: old ones are skipped, and after a gap the
    // connection drops to join again (which replays what was lost or sends a snapshot).
    bool take_sequence(const json& message);
    // True once after each (re)opened link, at the first room record: the commands sent
    // meanwhile go out again.
    bool take_reopened();
    // Back to no room: the link closed at once, the identity forgotten.
    void reset();
    void forget_session() const { _session.remove(); }

    void tick(int64_t now, const std::string& room_id);
    // A message outside the command road: no result is awaited, nothing is sent again.
    void send_direct(const std::string& type, const json& payload, const std::string& room_id);
    std::string new_request_id();

signals:
    // "online" or "reconnecting" (a join's "connecting" is not told).
    void state_changed(const QString& state);
    // The join failed with this error code, or the room's host cannot be reached any more.
    void join_failed_with(const std::string& error);
    void host_lost();
    // Every message from the host past the join's own answers and the pongs.
    void received(const json& message);

private:
    void on_opened();
    void on_closed();
    void on_message(const json& message);
    void set_state(const std::string& state);

    std::unique_ptr<ClientTransport> _client;
    SavedSession _session;
    const ProfileStore& _profile;
    std::function<int64_t()> _now;

    std::string _mode;
    std::string _local_id;
    std::string _resume_token;
    std::string _host_address;
    int64_t _last_sequence = 0;
    std::string _state = ONLINE;
    std::string _join_request_id;
    bool _silent = false;
    bool _entered = false;
    bool _reopened = false;
    int64_t _reconnect_deadline = 0;
    int64_t _next_retry = 0;
    int64_t _last_rx = 0;
    int64_t _last_ping = 0;
    uint64_t _request_serial = 0;
};

}  // namespace jz
