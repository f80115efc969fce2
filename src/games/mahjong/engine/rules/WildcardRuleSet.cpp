/*
 * Holds the wildcard of the current hand and bends the classic offers around it: it counts towards
 * a win but not towards claims or kongs. Subclasses choose it through set_wildcard(), and the
 * other methods read it from there.
 */
#include "WildcardRuleSet.h"

#include <algorithm>

#include "MahjongTile.h"

namespace jz {

void WildcardRuleSet::set_wildcard(int indicator, int wildcard) {
    // Both tiles are kept or neither, so an indicator without a successor leaves no half-set
    // state.
    bool known = indicator >= 0 && wildcard >= 0;
    _indicator = known ? indicator : -1;
    _wildcard = known ? wildcard : -1;
}

nlohmann::json WildcardRuleSet::round_metadata() const {
    if (_wildcard < 0) return nlohmann::json::object();
    return {{"wildcard", {{"indicatorTileId", _indicator}, {"tileId", _wildcard}, {"public", true}}}};
}

std::vector<int> WildcardRuleSet::natural_tiles(const std::vector<int>& hand) const {
    std::vector<int> natural;
    natural.reserve(hand.size());
    std::copy_if(hand.begin(), hand.end(), std::back_inserter(natural), [this](int t) { return !is_wildcard(t); });
    return natural;
}

ActionOptions WildcardRuleSet::check_discard_actions(const std::vector<int>& hand, const Melds& melds,
                                                     int discarded_tile, bool is_next_seat) const {
    ActionOptions options;
    if (!MahjongTile::is_valid(discarded_tile)) return options;
    if (!is_wildcard(discarded_tile)) {
        options = ActionChecker::check(natural_tiles(hand), melds, discarded_tile, is_next_seat);
    }
    // Set after the claim check, which replaces the whole options object. The win test gets the
    // full hand, as wildcards do count there.
    options.can_hu = check_win(hand, melds, discarded_tile) != NONE;
    return options;
}

SelfActions WildcardRuleSet::get_self_actions(const std::vector<int>& hand, const Melds& melds) const {
    SelfActions self = ClassicRuleSet::get_self_actions(hand, melds);
    // The inherited kong search looks at plain tiles, so it could offer four wildcards as a kong.
    if (_wildcard >= 0) self.remove_tile(_wildcard);
    return self;
}

int WildcardRuleSet::next_in_cycle(int tile, int first, int last) {
    if (tile < first || tile > last) return -1;
    return tile == last ? first : tile + 1;
}

int WildcardRuleSet::next_numbered(int tile) {
    if (!MahjongTile::is_valid(tile) || MahjongTile::is_honour(tile)) return -1;
    // For 109 the base is 100 and the cycle runs from 101 to 109, so the result is 101.
    int suit_base = MahjongTile::get_suit(tile) * 100;
    return next_in_cycle(tile, suit_base + 1, suit_base + 9);
}

}  // namespace jz
