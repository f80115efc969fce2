/*
 * Compares each room snapshot with the readiness map kept from the one before and turns the
 * differences into sound ids. Every update stores the new state, whether or not it gave cues, so
 * the next comparison starts from there.
 */
#include "RoomSoundCues.h"

#include "JsonRead.h"

namespace jz {

QStringList RoomSoundCues::update(const nlohmann::json& snapshot, const QString& local_id, bool online) {
    const QString host = QString::fromStdString(read_string(snapshot, "hostId"));
    std::map<QString, bool> ready;
    bool others = false, all_ready = true;
    for (const json& member : read_list(snapshot, "members")) {
        if (!has_string(member, "id")) continue;
        const QString id = QString::fromStdString(read_string(member, "id"));
        const bool is_ready = read_bool(member, "ready");
        ready[id] = is_ready;
        if (id != host) {
            others = true;
            all_ready = all_ready && is_ready;
        }
    }
    // A host alone is not "all ready": at least one other member is needed, and the host's own
    // flag is not counted.
    all_ready = all_ready && others;
    const QString room = QString::fromStdString(read_string(snapshot, "roomId"));

    QStringList cues;
    if (!_baseline && room == _room_id && online) {
        bool joined = false, left = false, readied = false, self_unready = false;
        for (const auto& [id, is_ready] : ready) {
            auto before = _ready.find(id);
            if (before == _ready.end()) {
                joined = joined || id != local_id;
            } else if (is_ready && !before->second) {
                readied = true;
            } else if (id == local_id && before->second && !is_ready) {
                // Readiness lost while a game is active stays silent.
                self_unready = !read_bool(snapshot, "gameActive");
            }
        }
        for (const auto& entry : _ready) left = left || ready.count(entry.first) == 0;
        if (joined) cues << "sfx_room_join";
        if (left) cues << "sfx_room_leave";
        // At most one readiness sound is given, so the all-ready cue replaces the plain one when
        // the last guest gets ready. It also fires when the only unready guest leaves and ready
        // ones remain.
        if (all_ready && !_all_ready) {
            cues << "sfx_room_all_ready";
        } else if (readied) {
            cues << "sfx_room_ready";
        } else if (self_unready && !left) {
            cues << "sfx_room_unready";
        }
    }
    _baseline = false;
    _room_id = room;
    _ready = std::move(ready);
    _all_ready = all_ready;
    return cues;
}

void RoomSoundCues::rebase() {
    _baseline = true;
}

void RoomSoundCues::forget() {
    // The old readiness map may stay, since the next update replaces it without comparing.
    _baseline = true;
    _room_id.clear();
}

}  // namespace jz
