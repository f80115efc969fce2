/*
 * Runs a hand, and the match around it, as a state machine on _phase. DRAWING waits for
 * draw_for_current, DISCARDING for discard_tile, RESPONDING for process_action, and GAME_OVER for
 * a new hand. A call in the wrong phase is refused and changes nothing. The private helpers move
 * tiles and set the next phase; the public step that called them then signals the listener once.
 * _last_discard serves both for an ordinary discard and for the tile of an added kong that may be
 * robbed, told apart by rob_gang.
 */
#include "GameRound.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <numeric>

#include "JsonRead.h"
#include "MahjongTile.h"
#include "TileCounts.h"
#include "ClassicRuleSet.h"

namespace jz {

using json = nlohmann::json;

namespace {

constexpr int NINE_TERMINAL_KINDS = 9;

// The hand must already be sorted, as begin_hand leaves it; erasing tiles keeps that order.
void insert_sorted(std::vector<int>& hand, int tile) { hand.insert(std::upper_bound(hand.begin(), hand.end(), tile), tile); }

// Removes `n` copies; the caller has checked that the hand holds them.
void remove_tiles(std::vector<int>& hand, int tile, int n) {
    for (int i = 0; i < n; ++i) hand.erase(std::find(hand.begin(), hand.end(), tile));
}

std::string seat_name(const std::vector<std::string>& names, int seat) {
    // A missing or empty name falls back to the seat counted from one, so seat 0 becomes "Player
    // 1".
    if (size_t(seat) < names.size() && !names[size_t(seat)].empty()) return names[size_t(seat)];
    char name[32];
    std::snprintf(name, sizeof name, "Player %d", seat + 1);
    return name;
}

}  // namespace

json GameRound::LastDiscard::to_json() const {
    if (empty()) return json::object();
    json record = {{"seat", seat}, {"tile", tile}};
    if (rob_gang) record["rob_gang"] = true;
    return record;
}

json GameRound::PendingGang::to_json() const {
    if (empty()) return json::object();
    return {{"seat", seat}, {"tile", tile}, {"type", Meld::JIA_GANG}, {"waiting_seats", waiting_seats}};
}

GameRound::GameRound(GameRandom& random, std::shared_ptr<MahjongRuleSet> rules)
    : _random(random), _rules(rules ? std::move(rules) : std::make_shared<ClassicRuleSet>()) {}

// ---- starting hands ----

bool GameRound::start_round(const std::vector<std::string>& names, int dealer, int round_wind, int round_number) {
    // Every check comes before begin_hand, so a refused start leaves the present match as it was.
    if (_phase != INIT && _phase != GAME_OVER) return false;
    if (dealer < 0 || dealer >= SEATS) return false;
    if (round_wind < 0 || round_wind >= _rules->round_wind_count()) return false;
    if (round_number < 1 || round_number > _rules->player_count()) return false;
    std::vector<std::string> seat_names;
    for (int seat = 0; seat < SEATS; ++seat) seat_names.push_back(seat_name(names, seat));
    begin_hand(seat_names, std::vector<int>(SEATS, _rules->initial_score()), dealer, round_wind, round_number);
    signal_state();
    return true;
}

bool GameRound::start_next_round() {
    if (_phase != GAME_OVER || _players.size() != size_t(SEATS)) return false;
    if (read_bool(_last_round_result, "is_match_over")) return false;
    // A drawn hand or a dealer's win keeps the dealer. Otherwise the winner takes the deal,
    // whichever seat that is, rather than the seat after the dealer.
    bool dealer_keeps = read_bool(_last_round_result, "is_draw") || _win_seat == _dealer_seat || _win_seat < 0;
    int dealer = dealer_keeps ? _dealer_seat : _win_seat;
    int wind = _round_wind, number = _round_number;
    // The number rises only when the deal moves, since the increment sits behind the first test.
    // With four players, a non-dealer's win in round 4 of wind 0 leads to round 1 of wind 1. After
    // the last wind the count wraps to 0, and the max keeps the modulo from dividing by zero.
    if (dealer != _dealer_seat && ++number > _rules->player_count()) {
        number = 1;
        wind = (wind + 1) % std::max(1, _rules->round_wind_count());
    }
    // Names and scores are copied out first because begin_hand replaces the seat records they live
    // in.
    std::vector<std::string> names;
    std::vector<int> scores;
    for (const auto& p : _players) {
        names.push_back(p.nickname);
        scores.push_back(p.score);
    }
    begin_hand(names, scores, dealer, wind, number);
    signal_state();
    return true;
}

bool GameRound::restart_match() {
    if (_phase != GAME_OVER || _players.size() != size_t(SEATS)) return false;
    std::vector<std::string> names;
    for (const auto& p : _players) names.push_back(p.nickname);
    // Only the names carry over: scores return to the initial value, and seat 0 deals round 1 of
    // the first wind.
    begin_hand(names, std::vector<int>(SEATS, _rules->initial_score()), 0, 0, 1);
    signal_state();
    return true;
}

void GameRound::begin_hand(const std::vector<std::string>& names, const std::vector<int>& scores, int dealer,
                           int wind, int number) {
    // Fresh records drop the last hand's tiles, discards and melds. All per-hand fields must be
    // reset before offer_self_actions at the end, which reads the meld flag and the first discards
    // to judge a nine-terminals draw.
    _players.assign(size_t(SEATS), SeatRecord{});
    for (int seat = 0; seat < SEATS; ++seat) {
        _players[size_t(seat)].nickname = names[size_t(seat)];
        _players[size_t(seat)].score = scores[size_t(seat)];
    }
    _dealer_seat = _current_seat = dealer;
    _round_wind = wind;
    _round_number = number;
    _last_discard = {};
    _pending_actions.clear();
    _pending_gang = {};
    _win_seat = -1;
    _last_round_result = json::object();
    // -1 marks a seat that has not discarded yet; nobody_discarded and four_winds_apply rely on
    // it.
    _first_discard_tiles.assign(size_t(SEATS), -1);
    _draw_counts.assign(size_t(SEATS), 0);
    _gang_count = 0;
    _meld_declared = false;
    _last_draw_was_gang = false;

    _deck.emplace(_rules->create_deck(_random));
    auto hands = _deck->deal_to_players(SEATS, dealer);
    _rules->on_hand_started(*_deck);
    for (int seat = 0; seat < SEATS; ++seat) {
        auto& hand = _players[size_t(seat)].hand;
        hand = std::move(hands[size_t(seat)]);
        std::sort(hand.begin(), hand.end());
    }
    // The dealer opens by discarding, without a draw, so its draw count is still 0 on the opening
    // turn.
    _phase = DISCARDING;
    offer_self_actions();
}

// ---- own turn ----

int GameRound::draw_for_current() {
    if (_phase != DRAWING) return -1;
    int tile = _deck->draw();
    // An empty wall ends the hand here. The caller sees -1 for this as well as for a refused call;
    // in this case the phase has become GAME_OVER.
    if (tile < 0) {
        end_as_draw("wall_exhausted");
        signal_state();
        return -1;
    }
    insert_sorted(_players[size_t(_current_seat)].hand, tile);
    ++_draw_counts[size_t(_current_seat)];
    // A draw from the live wall ends any claim to a win on a kong replacement.
    _last_draw_was_gang = false;
    _phase = DISCARDING;
    offer_self_actions();
    signal_state();
    return tile;
}

void GameRound::offer_self_actions() {
    const SeatRecord& me = _players[size_t(_current_seat)];
    // The rule set names the kongs and the win the hand allows; the nine-terminals draw is added
    // here because it depends on the history of the hand, which the rules are not given.
    SelfActions self = _rules->get_self_actions(me.hand, me.melds);
    if (_rules->allows_nine_terminals_draw() && qualifies_for_nine_terminals(_current_seat))
        self.actions.emplace_back("nine_terminals");
    _pending_actions.clear();
    // With nothing to choose the seat goes straight to discarding. Otherwise it must answer first,
    // and "pass" leads it to the discard.
    if (self.actions.empty()) {
        _phase = DISCARDING;
        return;
    }
    PendingAction offer;
    offer.seat = _current_seat;
    offer.actions = std::move(self.actions);
    offer.actions.emplace_back("pass");
    offer.action_tiles = std::move(self.action_tiles);
    offer.self_turn = true;
    _pending_actions.push_back(std::move(offer));
    _phase = RESPONDING;
}

bool GameRound::nobody_discarded() const {
    return std::all_of(_first_discard_tiles.begin(), _first_discard_tiles.end(), [](int t) { return t < 0; });
}

bool GameRound::qualifies_for_nine_terminals(int seat) const {
    // Before the first discard the turn is still the dealer's, so this can hold only on the
    // dealer's opening turn, and a kong declared there ends the chance.
    if (_meld_declared || !nobody_discarded()) return false;
    std::vector<int> kinds;
    // Kinds are counted, not tiles: a pair of the same honour adds one.
    for (int t : _players[size_t(seat)].hand)
        if (MahjongTile::is_terminal_or_honour(t) && TileCounts::count_in(kinds, t) == 0) kinds.push_back(t);
    return int(kinds.size()) >= NINE_TERMINAL_KINDS;
}

bool GameRound::discard_tile(int hand_index) {
    if (_phase != DISCARDING) return false;
    SeatRecord& me = _players[size_t(_current_seat)];
    if (hand_index < 0 || size_t(hand_index) >= me.hand.size()) return false;
    int tile = me.hand[size_t(hand_index)];
    me.hand.erase(me.hand.begin() + hand_index);
    me.discards.push_back(tile);
    // Only the first discard is noted, and it stays noted even if another seat claims the tile, so
    // the four-winds test does not depend on the discard piles.
    if (_first_discard_tiles[size_t(_current_seat)] < 0) _first_discard_tiles[size_t(_current_seat)] = tile;
    _last_discard = {_current_seat, tile, false};
    _last_draw_was_gang = false;

    _pending_actions.clear();
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seat == _current_seat) continue;
        const SeatRecord& other = _players[size_t(seat)];
        ActionOptions options =
            _rules->check_discard_actions(other.hand, other.melds, tile, seat == next_seat(_current_seat));
        if (!options.has_any()) continue;
        PendingAction claim;
        claim.seat = seat;
        claim.actions = options.action_names();
        claim.chi_options = options.can_chi;
        _pending_actions.push_back(std::move(claim));
    }
    if (_pending_actions.empty()) {
        // _current_seat moves on only when nobody can claim; while claims are open it stays with
        // the discarder. The four-winds test comes last because end_as_draw must have the final
        // word on the phase.
        _phase = DRAWING;
        _current_seat = next_seat(_current_seat);
        if (four_winds_apply()) end_as_draw("four_winds");
    } else {
        _rules->sort_pending_actions(_pending_actions);
        _phase = RESPONDING;
    }
    signal_state();
    return true;
}

bool GameRound::four_winds_apply() const {
    if (!_rules->allows_four_winds_draw() || _meld_declared) return false;
    int first = _first_discard_tiles[0];
    // The range test also rejects -1, so seat 0 must have discarded. The comparison below then
    // needs the same tile from all four: 311 four times ends the hand, three times with one seat
    // still at -1 does not.
    if (first < 310 || first > 313) return false;
    return std::all_of(_first_discard_tiles.begin(), _first_discard_tiles.end(), [first](int t) { return t == first; });
}

// ---- answers ----

const PendingAction* GameRound::pending_for(int seat) const {
    // The pointer returned leads into _pending_actions and goes stale as soon as that list is
    // changed.
    for (const auto& p : _pending_actions)
        if (p.seat == seat) return &p;
    return nullptr;
}

bool GameRound::choice_fits(const PendingAction& offer, const std::string& action, const json& choice) const {
    if (action == Meld::CHI) {
        if (!choice.is_array() || choice.size() != 3) return false;
        ChiOption picked{};
        for (size_t i = 0; i < 3; ++i) {
            auto v = whole_number(choice[i], INT_MIN, INT_MAX);
            if (!v) return false;
            picked[i] = int(*v);
        }
        // The three tiles must match an offered run in the same order, lowest first; the same
        // tiles shuffled are refused.
        return std::find(offer.chi_options.begin(), offer.chi_options.end(), picked) != offer.chi_options.end();
    }
    if (action == Meld::AN_GANG || action == Meld::JIA_GANG) {
        // A kong needs one tile, listed under that very kind of kong. Other actions ignore the
        // choice.
        auto v = whole_number(choice, INT_MIN, INT_MAX);
        auto it = offer.action_tiles.find(action);
        return v && it != offer.action_tiles.end() && TileCounts::count_in(it->second, int(*v)) > 0;
    }
    return true;
}

bool GameRound::process_action(int seat, const std::string& action, const json& choice) {
    if (_phase != RESPONDING) return false;
    // Each accepted answer takes effect at once, and a claim that forms a meld or wins drops the
    // other seats' offers. Priority between seats must therefore be settled before this is called,
    // as nothing here weighs one claim against another.
    const PendingAction* offer = pending_for(seat);
    if (!offer || !offer->offers(action) || !choice_fits(*offer, action, choice)) return false;
    // True only for an ordinary discard, so a tile up for robbing can be won but not taken for a
    // meld.
    bool claim = !offer->self_turn && !offer->rob_gang && !_last_discard.empty() && !_last_discard.rob_gang;
    bool accepted = false;
    if (action == "pass") {
        pass(seat);
        accepted = true;
    } else if (action == "hu" && !offer->self_turn && !_last_discard.empty()) {
        settle_win(seat, false);
        accepted = true;
    } else if (action == "zimo" && offer->self_turn) {
        settle_win(seat, true);
        accepted = true;
    } else if (action == "nine_terminals" && offer->self_turn) {
        end_as_draw("nine_terminals");
        accepted = true;
    } else if (action == Meld::PENG && claim) {
        accepted = claim_peng(seat);
    } else if (action == Meld::CHI && claim) {
        accepted = claim_chi(seat, choice);
    } else if (action == Meld::GANG && claim) {
        accepted = claim_gang(seat);
    } else if (action == Meld::AN_GANG && offer->self_turn) {
        // choice_fits has already read this value with the same bounds, so the dereference always
        // finds one.
        accepted = declare_an_gang(seat, int(*whole_number(choice, INT_MIN, INT_MAX)));
    } else if (action == Meld::JIA_GANG && offer->self_turn) {
        accepted = declare_jia_gang(seat, int(*whole_number(choice, INT_MIN, INT_MAX)));
    }
    if (accepted) signal_state();
    return accepted;
}

void GameRound::take_discard_from_discarder() {
    auto& discards = _players[size_t(_last_discard.seat)].discards;
    // The tile leaves the pile only if it is still on top. Only melds take it away; a tile won
    // with "hu" stays in the pile.
    if (!discards.empty() && discards.back() == _last_discard.tile) discards.pop_back();
}

void GameRound::take_claimed_meld(int seat, Meld meld) {
    // This needs _last_discard to find the pile, so it must come before the reset below.
    take_discard_from_discarder();
    _players[size_t(seat)].melds.push_back(std::move(meld));
    _meld_declared = true;
    _last_discard = {};
    _pending_actions.clear();
    // The turn jumps to the claimer, and seats in between lose theirs.
    _current_seat = seat;
}

bool GameRound::claim_peng(int seat) {
    SeatRecord& me = _players[size_t(seat)];
    int tile = _last_discard.tile;
    // Counting before any change means that a refusal leaves the hand and the offer as they were.
    if (TileCounts::count_in(me.hand, tile) < 2) return false;
    remove_tiles(me.hand, tile, 2);
    take_claimed_meld(seat, {Meld::PENG, {tile, tile, tile}});
    // After a peng the seat discards without a draw and without self actions: a kong or a win of
    // its own must wait for a later turn.
    _phase = DISCARDING;
    return true;
}

bool GameRound::claim_chi(int seat, const json& choice) {
    // A chi from any other seat counts as a pass and is reported as accepted.
    if (seat != next_seat(_last_discard.seat)) {
        pass(seat);
        return true;
    }
    std::vector<int> run;
    for (const auto& v : choice) run.push_back(int(*whole_number(v, INT_MIN, INT_MAX)));
    // The discard is one member of the run; the hand gives the other two.
    auto own = std::find(run.begin(), run.end(), _last_discard.tile);
    if (own == run.end()) return false;
    // Tiles are taken from a copy, so a run whose second tile is missing cannot leave the hand
    // half changed.
    std::vector<int> hand = _players[size_t(seat)].hand;
    for (auto it = run.begin(); it != run.end(); ++it) {
        // The discard is skipped by position: for a discard of value 5 and the run 4-5-6, the hand
        // gives up the 4 and the 6.
        if (it == own) continue;
        auto at = std::find(hand.begin(), hand.end(), *it);
        if (at == hand.end()) return false;
        hand.erase(at);
    }
    _players[size_t(seat)].hand = std::move(hand);
    take_claimed_meld(seat, {Meld::CHI, run});
    _phase = DISCARDING;
    return true;
}

bool GameRound::claim_gang(int seat) {
    SeatRecord& me = _players[size_t(seat)];
    int tile = _last_discard.tile;
    if (TileCounts::count_in(me.hand, tile) < 3) return false;
    remove_tiles(me.hand, tile, 3);
    // The count must rise before kong_follow_up, which tests it for the four-kongs draw.
    ++_gang_count;
    take_claimed_meld(seat, {Meld::GANG, {tile, tile, tile, tile}});
    kong_follow_up(seat);
    return true;
}

bool GameRound::declare_an_gang(int seat, int tile) {
    SeatRecord& me = _players[size_t(seat)];
    if (TileCounts::count_in(me.hand, tile) < 4) return false;
    remove_tiles(me.hand, tile, 4);
    me.melds.push_back({Meld::AN_GANG, {tile, tile, tile, tile}});
    _meld_declared = true;
    ++_gang_count;
    _pending_actions.clear();
    // A concealed kong gives nobody the chance to rob it and goes straight on to the replacement
    // tile.
    kong_follow_up(seat);
    return true;
}

bool GameRound::declare_jia_gang(int seat, int tile) {
    const SeatRecord& me = _players[size_t(seat)];
    bool has_peng = std::any_of(me.melds.begin(), me.melds.end(),
                                [tile](const Meld& m) { return m.is(Meld::PENG) && !m.tiles.empty() && m.tiles[0] == tile; });
    if (!has_peng || TileCounts::count_in(me.hand, tile) < 1) return false;
    // Nothing moves yet: the tile stays in the declarer's hand and the peng stays a peng until
    // every possible robber has passed. Recording the tile as the last discard lets a robber's
    // "hu" settle against the declarer like a win on a discard.
    _pending_gang = {seat, tile, {}};
    _last_discard = {seat, tile, true};
    _pending_actions.clear();
    // Seats are gathered in turn order after the declarer: for seat 2 that is 3, 0, 1. Only those
    // who would win on the tile are kept.
    for (int step = 1; step < SEATS; ++step) {
        int other = (seat + step) % SEATS;
        const SeatRecord& p = _players[size_t(other)];
        if (_rules->check_win(p.hand, p.melds, tile) != NONE) _pending_gang.waiting_seats.push_back(other);
    }
    ask_next_robber();
    return true;
}

void GameRound::ask_next_robber() {
    auto& waiting = _pending_gang.waiting_seats;
    // No robber left, or none to begin with, completes the kong at once.
    if (waiting.empty()) {
        complete_added_kong();
        return;
    }
    PendingAction offer;
    offer.seat = waiting.front();
    offer.actions = {"hu", "pass"};
    offer.rob_gang = true;
    // Robbers are asked one at a time, so the nearest who accepts wins alone. Each seat leaves the
    // waiting list when asked, and its pass brings control back here for the next.
    waiting.erase(waiting.begin());
    _pending_actions = {offer};
    _phase = RESPONDING;
}

void GameRound::complete_added_kong() {
    // Both are copied because _pending_gang is cleared before the last use of the seat.
    int seat = _pending_gang.seat, tile = _pending_gang.tile;
    SeatRecord& me = _players[size_t(seat)];
    remove_tiles(me.hand, tile, 1);
    for (Meld& m : me.melds)
        if (m.is(Meld::PENG) && m.tiles[0] == tile) {
            // The peng grows into the kong in place, which keeps the seat's melds in the order
            // they were made.
            m.tiles.push_back(tile);
            m.type = Meld::JIA_GANG;
            break;
        }
    _meld_declared = true;
    ++_gang_count;
    _pending_actions.clear();
    _pending_gang = {};
    _last_discard = {};
    _current_seat = seat;
    kong_follow_up(seat);
}

void GameRound::kong_follow_up(int seat) {
    // Kongs of all seats count together, and the fourth ends the hand before a replacement is
    // drawn.
    if (_rules->allows_four_kongs_draw() && _gang_count >= 4) {
        end_as_draw("four_gangs");
        return;
    }
    int tile = _deck->draw_dead();
    if (tile < 0) {
        end_as_draw("wall_exhausted");
        return;
    }
    insert_sorted(_players[size_t(seat)].hand, tile);
    // A win on this tile scores as a kong draw; the next discard or ordinary draw clears the flag.
    // The replacement is not added to _draw_counts.
    _last_draw_was_gang = true;
    _current_seat = seat;
    _phase = DISCARDING;
    // The new tile may allow another kong or a win, so kongs can follow one another within a turn.
    offer_self_actions();
}

void GameRound::pass(int seat) {
    const PendingAction* offer = pending_for(seat);
    // Both flags are read before the erase, which leaves offer pointing at a removed entry.
    bool was_self = offer->self_turn, was_rob = offer->rob_gang;
    _pending_actions.erase(std::remove_if(_pending_actions.begin(), _pending_actions.end(),
                                          [seat](const PendingAction& p) { return p.seat == seat; }),
                           _pending_actions.end());
    // Declining one's own options keeps the turn; the seat still has to discard.
    if (was_self) {
        _phase = DISCARDING;
        _current_seat = seat;
    } else if (was_rob && _pending_actions.empty() && !_pending_gang.empty()) {
        ask_next_robber();
    } else if (_pending_actions.empty()) {
        // When the fourth wind discard could be claimed, discard_tile left the test open, and it
        // is made here once the last claimant has passed.
        if (four_winds_apply()) {
            end_as_draw("four_winds");
            return;
        }
        _phase = DRAWING;
        // Play resumes after the discarder, not after the seat that happened to pass last.
        _current_seat = next_seat(_last_discard.empty() ? _current_seat : _last_discard.seat);
    } else {
        _rules->sort_pending_actions(_pending_actions);
    }
}

// ---- settlement ----

void GameRound::settle_win(int winner, bool self_drawn) {
    _phase = GAME_OVER;
    _win_seat = winner;
    SeatRecord& me = _players[size_t(winner)];
    bool robbed = !self_drawn && _last_discard.rob_gang;
    // Scoring works on a copy that includes the winning tile. The winner's own hand does not
    // receive a tile won from another seat.
    std::vector<int> scoring = me.hand;
    if (!self_drawn) insert_sorted(scoring, _last_discard.tile);
    // A robbed kong's tile went to the winner: it leaves the declarer's hand.
    if (robbed) remove_tiles(_players[size_t(_last_discard.seat)].hand, _last_discard.tile, 1);

    WinContext context;
    // These facts come from the records of the hand, so they must be read before anything resets
    // them. A first-draw win by a non-dealer needs a draw count of exactly 1 and no meld or kong
    // by any seat.
    context.is_gang_draw = self_drawn && _last_draw_was_gang;
    context.is_rob_gang = robbed;
    context.is_last_tile = self_drawn && _deck->remaining() == 0;
    context.is_tian_hu = self_drawn && winner == _dealer_seat && nobody_discarded() && me.melds.empty();
    context.is_di_hu = self_drawn && winner != _dealer_seat && _draw_counts[size_t(winner)] == 1 && !_meld_declared;
    WinType shape = _rules->check_win(scoring, me.melds);
    ScoreResult score =
        _rules->calculate_score(scoring, me.melds, shape, winner == _dealer_seat, self_drawn, context);

    std::vector<int> changes(size_t(SEATS), 0);
    // On a self-drawn win all three others pay, otherwise only the discarder or the robbed seat.
    // With a payment of 4000 the winner gains 12000 or 4000, and the changes always add up to
    // zero.
    int loser = self_drawn ? -1 : _last_discard.seat;
    for (int seat = 0; seat < SEATS; ++seat) {
        if (seat == winner || (loser >= 0 && seat != loser)) continue;
        changes[size_t(seat)] -= score.payment_points;
        changes[size_t(winner)] += score.payment_points;
    }
    for (int seat = 0; seat < SEATS; ++seat) _players[size_t(seat)].score += changes[size_t(seat)];

    json result = score.to_json();
    result["is_draw"] = false;
    result["winner_seat"] = winner;
    result["loser_seat"] = loser;
    result["score_changes"] = changes;
    result["is_rob_gang"] = robbed;
    // The wind and number are those of the hand just played; start_next_round moves them on later,
    // and refuses to if this says the match is over.
    bool over = _rules->is_match_over(_round_wind, _round_number, winner == _dealer_seat);
    result["is_match_over"] = over;
    if (over) {
        std::vector<int> ranking(static_cast<size_t>(SEATS));
        std::iota(ranking.begin(), ranking.end(), 0);
        // Scores are already updated here. The stable sort starts from seat order, so equal scores
        // rank the lower seat first.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [this](int a, int b) { return _players[size_t(a)].score > _players[size_t(b)].score; });
        result["final_ranking"] = ranking;
    }
    _last_round_result = std::move(result);
    end_hand();
}

void GameRound::end_as_draw(const char* reason) {
    _phase = GAME_OVER;
    _win_seat = -1;
    // A drawn hand moves no points and never ends the match, so start_next_round follows with the
    // same dealer, wind and number.
    _last_round_result = {{"is_draw", true},
                          {"winner_seat", -1},
                          {"loser_seat", -1},
                          {"fan", 0},
                          {"base_points", 0},
                          {"score_changes", std::vector<int>(size_t(SEATS), 0)},
                          {"draw_reason", reason},
                          {"is_match_over", false}};
    end_hand();
}

void GameRound::end_hand() {
    _pending_actions.clear();
    _pending_gang = {};
}

// ---- reading ----

json GameRound::get_state() const {
    json players = json::array();
    for (const auto& p : _players) {
        json melds = json::array();
        for (const auto& m : p.melds) melds.push_back(m.to_json());
        // A seat's concealed tiles appear only as a count; get_my_hand returns the tiles
        // themselves.
        players.push_back({{"nickname", p.nickname},
                           {"score", p.score},
                           {"concealed", p.hand.size()},
                           {"discards", p.discards},
                           {"melds", melds}});
    }
    json pending = json::array();
    for (const auto& p : _pending_actions) pending.push_back(p.to_json());
    json state = {{"phase", int(_phase)},
                  {"current_seat", _current_seat},
                  {"dealer_seat", _dealer_seat},
                  {"round_wind", _round_wind},
                  {"round_number", _round_number},
                  {"remaining", _deck ? _deck->remaining() : 0},
                  {"last_discard", _last_discard.to_json()},
                  {"pending_actions", pending},
                  {"pending_gang", _pending_gang.to_json()},
                  {"win_seat", _win_seat},
                  {"round_result", _last_round_result},
                  {"players", players},
                  {"rules", _rules->metadata()}};
    json extra = _rules->round_metadata();
    // Entries from the rule set are merged last and replace any key of the same name above.
    if (extra.is_object())
        for (auto it = extra.begin(); it != extra.end(); ++it) state[it.key()] = it.value();
    return state;
}

std::vector<int> GameRound::get_my_hand(int seat) const {
    if (seat < 0 || size_t(seat) >= _players.size()) return {};
    return _players[size_t(seat)].hand;
}

void GameRound::signal_state() const {
    // The state is built only when somebody listens. The listener runs inside the public call,
    // after its changes are complete but before it returns.
    if (_listener) _listener(get_state());
}

}  // namespace jz
