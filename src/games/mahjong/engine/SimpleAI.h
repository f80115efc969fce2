#pragma once
// A plain mahjong player: rates every tile of a hand by how much it is worth keeping and
// discards the least useful; takes offered actions by a fixed order. Holds no state.
#include <string>
#include <vector>

namespace jz {

class SimpleAI {
public:
    virtual ~SimpleAI() = default;

    // Position of the tile to discard: the first lowest keep score; -1 for an empty hand.
    virtual int choose_discard(const std::vector<int>& hand) const;
    // The first of "zimo", "hu", "nine_terminals", "an_gang", "jia_gang", "gang", "peng" that is
    // offered, else "pass". Never "chi".
    std::string choose_action(const std::vector<std::string>& actions) const;

    // Higher is more worth keeping: copies of the tile and its neighbours in the suit count for
    // it, a lone honour against it.
    static double keep_score(const std::vector<int>& hand, size_t position);
};

}  // namespace jz
