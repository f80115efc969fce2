/*
 * Works out claims and kongs purely from tile counts and the win check, keeping no state. check
 * covers another seat's discard, which must not yet be in the hand passed in; the two kong queries
 * cover the seat's own turn. An invalid discard gives no options at all.
 */
#include "ActionChecker.h"

#include <algorithm>

#include "MahjongTile.h"
#include "TileCounts.h"
#include "WinChecker.h"

namespace jz {

namespace {

bool holds(const std::vector<int>& hand, int tile) { return TileCounts::count_in(hand, tile) > 0; }

}  // namespace

// Options with nothing in them still give "pass", so has_any decides whether a seat is asked.
std::vector<std::string> ActionChecker::ActionOptions::action_names() const {
    std::vector<std::string> names;
    if (can_hu) names.emplace_back("hu");
    if (can_ming_gang) names.emplace_back("gang");
    if (can_peng) names.emplace_back("peng");
    if (!can_chi.empty()) names.emplace_back("chi");
    names.emplace_back("pass");
    return names;
}

ActionOptions ActionChecker::check(const std::vector<int>& hand, const Melds& melds, int discarded_tile,
                                   bool is_next_seat) {
    ActionOptions options;
    if (!MahjongTile::is_valid(discarded_tile)) return options;
    options.can_hu = WinChecker::check_win_with_melds(hand, melds, discarded_tile) != NONE;
    // Three copies in hand allow both the kong and the peng, and both are offered.
    int same = TileCounts::count_in(hand, discarded_tile);
    options.can_ming_gang = same >= 3;
    options.can_peng = same >= 2;
    if (is_next_seat) options.can_chi = _find_chi_options(hand, discarded_tile);
    return options;
}

std::vector<ChiOption> ActionChecker::_find_chi_options(const std::vector<int>& hand, int t) {
    std::vector<ChiOption> options;
    if (!MahjongTile::is_valid(t) || MahjongTile::is_honour(t)) return options;
    int v = MahjongTile::get_value(t);
    // The value bounds keep a run inside its suit. For a discard of value 5 and a hand holding 3,
    // 4, 6 and 7, the runs are 5-6-7, 4-5-6 and 3-4-5, in that order.
    if (v <= 7 && holds(hand, t + 1) && holds(hand, t + 2)) options.push_back({t, t + 1, t + 2});
    if (v >= 2 && v <= 8 && holds(hand, t - 1) && holds(hand, t + 1)) options.push_back({t - 1, t, t + 1});
    if (v >= 3 && holds(hand, t - 2) && holds(hand, t - 1)) options.push_back({t - 2, t - 1, t});
    return options;
}

std::vector<int> ActionChecker::get_jia_gang_tiles(const std::vector<int>& hand, const Melds& melds) {
    std::vector<int> tiles;
    for (const Meld& meld : melds) {
        if (!meld.is(Meld::PENG) || meld.tiles.empty()) continue;
        int tile = meld.tiles.front();
        if (holds(hand, tile) && !holds(tiles, tile)) tiles.push_back(tile);
    }
    return tiles;
}

std::vector<int> ActionChecker::can_an_gang(const std::vector<int>& hand) {
    std::vector<int> tiles;
    for (int id : MahjongTile::ALL_IDS)
        if (TileCounts::count_in(hand, id) == 4) tiles.push_back(id);
    return tiles;
}

}  // namespace jz
