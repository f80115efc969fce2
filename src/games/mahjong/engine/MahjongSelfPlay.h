#pragma once
// Whole matches with the table's AI in all four seats, straight on the hand engine: no clock,
// every seat of a claims window decides at once, and the claim priority picks the one applied.
// Seeded, so a match replays exactly; used to try rule sets and the AI end to end.
#include <cstdint>
#include <functional>
#include <memory>

#include "GameRandom.h"
#include "GameRound.h"
#include "JorviZetAI.h"
#include "MahjongRuleSet.h"

namespace jz {

class MahjongSelfPlay {
public:
    MahjongSelfPlay(std::shared_ptr<MahjongRuleSet> rules, uint64_t seed);

    // Plays a match from its first hand (a random dealer) until it is over: true then; false
    // when `max_hands` hands did not finish it or the engine refused a move.
    bool play_match(int max_hands);
    // One move of the seat to act; false when the hand is over or the engine refused it.
    bool step();

    // Called after every hand start and every accepted move, to watch the table as it plays.
    void on_move(std::function<void()> watcher) { _watcher = std::move(watcher); }

    const GameRound& round() const { return _round; }
    int hands_played() const { return _hands; }

private:
    bool play_hand();
    bool respond();
    bool move();
    void hand_started();

    GameRandom _random;
    GameRound _round;
    JorviZetAI _ai;
    int _hands = 0;
    std::function<void()> _watcher;
};

}  // namespace jz
