#pragma once
// The win test of a hand that may hold wildcards, each standing for any tile: four sets and a
// pair, seven pairs and thirteen orphans. The set search is memoised for the solver's life, so
// one solver serves one question.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "Meld.h"
#include "TileCounts.h"
#include "WinChecker.h"

namespace jz {

class WildcardHandShapeSolver {
public:
    explicit WildcardHandShapeSolver(int wildcard_tile_id) : _wildcard(wildcard_tile_id) {}

    // Without melds all three shapes (thirteen orphans first, then seven pairs); with melds the
    // standard shape only.
    WinType check_win_with_melds(const std::vector<int>& hand, const Melds& melds, int new_tile = -1);

    static bool is_thirteen_orphans(const TileCounts& natural, int wild);
    static bool is_seven_pairs(const TileCounts& natural, int wild);

private:
    using Key = std::array<uint8_t, MahjongTile::KINDS + 2>;

    bool is_standard(TileCounts& natural, int wild, int sets);
    // Every natural tile and wildcard used in exactly `sets` triplets and sequences.
    bool splits(TileCounts& natural, int wild, int sets);

    int _wildcard;
    std::map<Key, bool> _memo;
};

}  // namespace jz
