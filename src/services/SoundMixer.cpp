/*
 * Keeps a small tree of volume groups and the volume of each attached player, and turns both into
 * one linear gain per player. A setter stores its value and then pushes: a group change recomputes
 * every attached player, a player change just its own. The constructor fixes the tree, so parent
 * names stay resolvable.
 */
#include "SoundMixer.h"

#include <cmath>

#include "AudioBackend.h"

namespace jz {

SoundMixer::SoundMixer() {
    _buses[MASTER] = {};
    _buses[MUSIC] = {MASTER};
    _buses[SFX] = {MASTER};
    _buses[UI] = {SFX};
}

double SoundMixer::linear(double db) {
    return db <= SILENT_DB ? 0.0 : std::pow(10.0, db / 20.0);
}

bool SoundMixer::has_bus(const QString& bus) const {
    return _buses.count(bus) > 0;
}

void SoundMixer::set_volume_db(const QString& bus, double db) {
    auto found = _buses.find(bus);
    if (found == _buses.end() || found->second.db == db) return;
    found->second.db = db;
    push_all();
}

double SoundMixer::volume_db(const QString& bus) const {
    auto found = _buses.find(bus);
    return found == _buses.end() ? 0.0 : found->second.db;
}

void SoundMixer::set_muted(const QString& bus, bool muted) {
    auto found = _buses.find(bus);
    if (found == _buses.end() || found->second.muted == muted) return;
    found->second.muted = muted;
    push_all();
}

bool SoundMixer::muted(const QString& bus) const {
    auto found = _buses.find(bus);
    return found != _buses.end() && found->second.muted;
}

// Attaching again overwrites the old entry. The pointer is kept without ownership, so the player
// must stay alive while later group changes push to it.
void SoundMixer::attach(AudioPlayer* player, const QString& bus, double db) {
    _channels[player] = {has_bus(bus) ? bus : QString(MASTER), db};
    push(player);
}

void SoundMixer::set_player_db(AudioPlayer* player, double db) {
    auto found = _channels.find(player);
    if (found == _channels.end()) return;
    found->second.db = db;
    push(player);
}

double SoundMixer::player_db(AudioPlayer* player) const {
    auto found = _channels.find(player);
    return found == _channels.end() ? SILENT_DB : found->second.db;
}

double SoundMixer::gain(AudioPlayer* player) const {
    auto found = _channels.find(player);
    if (found == _channels.end()) return 0.0;
    double db = found->second.db;
    // Decibels add up on the way to the group without a parent: a player at -6 on "UI" at 0, "SFX"
    // at -4 and "Master" at -10 sums to -20 dB, a gain of 0.1.
    for (QString bus = found->second.bus; !bus.isEmpty();) {
        const Bus& group = _buses.at(bus);
        if (group.muted) return 0.0;
        db += group.db;
        bus = group.parent;
    }
    return linear(db);
}

void SoundMixer::push(AudioPlayer* player) const {
    player->set_gain(gain(player));
}

void SoundMixer::push_all() const {
    for (const auto& entry : _channels) push(entry.first);
}

}  // namespace jz
