#pragma once
// What the mahjong screen uses of the app controller: the view it holds, the play and host
// commands, error texts, the room and its members, and the events the screen follows. The app controller offers it
// through an adapter; tests drive the screen with a fake.
#include <QObject>
#include <QString>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

class JorviZetApp;

using json = nlohmann::json;

class MahjongTableLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The last accepted view of the local seat; {} when none.
    virtual json game_view() const = 0;
    // Each answers a `CommandResult`; the controller adds the decision id of the view it holds.
    virtual json mj_discard(const std::string& tile_instance) = 0;
    virtual json mj_action(const std::string& action, const json& choice) = 0;
    // The user text of an error code, translated.
    virtual std::string error_text(const std::string& code) const = 0;
    // The room member with that id ({} when none): its "avatar" for the player cards.
    virtual json member(const std::string& member_id) const = 0;

    // The host's commands before the first deal and between hands; each answers a `CommandResult`.
    virtual json mj_config(const json& options) = 0;
    virtual json mj_begin() = 0;
    virtual json mj_next_round() = 0;
    virtual json mj_setup() = 0;
    virtual json mj_end_game() = 0;
    virtual bool is_host() const = 0;
    virtual bool in_room() const = 0;
    // "roomName" of the room's snapshot; "" when none.
    virtual std::string room_name() const = 0;
    // Keeps the player on the room page while the match goes on (only while in a room).
    virtual void stay_in_room_lobby() = 0;
    // The controller behind the link, for the modal panels the screen opens; null when none.
    virtual JorviZetApp* app() const = 0;

signals:
    void game_view_changed(const nlohmann::json& view);
    void game_ended();
    void room_left();
    // A text to show as a toast: translated already, or a source text that the toast translates.
    void notice(const QString& text);
    // "connected", "reconnecting", ...
    void connection_changed(const QString& state);
};

}  // namespace jz
