#pragma once
// The island screen's developer switches, read from the app's own command line: the demo room and
// its seat count, the autoplay of the local seat and the three captures.
#include <string>
#include <vector>

namespace jz {

class IslandDevSwitches {
public:
    static constexpr const char* PLAYERS_ERROR = "--island-players must be 2..6";

    explicit IslandDevSwitches(const std::vector<std::string>& args);

    bool demo = false;
    // The demo match's seat count; 0 for none.
    int players = 0;
    // PLAYERS_ERROR when a seat count is not 2 to 6; only "--island-demo" reads it.
    std::string error;
    bool autoplay = false;
    bool capture_island = false;
    bool capture_dice = false;
    // Only without "--capture-dice".
    bool capture_dice_motion = false;
};

}  // namespace jz
