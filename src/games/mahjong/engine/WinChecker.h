#pragma once
// Whether a set of tiles is a complete winning shape.
#include <array>
#include <vector>

#include "Meld.h"
#include "TileCounts.h"

namespace jz {

enum WinType { NONE = 0, STANDARD = 1, SEVEN_PAIRS = 2, THIRTEEN_ORPHANS = 3 };

class WinChecker {
public:
    static constexpr std::array<int, 13> ORPHAN_IDS{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 316};

    // A fully concealed hand, with `new_tile` added when it is >= 0. Thirteen orphans are
    // tested first, then seven pairs, then four sets and a pair.
    static WinType check_win(const std::vector<int>& hand, int new_tile = -1);
    // The concealed part of a seat that may hold melds; with a meld only the standard shape wins.
    static WinType check_win_with_melds(const std::vector<int>& hand, const Melds& melds, int new_tile = -1);
    // Four sets and a pair (with no melds) on any tiles.
    static bool _is_standard_win(const std::vector<int>& tiles);

    // Shape tests on counts.
    static bool is_thirteen_orphans(const TileCounts& counts);
    static bool is_seven_pairs(const TileCounts& counts);
    // Some pair plus sets using every remaining tile.
    static bool is_standard_shape(TileCounts counts);
    // Every tile used in triplets and sequences.
    static bool splits_into_sets(TileCounts& counts, int from = 0);
};

}  // namespace jz
