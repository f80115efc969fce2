#pragma once
// The games' parts of the room state as a host hands them over: the mahjong entry of the rules
// record and every game's seat rules.
#include <vector>

#include "AeroModule.h"
#include "GameSeating.h"
#include "IslandModule.h"
#include "MahjongModule.h"

namespace jz::test {

inline std::vector<GameSeating> game_seatings() {
    return {MahjongModule(nullptr).seating(), IslandModule().seating(), AeroModule().seating()};
}

}  // namespace jz::test
