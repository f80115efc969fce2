/*
 * Turns the command line into plain flags in one pass, ignoring arguments it doesn't know.
 */
#include "IslandDevSwitches.h"

#include <string_view>

namespace jz {

IslandDevSwitches::IslandDevSwitches(const std::vector<std::string>& args) {
    constexpr std::string_view PLAYERS = "--island-players=";
    bool dice_motion = false;
    for (const std::string& arg : args) {
        if (arg.rfind(PLAYERS, 0) == 0) {
            // Exactly one digit from 2 to 6; the last such argument counts.
            const std::string_view count = std::string_view(arg).substr(PLAYERS.size());
            // "4" gives 4, while "12", "7" and an empty count all leave 0 players and set the
            // error.
            const bool valid = count.size() == 1 && count[0] >= '2' && count[0] <= '6';
            if (!valid) error = PLAYERS_ERROR;
            players = valid ? count[0] - '0' : 0;
            continue;
        }
        demo |= arg == "--island-demo";
        autoplay |= arg == "--autoplay";
        capture_island |= arg == "--capture-island";
        capture_dice |= arg == "--capture-dice";
        dice_motion |= arg == "--capture-dice-motion";
    }
    // Decided after the loop, so the order of the two dice switches on the command line doesn't
    // matter.
    capture_dice_motion = dice_motion && !capture_dice;
}

}  // namespace jz
