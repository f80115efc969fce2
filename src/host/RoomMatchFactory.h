#pragma once
// The match engines a hosted room plays: mahjong through `MahjongMatch`. Each match draws its
// randomness from a generator seeded here, so a room seeded alike plays alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GameRandom.h"
#include "MatchFactory.h"

namespace jz {

class RoomMatchFactory final : public MatchFactory {
public:
    // `unix_seconds` stamps the mahjong match id; none: the system clock.
    explicit RoomMatchFactory(uint64_t seed, std::function<double()> unix_seconds = nullptr);

    bool offers(std::string_view game) const override;
    std::unique_ptr<MahjongEngine> mahjong(const std::vector<GameSeat>& seats, const json& options,
                                           int64_t now_ms) override;
    // The island and aeroplane engines are not part of this build.
    std::unique_ptr<IslandEngine> island(const std::vector<GameSeat>& seats, const std::string& match_id,
                                         int64_t now_ms) override;
    std::unique_ptr<AeroEngine> aeroplane(const std::vector<GameSeat>& seats, const std::string& match_id,
                                          int64_t now_ms) override;

private:
    GameRandom _seeds;
    std::function<double()> _unix_seconds;
};

}  // namespace jz
