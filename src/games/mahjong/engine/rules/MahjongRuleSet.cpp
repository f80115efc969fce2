/*
 * Supplies the default behaviour of a rule set, mostly by passing the question to the deck, the
 * action checker, the win checker or the fan calculator. The methods call each other through
 * virtual functions, so a variant that overrides one, such as check_win(), also changes what the
 * defaults built on it offer.
 */
#include "MahjongRuleSet.h"

#include <algorithm>

#include "MahjongTile.h"

namespace jz {

std::vector<int> MahjongRuleSet::tile_ids() const {
    return {MahjongTile::ALL_IDS.begin(), MahjongTile::ALL_IDS.end()};
}

int MahjongRuleSet::copies_per_tile(int) const { return 4; }

TileDeck MahjongRuleSet::create_deck(GameRandom& random) const {
    // The callback reaches the virtual copies_per_tile(), so an override shapes the wall without a
    // new create_deck().
    return TileDeck(random, tile_ids(), [this](int tile) { return copies_per_tile(tile); }, dead_wall_size());
}

void MahjongRuleSet::on_hand_started(const TileDeck&) {}

// An empty object, so merging it into the state adds no keys.
nlohmann::json MahjongRuleSet::round_metadata() const { return nlohmann::json::object(); }

ActionOptions MahjongRuleSet::check_discard_actions(const std::vector<int>& hand, const Melds& melds,
                                                    int discarded_tile, bool is_next_seat) const {
    return ActionChecker::check(hand, melds, discarded_tile, is_next_seat);
}

SelfActions MahjongRuleSet::get_self_actions(const std::vector<int>& hand, const Melds& melds) const {
    SelfActions self;
    // The drawn tile is already in the hand, so no new tile is passed; passing it would count it
    // twice.
    if (check_win(hand, melds) != NONE) self.actions.emplace_back("zimo");
    if (auto tiles = ActionChecker::can_an_gang(hand); !tiles.empty()) {
        self.actions.emplace_back(Meld::AN_GANG);
        self.action_tiles[Meld::AN_GANG] = std::move(tiles);
    }
    if (auto tiles = ActionChecker::get_jia_gang_tiles(hand, melds); !tiles.empty()) {
        self.actions.emplace_back(Meld::JIA_GANG);
        self.action_tiles[Meld::JIA_GANG] = std::move(tiles);
    }
    return self;
}

WinType MahjongRuleSet::check_win(const std::vector<int>& hand, const Melds& melds, int new_tile) const {
    return WinChecker::check_win_with_melds(hand, melds, new_tile);
}

ScoreResult MahjongRuleSet::calculate_score(const std::vector<int>& hand, const Melds& melds, int win_type,
                                            bool is_dealer, bool is_self_draw, const WinContext& context) const {
    return FanCalculator::calculate(hand, melds, win_type, is_dealer, is_self_draw, context);
}

int MahjongRuleSet::action_rank(const std::string& action) {
    if (action == "zimo" || action == "hu") return 0;
    if (action == "gang") return 1;
    if (action == "peng") return 2;
    if (action == "chi") return 3;
    if (action == "pass") return 4;
    // Unknown actions rank behind "pass".
    return 99;
}

void MahjongRuleSet::sort_pending_actions(std::vector<PendingAction>& pending) const {
    // A claim counts by its best action: one with "peng" and "hu" ranks 0 and goes before one with
    // "gang". An empty list keeps 99 and goes last.
    auto rank = [](const PendingAction& p) {
        int best = 99;
        for (const auto& action : p.actions) best = std::min(best, action_rank(action));
        return best;
    };
    // Stable, so claims of equal rank keep the order they came in.
    std::stable_sort(pending.begin(), pending.end(),
                     [&](const PendingAction& a, const PendingAction& b) { return rank(a) < rank(b); });
}

bool MahjongRuleSet::is_match_over(int round_wind, int round_number, bool dealer_continues) const {
    // Winds count from 0 and hands from 1: with four of each, the match ends at wind 3, hand 4,
    // unless the dealer continues.
    return round_wind == round_wind_count() - 1 && round_number == player_count() && !dealer_continues;
}

nlohmann::json MahjongRuleSet::metadata() const {
    return {{"ruleId", rule_id()},
            {"ruleVersion", rule_version()},
            {"displayName", display_name()},
            {"playerCount", player_count()}};
}

}  // namespace jz
