/*
 * Declares an adapter that keeps no state of its own beyond a reference to the controller, so a
 * read reflects the controller at the moment of the call and there is no cache to refresh.
 */
#pragma once
// The lobby's view of the real app controller: forwards every read and command to JorviZetApp
// and repeats the signals the lobby follows. Made once at start-up, beside the controller.
#include "LobbyApp.h"

namespace jz {

class JorviZetLobbyApp final : public LobbyApp {
    Q_OBJECT
public:
    // The controller is neither copied nor owned: it must outlive this object. `parent` governs
    // only the adapter's own lifetime.
    explicit JorviZetLobbyApp(JorviZetApp& app, QObject* parent = nullptr);

    // Can return a non-const pointer from a const method because constness does not reach through
    // a reference member.
    JorviZetApp* controller() const override { return &app_; }
    bool in_room() const override;
    bool seated_in_game() const override;
    const nlohmann::json& snapshot() const override;
    bool stay_in_room_lobby() const override;
    void set_stay_in_room_lobby(bool stay) override;
    void leave_room() override;
    nlohmann::json start_game() override;
    QString error_text(std::string_view code) const override;
    QString local_id() const override;
    bool is_host() const override;
    bool game_active() const override;
    QString connection_state() const override;
    int unread() const override;
    nlohmann::json member(const std::string& id) const override;
    nlohmann::json configure(const nlohmann::json& values) override;
    nlohmann::json set_ready(bool ready) override;
    void mark_chat_read() override;
    nlohmann::json kick(const std::string& member_id) override;
    QString nickname() const override;
    nlohmann::json create_room_from_profile(const std::string& room_name, int capacity, bool visible_nearby,
                                            const std::string& game) override;
    nlohmann::json join_by_address(const std::string& text) override;
    nlohmann::json send_chat(const std::string& text) override;
    void populate_demo(int count, bool with_chat) override;
    nlohmann::json mj_config(const nlohmann::json& options) override;
    nlohmann::json mj_begin() override;
    void set_mahjong_instant(bool instant) override;
    void schedule_shot(const std::string& path, double delay_s, QWidget* window) override;

private:
    // Being a reference, it is never null and cannot be pointed at another controller later.
    JorviZetApp& app_;
};

}  // namespace jz
