/*
 * Draws all values from one seeded engine, so results depend on the seed and on the order of
 * calls.
 */
#include "common/GameRandom.h"

namespace jz {

GameRandom::GameRandom(uint64_t seed) : _engine(seed) {}

void GameRandom::seed(uint64_t seed) { _engine.seed(seed); }

uint64_t GameRandom::next() { return _engine(); }

int64_t GameRandom::range(int64_t low, int64_t high) {
    // The distribution requires low <= high; an empty or reversed range returns `low` without
    // using up a draw.
    if (high <= low) return low;
    return std::uniform_int_distribution<int64_t>(low, high)(_engine);
}

double GameRandom::unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

}  // namespace jz
