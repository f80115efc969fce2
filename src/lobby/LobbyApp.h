#pragma once
// What the lobby screen asks of the app controller and hears from it: the reads, commands and
// signals its pages-independent work needs (arrival, events, the offline cover, entering a game,
// the developer demonstrations). The app's own adapter forwards to JorviZetApp; tests drive the
// lobby through a fake. It lives as long as the app, so steps a demonstration leaves for later
// (after the lobby has made way for a game screen) can hang on it.
#include <QObject>
#include <QString>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class QWidget;

namespace jz {

class JorviZetApp;

class LobbyApp : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The app controller itself, for pages and panels; null where no real one runs.
    virtual JorviZetApp* controller() const = 0;

    virtual bool in_room() const = 0;
    // A match runs and the local member holds one of its seats.
    virtual bool seated_in_game() const = 0;
    virtual const nlohmann::json& snapshot() const = 0;
    // Set by a game screen that goes back to the lobby while its match continues.
    virtual bool stay_in_room_lobby() const = 0;
    virtual void set_stay_in_room_lobby(bool stay) = 0;
    virtual void leave_room() = 0;
    virtual nlohmann::json start_game() = 0;
    // The user text of an error code, translated.
    virtual QString error_text(std::string_view code) const = 0;

    // For the room pages.
    virtual QString local_id() const = 0;
    virtual bool is_host() const = 0;
    // A match of the room runs.
    virtual bool game_active() const = 0;
    // "online", "connecting" or "reconnecting"; "online" also outside a room.
    virtual QString connection_state() const = 0;
    virtual int unread() const = 0;
    // The record of a member of the room; empty for one who is not (or no longer) in it.
    virtual nlohmann::json member(const std::string& id) const = 0;
    virtual nlohmann::json configure(const nlohmann::json& values) = 0;
    virtual nlohmann::json set_ready(bool ready) = 0;
    // The profile's nickname: the create page names a room after it.
    virtual QString nickname() const = 0;
    // The landscape room page's inline chat and member list.
    virtual void mark_chat_read() = 0;
    virtual nlohmann::json kick(const std::string& member_id) = 0;

    // For the developer demonstrations.
    virtual nlohmann::json create_room_from_profile(const std::string& room_name, int capacity, bool visible_nearby,
                                                    const std::string& game) = 0;
    virtual nlohmann::json join_by_address(const std::string& text) = 0;
    virtual nlohmann::json send_chat(const std::string& text) = 0;
    virtual void populate_demo(int count, bool with_chat) = 0;
    virtual nlohmann::json mj_config(const nlohmann::json& options) = 0;
    virtual nlohmann::json mj_begin() = 0;
    // The host's mahjong match skips its waits.
    virtual void set_mahjong_instant(bool instant) = 0;
    // After `delay_s` and the next drawn frame, saves `window`'s picture as PNG (none for an empty
    // path) and quits.
    virtual void schedule_shot(const std::string& path, double delay_s, QWidget* window) = 0;

signals:
    void room_entered();
    void room_left(const QString& reason);
    void join_failed(const QString& error);
    // A translated text, or a Chinese source text the toast translates.
    void notice(const QString& text);
    void connection_changed(const QString& state);
    void game_started(const nlohmann::json& info);
    void room_updated(const nlohmann::json& snapshot);
    void chat_added(const nlohmann::json& message);
    void unread_changed(int count);
};

}  // namespace jz
