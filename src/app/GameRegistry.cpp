#include "GameRegistry.h"

#include <memory>

#include "AeroModule.h"
#include "IslandModule.h"
#include "MahjongModule.h"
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

}  // namespace jz
