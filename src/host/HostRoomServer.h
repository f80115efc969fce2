#pragma once
// The authority of a hosted room: it admits members over its transport (`HostAdmission`,
// guarded by `HostConnections`), routes every command to the room state or the running match
// (`HostCommandRouter`), numbers and logs the room's events, sends per-seat views, and
// announces the room on the LAN. The host's own player is a member too: its commands come
// through `handle_local` and its events and views leave through `local_event`.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QObject>
#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "GameModule.h"
#include "HostAdmission.h"
#include "HostCommandRouter.h"
#include "HostConnections.h"
#include "HostMembers.h"
#include "JorviZetProtocol.h"
#include "LanDiscovery.h"
#include "RoomEventLog.h"
#include "RoomService.h"
#include "ServerTransport.h"

namespace jz {

using json = nlohmann::json;

class HostRoomServer : public QObject, public FrameNode, private GameHost {
    Q_OBJECT
public:
    static constexpr int EVENT_LOG_SIZE = 300;
    static constexpr int64_t MEMBER_GRACE_MS = 60000;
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
    std::deque<json> event_log() const { return _events.entries(); }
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
    friend class HostAdmission;
    friend class HostCommandRouter;

    void on_client_opened(int conn);
    void on_client_message(int conn, const json& message);
    void on_client_closed(int conn);

    void remove_member(const std::string& member_id, std::string_view notice);

    GameModule* module_for(std::string_view game) const;
    GameModule* owner_of(std::string_view type) const;
    // What a module may ask of the host.
    MatchEngine* match_of(const GameModule& module) const override;
    bool all_members_play(std::string_view game, int rules_version) const override;
    void end_match() override;
    void keep_rules(const std::string& key, const json& rules) override;
    // Why the game cannot be played by every member, else nothing.
    std::optional<json> incompatible(std::string_view game) const;

    void start_match(GameModule& module);
    void send_views();
    void send_view(const std::string& member_id);

    json message(const std::string& kind, const std::string& request_id, const json& payload) const;
    bool send(int conn, const json& envelope);
    // Numbers, logs and sends an event to every member; its envelope.
    json broadcast(const std::string& kind, json payload);
    json state_broadcast();
    void advertise(const json& state);
    json snapshot(bool with_chats);
    const std::string& avatar_hash(const std::string& member, const std::string& data);
    std::string new_member_id() const;

    Parts _parts;
    HostConnections _connections;
    RoomService _room;
    std::string _host_id;
    int _port = 0;
    bool _started = false;
    bool _stopped = false;

    RoomEventLog _events{EVENT_LOG_SIZE};
    HostMembers _members;
    HostAdmission _admission{*this};
    HostCommandRouter _router{*this};
    // Member -> lower-case hex MD5 of its picture, "" for none; sample members have no record.
    std::unordered_map<std::string, std::string> _avatar_hashes;

    std::unique_ptr<MatchEngine> _match;
    GameModule* _match_module = nullptr;  // the module that made `_match`
    bool _views_dirty = false;
};

}  // namespace jz
