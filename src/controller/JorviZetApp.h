#pragma once
// The app controller: the one long-lived node through which every screen reaches a room. It is
// idle, hosting (it owns a HostRoomServer) or a client (it drives its ClientTransport); it turns
// everything the host sends into one local picture of the room (`snapshot`) and into signals,
// keeps a client connected through short losses, sends every command down one road, and
// remembers the last join so that an app restarted shortly after returns to its room.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QPointer>
#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "AppEvents.h"
#include "GameViews.h"
#include "ProfileStore.h"
#include "SavedSession.h"
#include "ClientTransport.h"
#include "HostRoomServer.h"
#include "LanDiscovery.h"

class QWidget;

namespace jz {

using json = nlohmann::json;

// What the controller is made of; tests put their own parts in.
struct AppSetup {
    std::filesystem::path data_dir;  // the per-user data folder (profile, saved session)
    std::vector<std::string> args;   // command-line arguments, without the program name
    std::function<double()> unix_seconds;        // none: the system clock
    std::unique_ptr<ClientTransport> client;     // none: a WsClient
    std::unique_ptr<LanDiscovery> discovery;     // none: the real listener on the standard ports
    // The parts of each hosted room's server; none: a WsServer and an advertising LanDiscovery.
    std::function<HostRoomServer::Parts()> host_parts;
    // The game modules of each hosted room whose parts bring none (seeded from the device's
    // secure random source, with `unix_seconds`); none: no game can start.
    std::function<GameModules(uint64_t seed, std::function<double()> unix_seconds)> games;
    // How each game's views are taken from the host; the views of a game without rules are ignored.
    GameViewRulesList views;
    int host_start_port = JorviZetProtocol::DEFAULT_PORT;
    std::function<void()> quit;  // none: QCoreApplication::exit
};

class JorviZetApp final : public AppEvents, public FrameNode {
    Q_OBJECT
public:
    static constexpr int64_t RETRY_INTERVAL_MS = 1500;
    static constexpr int64_t PING_INTERVAL_MS = 3000;
    static constexpr int64_t SILENCE_TIMEOUT_MS = 10000;
    static constexpr int64_t CODE_SEARCH_MS = 4000;
    static constexpr int64_t HOST_GRACE_MS = 30000;
    // The longest a WebSocket shutdown takes (close delay and grace); quitting waits for it.
    static constexpr int64_t SHUTDOWN_WAIT_MS = 1250;
    static constexpr const char* MODE_HOST = "host";
    static constexpr const char* MODE_CLIENT = "client";
    static constexpr const char* ONLINE = "online";
    static constexpr const char* CONNECTING = "connecting";
    static constexpr const char* RECONNECTING = "reconnecting";
    static constexpr const char* ERROR_SOUND = "sfx_ui_error";
    static constexpr std::string_view KICKED_TEXT = "你已被房主移出房间";
    static constexpr std::string_view CLOSED_TEXT = "房主已关闭房间";
    static constexpr std::string_view HOST_LOST_TEXT = "与房主的连接已断开，房间已关闭";

    // Loads the profile, chooses the language, and resumes a saved session at the next idle
    // moment when started without arguments.
    JorviZetApp(FrameClock& clock, AppSetup setup, QObject* parent = nullptr);
    ~JorviZetApp() override;

    // --- Rooms ---
    json create_room(const std::string& nickname, int capacity = 4, const json& options = json::object());
    json create_room_from_profile(const std::string& room_name, int capacity, bool visible_nearby,
                                  const std::string& game = "mahjong");
    json join_by_address(const std::string& text);
    json join_by_code(const std::string& code);
    void leave_room();
    void discover_nearby();
    bool set_language(const std::string& preference);
    // The window asks to close: a hosted room is closed first, then the app quits once the
    // members have had their close frames.
    void request_close();

    // --- Commands ---
    json configure(const json& values);
    json set_ready(bool ready);
    json kick(const std::string& member_id);
    json start_game(const json& player_count = nullptr);
    json send_chat(const std::string& text, const std::string& kind = "text");
    json save_profile(const std::string& nickname, const std::string& avatar, const std::string& avatar_data);
    // The one road of every game's commands (each game's screen link builds its own); a
    // `CommandResult`, "not_in_room" or "offline" before anything is sent.
    json game_command(const std::string& type, const json& payload);

    static std::string error_text(std::string_view code);

    // --- Developer aids ---
    void populate_demo(int count, bool with_chat = true);
    // After `delay_s` and the next drawn frame, saves `window`'s picture as PNG (none for an empty
    // path) and quits.
    void schedule_shot(const std::string& path, double delay_s, QWidget* window);

    // --- What screens read ---
    // The frame step the app runs on (the join panel's camera scanner ticks on it too).
    FrameClock& frames() const { return _clock; }
    // The command-line arguments it was started with (each device of a test has its own).
    const std::vector<std::string>& args() const { return _setup.args; }
    const std::string& mode() const { return _mode; }
    ProfileStore& profile() { return _profile; }
    const ProfileStore& profile() const { return _profile; }
    HostRoomServer* host() const { return _host.get(); }
    ClientTransport& client() const { return *_client; }
    LanDiscovery& discovery() const { return *_discovery; }
    const RoomService* room() const { return _host ? &_host->room() : nullptr; }
    const std::string& local_member_id() const { return _local_id; }
    const std::string& resume_token() const { return _resume_token; }
    const std::string& host_address() const { return _host_address; }
    const json& snapshot() const { return _snapshot; }
    int64_t last_sequence() const { return _last_sequence; }
    const std::string& connection() const { return _connection_state; }
    int unread() const { return _unread; }
    const json& nearby_rooms() const { return _nearby_rooms; }
    const json& game_view() const { return _views.view(); }
    const std::string& active_match_id() const { return _views.match_id(); }
    // The one view store: the local seat's view of the running game, aged by each game's link.
    const GameViews& views() const { return _views; }
    bool game_active() const;
    bool seated_in_game() const;
    bool is_host() const;
    json member(const std::string& id) const;
    json me() const { return member(_local_id); }
    std::string local_address() const;
    int host_port() const;
    void mark_chat_read();
    void set_chat_open(bool open) { _chat_open = open; }
    bool stay_in_room_lobby = false;
    // Run-long settings of the screens, never saved (the island screen's switches).
    json screen_settings = json::object();

    // AppEvents.
    QString local_id() const override { return QString::fromStdString(_local_id); }
    QString connection_state() const override { return QString::fromStdString(_connection_state); }
    bool in_room() const override { return !_snapshot.empty(); }
    bool chat_open() const override { return _chat_open; }
    bool sound_on() const override { return _profile.sound; }
    bool music_on() const override { return _profile.music; }

    void tick(int64_t now_ms) override;

signals:
    void unread_changed(int count);
    // A text made by `error_text`, or one of the source texts above that the label translates.
    void notice(const QString& text);
    void game_started(const nlohmann::json& info);
    void game_view_changed(const nlohmann::json& view);
    void game_ended();
    void profile_changed();
    void nearby_rooms_changed(const nlohmann::json& rooms);

private:
    struct Pending {
        std::string request_id;
        json envelope;
    };

    void apply_locale_arguments();
    void resume_saved_session();
    void start_client_join(const std::string& address, const std::string& token, int64_t last_sequence,
                           bool silent);
    void fail_join(const std::string& error);
    void give_up_host();
    void tear_down();
    void leave_with(std::string_view notice_text, const QString& reason);

    void on_opened();
    void on_closed();
    void quit();
    void on_client_message(const json& message);
    void on_room_event(const json& message);
    void on_rooms_changed(const json& rooms);
    void client_tick(int64_t now);

    bool compatible(const json& record) const;
    void apply_full_snapshot(const json& record);
    void fill_avatars(json& record);
    void take_avatar(const json& payload);
    void add_chat(const json& message);
    void resend_pending();
    void forget_game_commands();
    void adopt_match(const std::string& match_id);
    void take_view(const GameViewRules& rules, const json& view);
    const GameViewRules* rules_for(std::string_view game, std::string_view view_type) const;

    json road(const std::string& type, const json& payload);
    // A message outside the command road: no result is awaited, nothing is sent again.
    void send_direct(const std::string& type, const json& payload, const std::string& room_id);
    std::string new_request_id();
    void set_connection_state(const std::string& state);
    void set_unread(int count);
    void error_sound() const;

    FrameClock& _clock;
    AppSetup _setup;
    ProfileStore _profile;
    SavedSession _session;
    std::unique_ptr<ClientTransport> _client;
    std::unique_ptr<LanDiscovery> _discovery;
    std::unique_ptr<HostRoomServer> _host;
    QPointer<ServerTransport> _room_transport;  // the hosted room's transport, until it has finished

    std::string _mode;
    std::string _local_id;
    std::string _resume_token;
    std::string _host_address;
    json _snapshot = json::object();
    int64_t _last_sequence = 0;
    std::string _connection_state = ONLINE;
    int _unread = 0;
    bool _chat_open = false;
    bool _room_dirty = false;  // room_updated is due in the next frame
    json _nearby_rooms = json::array();
    GameViews _views;

    std::vector<Pending> _pending;  // in sending order
    std::unordered_map<std::string, std::string> _avatar_cache;  // MD5 -> Base64 picture
    std::unordered_set<std::string> _avatar_requested;
    bool _entered = false;
    std::string _join_request_id;
    bool _silent_join = false;
    bool _awaiting_room_compatibility = false;
    int64_t _reconnect_deadline = 0;
    int64_t _next_retry = 0;
    int64_t _last_rx = 0;
    int64_t _last_ping = 0;
    std::string _code_search;
    int64_t _code_deadline = 0;
    uint64_t _request_serial = 0;
    bool _quitting = false;
    bool _quit_done = false;
    int64_t _quit_deadline = 0;
};

}  // namespace jz
