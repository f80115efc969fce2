#pragma once
// The one place that names every game: the room host's module of each catalogue game. Island
// matches are not part of this build yet, so its module answers its commands but cannot start
// ("game_unavailable").
#include <cstdint>
#include <functional>

#include "GameModule.h"
#include "GameViewRules.h"

namespace jz {

// Fresh modules for one hosted room; each mahjong and aeroplane match draws from a generator
// seeded from `seed`, and `unix_seconds` (none: the system clock) stamps its id.
GameModules game_modules(uint64_t seed, std::function<double()> unix_seconds);

// How a member's device takes each game's views.
GameViewRulesList game_view_rules();

}  // namespace jz
