/*
 * Rates the tiles of a hand to find a discard and answers offers by a fixed priority.
 * choose_discard calls keep_score for each position and takes the lowest result. The outcome
 * depends on the arguments alone, so equal input gives an equal answer.
 */
#include "SimpleAI.h"

#include <algorithm>
#include <array>

#include "MahjongTile.h"

namespace jz {

namespace {

constexpr std::array<const char*, 7> ACTION_ORDER{"zimo", "hu", "nine_terminals", "an_gang", "jia_gang", "gang", "peng"};

bool holds(const std::vector<int>& hand, int tile) { return std::find(hand.begin(), hand.end(), tile) != hand.end(); }

}  // namespace

double SimpleAI::keep_score(const std::vector<int>& hand, size_t position) {
    if (position >= hand.size()) return 0.0;
    int t = hand[position];
    auto n = std::count(hand.begin(), hand.end(), t);
    double score = 0.0;
    // The copy bonuses add up: a pair earns 3, three copies earn 7.
    if (n >= 2) score += 3;
    if (n >= 3) score += 4;
    if (MahjongTile::is_honour(t)) return n == 1 ? score - 1 : score;
    if (!MahjongTile::is_valid(t)) return score;

    // A neighbour exists only inside the tile's own suit.
    int v = MahjongTile::get_value(t);
    auto has = [&](int offset) { return v + offset >= 1 && v + offset <= 9 && holds(hand, t + offset); };
    bool m2 = has(-2), m1 = has(-1), p1 = has(1), p2 = has(2);
    // Run bonuses come on top of the single neighbour bonuses below. In a hand of 4, 5, 6 the 5
    // scores 3 + 1 + 1 = 5 and the 4 scores 2 + 1 + 0.5 = 3.5.
    if (m2 && m1) score += 2;
    if (m1 && p1) score += 3;
    if (p1 && p2) score += 2;
    if (m1) score += 1;
    if (p1) score += 1;
    if (m2) score += 0.5;
    if (p2) score += 0.5;
    return score;
}

int SimpleAI::choose_discard(const std::vector<int>& hand) const {
    int best = -1;
    double best_score = 0.0;
    for (size_t i = 0; i < hand.size(); ++i) {
        double score = keep_score(hand, i);
        // The test on best accepts the first tile whatever its score; the strict comparison then
        // keeps the earliest of equals.
        if (best < 0 || score < best_score) {
            best = int(i);
            best_score = score;
        }
    }
    return best;
}

std::string SimpleAI::choose_action(const std::vector<std::string>& actions) const {
    for (const char* action : ACTION_ORDER)
        if (std::find(actions.begin(), actions.end(), action) != actions.end()) return action;
    return "pass";
}

}  // namespace jz
