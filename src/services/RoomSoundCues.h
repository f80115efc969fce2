#pragma once
// Which room sounds a room update calls for: joins, leaves and readiness, compared with the
// room as it was last seen. The first update after entering or reconnecting only sets the scene.
#include <map>

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace jz {

class RoomSoundCues {
public:
    // The effect ids to play for this snapshot, in order; `online` is the connection state.
    QStringList update(const nlohmann::json& snapshot, const QString& local_id, bool online);
    // The next update only sets the scene (entering, reconnecting).
    void rebase();
    // The room is left: forget it.
    void forget();

private:
    QString _room_id;
    std::map<QString, bool> _ready;
    bool _all_ready = false;
    bool _baseline = true;
};

}  // namespace jz
