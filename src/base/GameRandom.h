#pragma once
// The seeded general generator behind every game draw, so a match can be replayed exactly.
#include <cstdint>
#include <random>
#include <vector>

namespace jz {

class GameRandom {
public:
    explicit GameRandom(uint64_t seed = 0);
    void seed(uint64_t seed);
    uint64_t next();
    // Uniform whole number from low to high inclusive.
    int64_t range(int64_t low, int64_t high);
    // Uniform in [0, 1).
    double unit();
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[range(0, int64_t(i) - 1)]);
    }
    std::mt19937_64& engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace jz
