#include "GameRandom.h"

#include <limits>

namespace jz {

GameRandom::GameRandom(uint64_t seed) : _engine(seed) {}

void GameRandom::seed(uint64_t seed) { _engine.seed(seed); }

uint64_t GameRandom::next() { return _engine(); }

// Our own draws on the raw 64-bit output: the standard fixes mt19937_64's sequence but not what
// its distributions make of it, so a seed replays the same match on every standard library.
int64_t GameRandom::range(int64_t low, int64_t high) {
    if (high <= low) return low;
    const uint64_t span = uint64_t(high) - uint64_t(low) + 1;
    if (span == 0) return int64_t(next());  // the whole 64-bit range
    // Outputs below 2^64 mod span would favour the small remainders; draw again.
    const uint64_t reject_below = (0 - span) % span;
    uint64_t x = next();
    while (x < reject_below) x = next();
    return int64_t(uint64_t(low) + x % span);
}

double GameRandom::unit() { return double(next() >> 11) * 0x1.0p-53; }

}  // namespace jz
