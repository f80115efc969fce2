#pragma once
// What the aeroplane screens use of the app controller. The practice screen only asks whether the
// app is in a room and keeps the player on the room page when leaving; the room screen reads the
// view, sends its actions and follows the room's events. An adapter over the controller offers it
// (AeroAppLink); tests drive the screens with a fake.
#include <QObject>
#include <QString>
#include <string>

#include <nlohmann/json.hpp>

namespace jz {

class AeroGameLink : public QObject {
    Q_OBJECT
public:
    using json = nlohmann::json;
    using QObject::QObject;

    virtual bool in_room() const = 0;
    // Keeps the player on the room page when the lobby opens next (only while in a room).
    virtual void stay_in_room_lobby() = 0;

    // The held aeroplane view aged by the time since it arrived; {} when none.
    virtual json aero_view_now() const = 0;
    // "roll", "move" (with the plane), "restart" or "end"; answers a `CommandResult`.
    virtual json aero_action(const std::string& action, const json& piece = nullptr) = 0;
    virtual bool game_active() const = 0;
    // The room's game ("aeroplane", ...); "" outside a room.
    virtual std::string room_game() const = 0;
    virtual bool seated_in_game() const = 0;
    virtual bool is_host() const = 0;
    // "online", "connecting" or "reconnecting".
    virtual std::string connection_state() const = 0;
    // The user text of an error code, translated.
    virtual std::string error_text(const std::string& code) const = 0;

signals:
    void game_view_changed(const nlohmann::json& view);
    void game_ended();
    void room_left();
    void connection_changed(const QString& state);
    // A text for the user (a refused command's, a room notice).
    void notice(const QString& text);
};

}  // namespace jz
