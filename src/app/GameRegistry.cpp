/*
 * Builds two lists for the same games in the same order: the modules that run their matches in a
 * hosted room, and the rules for taking their views. The caller owns the entries of both.
 */
#include "GameRegistry.h"

#include <memory>

#include "AeroModule.h"
#include "AeroViewRules.h"
#include "IslandModule.h"
#include "IslandViewRules.h"
#include "MahjongModule.h"
#include "MahjongViewRules.h"
#include "RoomService.h"

namespace jz {

namespace {
// XORed into the room's seed, so that one seed gives each game a different starting value; mahjong
// takes the seed unchanged.
constexpr uint64_t ISLAND_STREAM = 0x15a7d0e1u;
constexpr uint64_t AERO_STREAM = 0xae20a3e5u;
}  // namespace

GameModules game_modules(uint64_t seed, std::function<double()> unix_seconds) {
    // Must come before the move below, so that the mahjong module receives a callable clock.
    if (!unix_seconds) unix_seconds = RoomService::Clocks::system().unix_seconds;
    GameModules games;
    games.push_back(std::make_unique<MahjongModule>(MahjongModule::matches(seed, std::move(unix_seconds))));
    // Each game draws its matches' seeds from a stream of its own.
    games.push_back(std::make_unique<IslandModule>(IslandModule::matches(seed ^ ISLAND_STREAM)));
    games.push_back(std::make_unique<AeroModule>(AeroModule::matches(seed ^ AERO_STREAM)));
    return games;
}

GameViewRulesList game_view_rules() {
    GameViewRulesList rules;
    rules.push_back(std::make_unique<MahjongViewRules>());
    rules.push_back(std::make_unique<IslandViewRules>());
    rules.push_back(std::make_unique<AeroViewRules>());
    return rules;
}

}  // namespace jz
