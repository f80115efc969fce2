#pragma once
// One hand of four-seat mahjong after another: deal, draws, discards, claims, own
// declarations, settlement, and the next dealer, wind and hand number. Every variant rule is
// asked of the rule set. A refused operation answers false (or -1), changes nothing and
// signals nothing; an accepted one signals the new state exactly once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "Meld.h"
#include "PendingAction.h"
#include "TileDeck.h"
#include "MahjongRuleSet.h"

namespace jz {

class GameRound {
public:
    static constexpr int SEATS = 4;

    enum Phase { INIT = 0, DRAWING = 1, DISCARDING = 2, RESPONDING = 3, GAME_OVER = 4 };

    struct SeatRecord {
        std::vector<int> hand;      // concealed tiles, always sorted ascending
        std::vector<int> discards;  // in discard order, less those claimed
        Melds melds;                // in the order declared
        int score = 0;
        std::string nickname;
    };

    // The latest discard, or the tile of an added kong that may be robbed (seat = declarer).
    struct LastDiscard {
        int seat = -1;
        int tile = -1;
        bool rob_gang = false;
        bool empty() const { return seat < 0; }
        nlohmann::json to_json() const;
    };

    // An added kong waiting for the seats that could rob it.
    struct PendingGang {
        int seat = -1;
        int tile = -1;
        std::vector<int> waiting_seats;  // still to be asked after the seat asked now
        bool empty() const { return seat < 0; }
        nlohmann::json to_json() const;
    };

    using StateListener = std::function<void(const nlohmann::json& state)>;

    // Without a rule set the classic one plays. Walls are shuffled with `random`, which must
    // outlive the engine.
    explicit GameRound(GameRandom& random, std::shared_ptr<MahjongRuleSet> rules = nullptr);

    // The first hand of a match, every seat at the initial score. False for a dealer, wind or
    // hand number outside the table.
    bool start_round(const std::vector<std::string>& names, int dealer, int round_wind, int round_number);
    // The next hand of the match; false unless a hand is over and the match goes on.
    bool start_next_round();
    // A new match with the same names; false unless a hand is over.
    bool restart_match();
    // The current seat draws: the tile, or -1 (wrong phase, or the wall is used up, which
    // ends the hand).
    int draw_for_current();
    // The current seat discards the tile at that index of its sorted hand.
    bool discard_tile(int hand_index);
    // An answer to a pending offer. `choice`: the chi option for "chi", the tile for
    // "an_gang" and "jia_gang".
    bool process_action(int seat, const std::string& action, const nlohmann::json& choice = nullptr);

    // The hand as every seat may see it: concealed tiles only as counts.
    nlohmann::json get_state() const;
    // The seat's concealed tiles; empty for a seat outside the table.
    std::vector<int> get_my_hand(int seat) const;

    void on_state_changed(StateListener listener) { _listener = std::move(listener); }

    Phase phase() const { return _phase; }
    int current_seat() const { return _current_seat; }
    int dealer_seat() const { return _dealer_seat; }
    int round_wind() const { return _round_wind; }
    int round_number() const { return _round_number; }
    int win_seat() const { return _win_seat; }
    const std::vector<PendingAction>& pending_actions() const { return _pending_actions; }
    const LastDiscard& last_discard() const { return _last_discard; }
    const PendingGang& pending_gang() const { return _pending_gang; }
    const nlohmann::json& last_round_result() const { return _last_round_result; }
    const std::vector<SeatRecord>& players() const { return _players; }
    const MahjongRuleSet& rules() const { return *_rules; }
    const TileDeck* deck() const { return _deck ? &*_deck : nullptr; }

private:
    void begin_hand(const std::vector<std::string>& names, const std::vector<int>& scores, int dealer, int wind,
                    int number);
    void offer_self_actions();
    bool qualifies_for_nine_terminals(int seat) const;
    bool four_winds_apply() const;
    bool nobody_discarded() const;
    int next_seat(int seat) const { return (seat + 1) % SEATS; }
    const PendingAction* pending_for(int seat) const;
    bool choice_fits(const PendingAction& offer, const std::string& action, const nlohmann::json& choice) const;

    bool claim_peng(int seat);
    bool claim_chi(int seat, const nlohmann::json& choice);
    bool claim_gang(int seat);
    bool declare_an_gang(int seat, int tile);
    bool declare_jia_gang(int seat, int tile);
    void pass(int seat);
    void take_discard_from_discarder();
    void take_claimed_meld(int seat, Meld meld);
    void kong_follow_up(int seat);
    void ask_next_robber();
    void complete_added_kong();
    void settle_win(int winner, bool self_drawn);
    void end_as_draw(const char* reason);
    void end_hand();
    void signal_state() const;

    GameRandom& _random;
    std::shared_ptr<MahjongRuleSet> _rules;
    std::optional<TileDeck> _deck;
    std::vector<SeatRecord> _players;
    int _dealer_seat = 0;
    int _current_seat = 0;
    Phase _phase = INIT;
    int _round_wind = 0;
    int _round_number = 1;
    LastDiscard _last_discard;
    std::vector<PendingAction> _pending_actions;
    PendingGang _pending_gang;
    int _win_seat = -1;
    nlohmann::json _last_round_result = nlohmann::json::object();
    // Per-hand bookkeeping.
    std::vector<int> _first_discard_tiles;
    std::vector<int> _draw_counts;  // live draws; kong replacements not counted
    int _gang_count = 0;
    bool _meld_declared = false;
    bool _last_draw_was_gang = false;
    StateListener _listener;
};

}  // namespace jz
