/*
 * Adds a seven-pairs switch to the classic win test and makes the offer on a discard follow it.
 * The inherited answer stands unless it is seven pairs with the switch off.
 */
#include "JorviZetRuleSet.h"

#include "JsonRead.h"
#include "MahjongTile.h"

namespace jz {

JorviZetRuleSet::JorviZetRuleSet(const nlohmann::json& options) : _seven_pairs(read_bool(options, "sevenPairs")) {}

ActionOptions JorviZetRuleSet::check_discard_actions(const std::vector<int>& hand, const Melds& melds,
                                                     int discarded_tile, bool is_next_seat) const {
    ActionOptions options = ClassicRuleSet::check_discard_actions(hand, melds, discarded_tile, is_next_seat);
    // Set again here because the inherited check does not ask this class's check_win().
    options.can_hu = MahjongTile::is_valid(discarded_tile) && check_win(hand, melds, discarded_tile) != NONE;
    return options;
}

WinType JorviZetRuleSet::check_win(const std::vector<int>& hand, const Melds& melds, int new_tile) const {
    WinType type = ClassicRuleSet::check_win(hand, melds, new_tile);
    if (type != SEVEN_PAIRS || _seven_pairs) return type;
    // Seven pairs are tested before the standard shape, so a hand such as 11 22 33 44 55 66 77,
    // which is also 123 123 456 456 77, needs a second test.
    std::vector<int> tiles = hand;
    if (new_tile >= 0) tiles.push_back(new_tile);
    return WinChecker::_is_standard_win(tiles) ? STANDARD : NONE;
}

nlohmann::json JorviZetRuleSet::metadata() const {
    nlohmann::json record = ClassicRuleSet::metadata();
    record["sevenPairs"] = _seven_pairs;
    return record;
}

}  // namespace jz
