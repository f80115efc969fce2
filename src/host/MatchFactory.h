#pragma once
// Where the room host gets its match engines. Each maker sets the engine up with the seats
// (members in room order, then AI seats) and hands it over; nothing when the game cannot be
// played in this build.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "AeroEngine.h"
#include "GameSeat.h"
#include "IslandEngine.h"
#include "MahjongEngine.h"

namespace jz {

using json = nlohmann::json;

class MatchFactory {
public:
    virtual ~MatchFactory() = default;

    // Whether a match of `game` can be made at all.
    virtual bool offers(std::string_view game) const = 0;
    // Four seats; `options` is the room's `MahjongOptions` with "responseSeconds".
    virtual std::unique_ptr<MahjongEngine> mahjong(const std::vector<GameSeat>& seats, const json& options,
                                                   int64_t now_ms) = 0;
    // Two to six seats; the match starts in its setup phase.
    virtual std::unique_ptr<IslandEngine> island(const std::vector<GameSeat>& seats, const std::string& match_id,
                                                 int64_t now_ms) = 0;
    // Two to four seats; play starts at once.
    virtual std::unique_ptr<AeroEngine> aeroplane(const std::vector<GameSeat>& seats, const std::string& match_id,
                                                  int64_t now_ms) = 0;
};

}  // namespace jz
