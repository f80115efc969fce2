#pragma once
// The classic family with a wildcard picked at every hand: the wildcard may stand for any tile
// in a win, but is never claimed, melded or konged.
#include <vector>

#include <nlohmann/json.hpp>

#include "ClassicRuleSet.h"

namespace jz {

class WildcardRuleSet : public ClassicRuleSet {
public:
    int wildcard_indicator_tile_id() const { return _indicator; }
    int wildcard_tile_id() const override { return _wildcard; }

    // {} without a wildcard, else {"wildcard": {"indicatorTileId", "tileId", "public": true}}.
    nlohmann::json round_metadata() const override;
    // "hu" by the variant's own win test; a discarded wildcard offers nothing else, and the
    // other claims are judged on the hand without its wildcards.
    ActionOptions check_discard_actions(const std::vector<int>& hand, const Melds& melds, int discarded_tile,
                                        bool is_next_seat) const override;
    // The inherited offer without any kong of the wildcard.
    SelfActions get_self_actions(const std::vector<int>& hand, const Melds& melds) const override;

protected:
    // The hand's wildcard: none when the indicator is -1, else `next(indicator)`.
    void set_wildcard(int indicator, int wildcard);
    void clear_wildcard() { set_wildcard(-1, -1); }
    bool is_wildcard(int tile) const { return _wildcard >= 0 && tile == _wildcard; }
    std::vector<int> natural_tiles(const std::vector<int>& hand) const;
    // The tile after `tile` in the cycle first..last, -1 outside it.
    static int next_in_cycle(int tile, int first, int last);
    // The next value of a numbered tile's suit, 9 followed by 1; -1 for any other tile.
    static int next_numbered(int tile);

private:
    int _indicator = -1;
    int _wildcard = -1;
};

}  // namespace jz
