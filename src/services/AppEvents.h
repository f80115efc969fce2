#pragma once
// What the app controller tells and shows the services that follow the room: its room signals
// and the few members they read. The app controller derives from this and emits these signals.
#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

namespace jz {

class AppEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString local_id() const = 0;
    // "online", "connecting" or "reconnecting"; "online" also when there is no room.
    virtual QString connection_state() const = 0;
    virtual bool in_room() const = 0;
    // The chat panel is open.
    virtual bool chat_open() const = 0;
    // The profile's switches for sound effects and music.
    virtual bool sound_on() const = 0;
    virtual bool music_on() const = 0;

signals:
    void room_updated(const nlohmann::json& snapshot);
    void room_entered();
    void room_left(const QString& reason);
    void join_failed(const QString& error);
    void chat_added(const nlohmann::json& message);
    void connection_changed(const QString& state);
};

}  // namespace jz
