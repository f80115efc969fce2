/*
 * Plays complete matches without a clock by asking the AI for each decision and feeding it
 * straight into the hand engine. A match loops over hands, a hand loops over steps, and each step
 * makes the one move that the round's phase calls for. The watcher runs after a hand starts and
 * after each accepted move, so it sees the state that move left.
 */
#include "MahjongSelfPlay.h"

#include "ClaimPriority.h"

namespace jz {

namespace {
// More engine moves than any hand can take: a hand past it is stuck.
constexpr int MAX_MOVES_PER_HAND = 2000;
}  // namespace

// `_round` is built on `_random`, so the generator must stay declared before it.
MahjongSelfPlay::MahjongSelfPlay(std::shared_ptr<MahjongRuleSet> rules, uint64_t seed)
    : _random(seed), _round(_random, std::move(rules)) {}

void MahjongSelfPlay::hand_started() {
    ++_hands;
    // Refreshed at each hand start, before the AI makes its first choice of that hand.
    _ai.wildcard = _round.rules().wildcard_tile_id();
    if (_watcher) _watcher();
}

bool MahjongSelfPlay::play_match(int max_hands) {
    _hands = 0;
    int dealer = int(_random.range(0, GameRound::SEATS - 1));
    if (!_round.start_round({}, dealer, 0, 1)) return false;
    hand_started();
    for (;;) {
        if (!play_hand()) return false;
        // Tested before the hand limit, so a match that ends on its last allowed hand still counts
        // as finished. With `max_hands` 1, an unfinished first hand gives 1 >= 1 and returns
        // false.
        if (_round.last_round_result().value("is_match_over", false)) return true;
        if (_hands >= max_hands || !_round.start_next_round()) return false;
        hand_started();
    }
}

bool MahjongSelfPlay::play_hand() {
    for (int moves = 0; moves < MAX_MOVES_PER_HAND; ++moves) {
        // Checked before stepping, since `move` returns false in a finished hand and that would
        // read as a refusal.
        if (_round.phase() == GameRound::GAME_OVER) return true;
        if (!step()) return false;
    }
    return false;
}

bool MahjongSelfPlay::step() {
    bool accepted = move();
    if (accepted && _watcher) _watcher();
    return accepted;
}

bool MahjongSelfPlay::move() {
    switch (_round.phase()) {
        case GameRound::DRAWING:
            _round.draw_for_current();  // -1 ends the hand on a used-up wall
            return true;
        case GameRound::DISCARDING:
            return _round.discard_tile(_ai.choose_discard(_round.get_my_hand(_round.current_seat())));
        case GameRound::RESPONDING:
            return respond();
        default:
            return false;
    }
}

bool MahjongSelfPlay::respond() {
    std::vector<PendingAction> pending = _round.pending_actions();
    if (pending.empty()) return false;
    if (pending.front().self_turn) {
        const PendingAction& offer = pending.front();
        AIDecision d = _ai.decide(offer, _round.get_my_hand(offer.seat));
        return _round.process_action(offer.seat, d.action, d.choice);
    }

    // A claims window: every seat decides, then only the best claim is applied.
    std::vector<AIDecision> decisions;
    // Runs parallel to `decisions`: the index `winner` returns selects the seat here and the
    // action and choice there.
    std::vector<std::pair<int, std::string>> claims;
    for (const PendingAction& entry : pending) {
        decisions.push_back(_ai.decide(entry, _round.get_my_hand(entry.seat)));
        claims.emplace_back(entry.seat, decisions.back().action);
    }
    int discarder = _round.last_discard().empty() ? _round.current_seat() : _round.last_discard().seat;
    int best = ClaimPriority::winner(claims, discarder);
    if (best >= 0) return _round.process_action(claims[size_t(best)].first, decisions[size_t(best)].action,
                                                decisions[size_t(best)].choice);
    // Without a winning claim each seat passes in turn, until the round leaves the responding
    // phase. `process_action` stands left of `&&`, so one refused pass doesn't keep later seats
    // from passing, yet the result stays false.
    bool accepted = true;
    for (const auto& [seat, action] : claims)
        if (_round.phase() == GameRound::RESPONDING) accepted = _round.process_action(seat, "pass") && accepted;
    return accepted;
}

}  // namespace jz
