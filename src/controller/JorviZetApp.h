#pragma once
// The app controller: the one long-lived node through which every screen reaches a room. It is
// idle, hosting (it owns a HostRoomServer) or a client; it ties together the member's connection
// and session (MemberConnection), the local picture of the room (RoomPicture) and the road of
// every command (CommandRoad), and turns what the host sends into signals for the screens.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QPointer>
#include <nlohmann/json.hpp>

#include "FrameNode.h"
#include "AppEvents.h"
#include "CommandRoad.h"
#include "GameViews.h"
#include "MemberConnection.h"
#include "RoomPicture.h"
#include "ProfileStore.h"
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
    static constexpr int64_t RETRY_INTERVAL_MS = MemberConnection::RETRY_INTERVAL_MS;
    static constexpr int64_t PING_INTERVAL_MS = MemberConnection::PING_INTERVAL_MS;
    static constexpr int64_t SILENCE_TIMEOUT_MS = MemberConnection::SILENCE_TIMEOUT_MS;
    static constexpr int64_t CODE_SEARCH_MS = 4000;
    static constexpr int64_t HOST_GRACE_MS = MemberConnection::HOST_GRACE_MS;
    // The longest a WebSocket shutdown takes (close delay and grace); quitting waits for it.
    static constexpr int64_t SHUTDOWN_WAIT_MS = 1250;
    static constexpr const char* MODE_HOST = MemberConnection::MODE_HOST;
    static constexpr const char* MODE_CLIENT = MemberConnection::MODE_CLIENT;
    static constexpr const char* ONLINE = MemberConnection::ONLINE;
    static constexpr const char* CONNECTING = MemberConnection::CONNECTING;
    static constexpr const char* RECONNECTING = MemberConnection::RECONNECTING;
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
    const std::string& mode() const { return _connection.mode(); }
    ProfileStore& profile() { return _profile; }
    const ProfileStore& profile() const { return _profile; }
    HostRoomServer* host() const { return _host.get(); }
    ClientTransport& client() const { return _connection.client(); }
    LanDiscovery& discovery() const { return *_discovery; }
    const RoomService* room() const { return _host ? &_host->room() : nullptr; }
    const std::string& local_member_id() const { return _connection.local_id(); }
    const std::string& resume_token() const { return _connection.resume_token(); }
    const std::string& host_address() const { return _connection.host_address(); }
    const json& snapshot() const { return _picture.snapshot(); }
    int64_t last_sequence() const { return _connection.last_sequence(); }
    const std::string& connection() const { return _connection.state(); }
    int unread() const { return _picture.unread(); }
    const json& nearby_rooms() const { return _nearby_rooms; }
    const json& game_view() const { return _views.view(); }
    const std::string& active_match_id() const { return _views.match_id(); }
    // The one view store: the local seat's view of the running game, aged by each game's link.
    const GameViews& views() const { return _views; }
    bool game_active() const;
    bool seated_in_game() const;
    bool is_host() const;
    json member(const std::string& id) const;
    json me() const { return member(local_member_id()); }
    std::string local_address() const;
    int host_port() const;
    void mark_chat_read();
    void set_chat_open(bool open) { _picture.set_chat_open(open); }
    bool stay_in_room_lobby = false;
    // Run-long settings of the screens, never saved (the island screen's switches).
    json screen_settings = json::object();

    // AppEvents.
    QString local_id() const override { return QString::fromStdString(local_member_id()); }
    QString connection_state() const override { return QString::fromStdString(connection()); }
    bool in_room() const override { return _picture.in_room(); }
    bool chat_open() const override { return _picture.chat_open(); }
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
    void apply_locale_arguments();
    void resume_saved_session();
    void start_client_join(const std::string& address, const std::string& token, int64_t last_sequence,
                           bool silent);
    void fail_join(const std::string& error);
    void give_up_host();
    void tear_down();
    void leave_with(std::string_view notice_text, const QString& reason);
    void quit();

    void on_client_message(const json& message);
    void on_room_event(const json& message);
    void on_rooms_changed(const json& rooms);

    bool compatible(const json& record) const;
    void take_room(const json& record);
    void adopt_match(const std::string& match_id);
    void take_view(const GameViewRules& rules, const json& view);
    const GameViewRules* rules_for(std::string_view game, std::string_view view_type) const;

    FrameClock& _clock;
    AppSetup _setup;
    ProfileStore _profile;
    MemberConnection _connection;
    std::unique_ptr<LanDiscovery> _discovery;
    std::unique_ptr<HostRoomServer> _host;
    QPointer<ServerTransport> _room_transport;  // the hosted room's transport, until it has finished
    RoomPicture _picture;
    CommandRoad _road;
    GameViews _views;
    json _nearby_rooms = json::array();

    std::string _code_search;
    int64_t _code_deadline = 0;
    bool _quitting = false;
    bool _quit_done = false;
    int64_t _quit_deadline = 0;
};

}  // namespace jz
