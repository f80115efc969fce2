#pragma once
// The authority of a hosted room: it admits members over its transport, takes them up again
// after a lost connection, checks and routes every command to the room state or the running
// match, numbers and logs the room's events, sends per-seat views, and announces the room on
// the LAN. The host's own player is a member too: its commands come through `handle_local`
// and its events and views leave through `local_event`.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <QPointer>
#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "JorviZetProtocol.h"
#include "LanDiscovery.h"
#include "RoomEventLog.h"
#include "GameModule.h"
#include "ServerTransport.h"
#include "RoomService.h"

namespace jz {

using json = nlohmann::json;

class HostRoomServer : public QObject, public FrameNode, private GameHost {
    Q_OBJECT
public:
    static constexpr int EVENT_LOG_SIZE = 300;
    static constexpr int64_t MEMBER_GRACE_MS = 60000;
    static constexpr int64_t IDLE_TIMEOUT_MS = 15000;
    // A connection must join within this long after its handshake, pings or not, so that
    // connections that never join cannot hold the transport's slots.
    static constexpr int64_t JOIN_TIMEOUT_MS = 15000;
    static constexpr int MAX_MSGS_PER_SEC = 30;
    static constexpr int FLOOD_FACTOR = 3;
    static constexpr int64_t RATE_WINDOW_MS = 1000;
    // Bytes a connection may send in one rate window, every frame counted: four largest
    // envelopes, well above a profile with the largest picture plus chats.
    static constexpr int64_t MAX_BYTES_PER_WINDOW = 4 * JorviZetProtocol::MAX_PACKET;
    // A replay larger than this would crowd the connection's outbound buffer (1 MiB) together
    // with the view and the ROOM_STATE that follow it; a snapshot is sent instead.
    static constexpr size_t REPLAY_BUDGET_BYTES = 2 * JorviZetProtocol::MAX_PACKET;
    static constexpr std::string_view DEFAULT_HOST_NAME = "房主";     // i18n-skip: member names are data
    static constexpr std::string_view DEFAULT_MEMBER_NAME = "玩家";  // i18n-skip: member names are data
    static const std::vector<std::string> CONFIG_KEYS;

    struct Parts {
        std::unique_ptr<ServerTransport> transport;  // required
        std::unique_ptr<LanDiscovery> discovery;     // none: the room is never announced
        GameModules games;                           // none: no game can start
        std::function<double()> unix_seconds;        // chat times; none: the system clock
        uint64_t seed = 0;                           // room code draw
    };

    HostRoomServer(FrameClock& clock, Parts parts, QObject* parent = nullptr);
    ~HostRoomServer() override;

    // {"ok": true, "memberId", "resumeToken", "port", "snapshot" (with chats), "sequence"}
    // or {"ok": false, "error": "game_unavailable" | "host_start_failed"}.
    json start(const json& profile, int capacity, const json& options,
               int start_port = JorviZetProtocol::DEFAULT_PORT);
    // Ends the room (ROOM_CLOSED, no beacon, connections closed); only the first call acts.
    void stop(const std::string& reason = "closed");
    bool stopped() const { return _stopped; }

    // A command of the host's own player; the full `CommandResult`.
    json handle_local(const std::string& kind, const json& payload, const std::string& request_id);
    // The same on behalf of any member id (the developer demo's sample members).
    json handle_as(const std::string& member_id, const std::string& kind, const json& payload,
                   const std::string& request_id);

    // `RoomSnapshot` as members see it, without and with the newest chats.
    json room_state();
    json full_snapshot();
    // The numbered ROOM_STATE event, then the beacon follows the room.
    void broadcast_state() override;
    // The device's first private IPv4 address (else 127.0.0.1), ":" and the port.
    std::string address() const;

    const std::string& host_id() const override { return _host_id; }
    int port() const { return _port; }
    int64_t event_seq() const { return _events.sequence(); }
    // Entries {"sequence", "type", "payload"}, oldest first.
    const std::deque<json>& event_log() const { return _events.entries(); }
    const RoomService& room() const { return _room; }
    // The developer demo adds sample members to the room state directly.
    RoomService& room() { return _room; }
    // The running match, if any.
    MatchEngine* match() const { return _match.get(); }
    int64_t now_ms() const override { return FrameNode::now_ms(); }

    void tick(int64_t now_ms) override;

signals:
    // Every numbered event, and every view meant for the host's own member.
    void local_event(const jz::json& message);

private:
    struct RateWindow {
        int64_t opened_ms = 0;  // handshake
        int64_t start_ms = 0;
        int count = 0;
        int64_t bytes = 0;
        int64_t last_ms = 0;
        bool serve = false;    // the frame just counted is within the limit
        bool closing = false;  // a close was requested, once
        bool muted = false;    // a flood: nothing more is served or counted
    };
    struct Capabilities {
        std::vector<int> island{1};
        bool aeroplane = false;
    };

    void on_client_opened(int conn);
    void on_client_frame(int conn, qint64 bytes);
    void on_client_message(int conn, const json& message);
    void on_client_closed(int conn);
    RateWindow& window_of(int conn, int64_t now);
    // Closes `conn` for a flood or a full buffer, once: from then on nothing of it is served or
    // counted, and a flood cannot push its close back.
    // Requests the close once; `mute` also stops serving what the peer has sent meanwhile.
    void close_once(int conn, int code, const std::string& reason, int delay_ms = ServerTransport::CLOSE_DELAY_MS,
                    bool mute = true);
    // A send the transport refused would leave a hole in the member's events.
    bool send_text(int conn, const std::string& text);

    void handle_join(int conn, const json& payload, const std::string& request_id);
    void reject(int conn, const std::string& request_id, const std::string& code);
    void bind(int conn, const std::string& member_id);
    void send_catch_up(int conn, const json& payload);
    void remove_member(const std::string& member_id, std::string_view notice);

    json dispatch(const std::string& actor, int conn, const std::string& kind, const json& payload,
                  const std::string& request_id);
    json configure_room(const std::string& actor, const json& payload, const std::string& key, bool first);
    json start_room_match(const std::string& actor, const json& payload, const std::string& key, bool first);
    json avatar_request(int conn, const json& payload, const std::string& request_id);
    GameModule* module_for(std::string_view game) const;
    GameModule* owner_of(std::string_view type) const;

    // What a module may ask of the host.
    MatchEngine* match_of(const GameModule& module) const override;
    bool all_members_play(std::string_view game, int rules_version) const override;
    void end_match() override;
    void keep_rules(const std::string& key, const json& rules) override;

    bool someone_lacks_aeroplane() const;
    bool someone_lacks_island(int version) const;
    // The running match's island rules version, else this build's.
    int island_rules_version() const;
    // Why the room's or the payload's game cannot be played by every member, else nothing.
    std::optional<json> incompatible(std::string_view game) const;

    void start_match(GameModule& module);
    void send_views();
    void send_view(const std::string& member_id);

    json message(const std::string& kind, const std::string& request_id, const json& payload) const;
    bool send(int conn, const json& envelope);
    void broadcast(const std::string& kind, const json& payload);
    json state_broadcast();
    void advertise(const json& state);
    json snapshot(bool with_chats);
    const std::string& avatar_hash(const std::string& member, const std::string& data);
    std::string new_member_id() const;

    Parts _parts;
    QPointer<ServerTransport> _ws;
    RoomService _room;
    std::string _host_id;
    int _port = 0;
    bool _started = false;
    bool _stopped = false;

    RoomEventLog _events{EVENT_LOG_SIZE};

    std::unordered_map<std::string, std::string> _tokens;        // resume token -> member
    std::unordered_map<std::string, std::string> _member_token;  // member -> resume token
    std::unordered_map<std::string, std::string> _join_requests; // join request id -> member in the room
    std::unordered_map<std::string, int> _member_conn;
    std::map<int, std::string> _conn_member;
    std::map<int, RateWindow> _conn_stats;
    std::map<std::string, int64_t> _offline_since;
    std::unordered_map<std::string, Capabilities> _capabilities;
    std::unordered_map<std::string, std::string> _avatar_hashes;  // member -> lower-case hex MD5, "" for none

    std::unique_ptr<MatchEngine> _match;
    GameModule* _match_module = nullptr;  // the module that made `_match`
    bool _views_dirty = false;
};

}  // namespace jz
