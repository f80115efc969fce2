/*
 * Derives the hand's wildcard from the deck's indicator tile and tests wins with a solver built
 * for that wildcard. on_hand_started() has to run before check_win() in each hand.
 */
#include "TonghuaRuleSet.h"

#include "WildcardHandShapeSolver.h"

namespace jz {

namespace {
constexpr int EAST = 310, WHITE = 316;
}  // namespace

void TonghuaRuleSet::on_hand_started(const TileDeck& deck) {
    int indicator = deck.get_tonghua_wildcard_indicator();
    set_wildcard(indicator, next_tile_in_sequence(indicator));
}

int TonghuaRuleSet::next_tile_in_sequence(int tile_id) {
    if (int next = next_numbered(tile_id); next >= 0) return next;
    // White, 316, is followed by East, 310.
    return next_in_cycle(tile_id, EAST, WHITE);
}

WinType TonghuaRuleSet::check_win(const std::vector<int>& hand, const Melds& melds, int new_tile) const {
    // Without a wildcard the inherited classic test decides.
    if (wildcard_tile_id() < 0) return WildcardRuleSet::check_win(hand, melds, new_tile);
    return WildcardHandShapeSolver(wildcard_tile_id()).check_win_with_melds(hand, melds, new_tile);
}

}  // namespace jz
