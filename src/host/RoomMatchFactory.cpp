/*
 * Makes a `MahjongMatch` on request, seeds it from the factory's own generator and sets it up
 * before handing it over. The other two makers return null, in step with `offers`, which accepts
 * mahjong alone.
 */
#include "RoomMatchFactory.h"

#include <cmath>

#include "GameManifest.h"
#include "MahjongMatch.h"
#include "RoomService.h"

namespace jz {

RoomMatchFactory::RoomMatchFactory(uint64_t seed, std::function<double()> unix_seconds)
    : _seeds(seed), _unix_seconds(unix_seconds ? std::move(unix_seconds) : RoomService::Clocks::system().unix_seconds) {}

bool RoomMatchFactory::offers(std::string_view game) const { return game == GameManifest::MAHJONG; }

std::unique_ptr<MahjongEngine> RoomMatchFactory::mahjong(const std::vector<GameSeat>& seats, const json& options,
                                                         int64_t) {
    // Each match takes the next seed, so what a match plays depends on how many were made before
    // it as well as on the factory's seed.
    auto match = std::make_unique<MahjongMatch>(_seeds.next());
    // The match is stamped with whole seconds from the factory's clock; the millisecond argument
    // is not used.
    match->setup(seats, options, int64_t(std::floor(_unix_seconds())));
    return match;
}

std::unique_ptr<IslandEngine> RoomMatchFactory::island(const std::vector<GameSeat>&, const std::string&, int64_t) {
    return nullptr;
}

std::unique_ptr<AeroEngine> RoomMatchFactory::aeroplane(const std::vector<GameSeat>&, const std::string&, int64_t) {
    return nullptr;
}

}  // namespace jz
