#pragma once
// What the aeroplane screens use of the app controller. The practice screen only asks whether the
// app is in a room and keeps the player on the room page when leaving; an adapter over the
// controller offers it, tests drive the screens with a fake.
#include <QObject>

namespace jz {

class AeroGameLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool in_room() const = 0;
    // Keeps the player on the room page when the lobby opens next (only while in a room).
    virtual void stay_in_room_lobby() = 0;
};

}  // namespace jz
