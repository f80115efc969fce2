#pragma once
// The sound cues of an event card, in seconds after the card starts.
#include <QString>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct IslandSoundCue {
    double at;
    QString id;
    friend bool operator==(const IslandSoundCue&, const IslandSoundCue&) = default;
};

class IslandEventSounds {
public:
    // A cue this far past its time is dropped.
    static constexpr double LATE_S = 0.4;
    // None for a summary card. `viewer`: the seat of this device's player, -1 for none.
    static std::vector<IslandSoundCue> cues(const json& event, int viewer);
};

}  // namespace jz
