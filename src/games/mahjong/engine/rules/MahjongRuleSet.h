#pragma once
// Every rule that differs between variants, asked of one object. The hand engine holds one
// for the whole match and decides no such question itself.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "ActionChecker.h"
#include "FanCalculator.h"
#include "Meld.h"
#include "PendingAction.h"
#include "TileDeck.h"
#include "WinChecker.h"

namespace jz {

class MahjongRuleSet {
public:
    virtual ~MahjongRuleSet() = default;

    virtual std::string rule_id() const { return "base"; }
    virtual int rule_version() const { return 1; }
    virtual std::string display_name() const { return "Base"; }
    virtual int player_count() const { return 4; }
    virtual int round_wind_count() const { return 4; }
    virtual int initial_score() const { return 25000; }
    virtual std::vector<int> tile_ids() const;
    virtual int copies_per_tile(int tile_id) const;
    virtual int dead_wall_size() const { return TileDeck::DEAD_WALL; }
    // A filled, shuffled wall from tile_ids(), copies_per_tile() and dead_wall_size().
    virtual TileDeck create_deck(GameRandom& random) const;
    // After the deal, before the hands are sorted: where a rule set picks its wildcard.
    virtual void on_hand_started(const TileDeck& deck);
    // Keys merged into the top level of the hand engine's state.
    virtual nlohmann::json round_metadata() const;
    // The wildcard of the current hand, -1 in a variant or hand without one.
    virtual int wildcard_tile_id() const { return -1; }
    virtual ActionOptions check_discard_actions(const std::vector<int>& hand, const Melds& melds, int discarded_tile,
                                                bool is_next_seat) const;
    // The hand already holds the drawn tile.
    virtual SelfActions get_self_actions(const std::vector<int>& hand, const Melds& melds) const;
    virtual WinType check_win(const std::vector<int>& hand, const Melds& melds, int new_tile = -1) const;
    // `hand` is the winner's concealed tiles including the winning tile.
    virtual ScoreResult calculate_score(const std::vector<int>& hand, const Melds& melds, int win_type,
                                        bool is_dealer, bool is_self_draw, const WinContext& context) const;
    // Orders claims by their best action: hu/zimo, gang, peng, chi, pass, anything else.
    virtual void sort_pending_actions(std::vector<PendingAction>& pending) const;
    virtual bool allows_nine_terminals_draw() const { return false; }
    virtual bool allows_four_winds_draw() const { return false; }
    virtual bool allows_four_kongs_draw() const { return false; }
    // Asked after a win only: the last hand of the last wind, won by a seat other than the dealer.
    virtual bool is_match_over(int round_wind, int round_number, bool dealer_continues) const;
    // {"ruleId", "ruleVersion", "displayName", "playerCount"}; subclasses add their switches.
    virtual nlohmann::json metadata() const;

    static int action_rank(const std::string& action);
};

}  // namespace jz
