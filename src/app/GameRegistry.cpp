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

GameModules game_modules(uint64_t seed, std::function<double()> unix_seconds) {
    if (!unix_seconds) unix_seconds = RoomService::Clocks::system().unix_seconds;
    GameModules games;
    games.push_back(std::make_unique<MahjongModule>(MahjongModule::matches(seed, std::move(unix_seconds))));
    games.push_back(std::make_unique<IslandModule>());
    games.push_back(std::make_unique<AeroModule>());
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
