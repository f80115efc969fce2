#pragma once
// The one place that names every game: the room host's module of each catalogue game.
#include <cstdint>
#include <functional>

#include "GameModule.h"
#include "GameViewRules.h"

namespace jz {

// Fresh modules for one hosted room; each match draws from a generator seeded from `seed`, and
// `unix_seconds` (none: the system clock) stamps a mahjong match's id.
GameModules game_modules(uint64_t seed, std::function<double()> unix_seconds);

// How a member's device takes each game's views.
GameViewRulesList game_view_rules();

}  // namespace jz
