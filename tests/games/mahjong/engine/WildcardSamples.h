#pragma once
// Test helpers for hands with wildcards: rule sets with a chosen wildcard, seeded random hands,
// and the brute-force walk over every kind each wildcard could stand for.
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameRandom.h"
#include "MahjongTile.h"
#include "Meld.h"
#include "TileDeck.h"

namespace jz::test {

// A dealt wall of one kind only, so a rule set turns up `indicator` wherever it looks.
inline TileDeck single_kind_wall(int indicator) {
    GameRandom random(1);
    TileDeck deck(random, {indicator, indicator, indicator}, [](int) { return 40; });
    deck.deal_to_players(4, 0);
    return deck;
}

// Calls `visit` with every multiset of `count` kinds (kind indices, ascending) until it
// answers false.
inline void for_each_substitution(int count, const std::function<bool(const std::vector<int>&)>& visit) {
    std::vector<int> kinds;
    std::function<bool(int)> walk = [&](int from) {
        if (int(kinds.size()) == count) return visit(kinds);
        for (int k = from; k < MahjongTile::KINDS; ++k) {
            kinds.push_back(k);
            bool go_on = walk(k);
            kinds.pop_back();
            if (!go_on) return false;
        }
        return true;
    };
    walk(0);
}

struct Sample {
    std::vector<int> hand;
    Melds melds;
};

inline int random_kind_except(GameRandom& random, int wildcard) {
    for (;;) {
        int id = MahjongTile::id_of_kind(int(random.range(0, MahjongTile::KINDS - 1)));
        if (id != wildcard) return id;
    }
}

// A random set of natural tiles: a triplet, or a run of a numbered suit.
inline std::vector<int> random_set(GameRandom& random, int wildcard, bool allow_run) {
    int t = random_kind_except(random, wildcard);
    if (allow_run && !MahjongTile::is_honour(t) && random.range(0, 1)) {
        int start = t - MahjongTile::get_value(t) + int(random.range(1, 7));
        return {start, start + 1, start + 2};
    }
    return {t, t, t};
}

// `melds` random melds and a concealed part of the right size holding `wild` wildcards: half
// built from a pair and sets (often a win), half drawn at random, sometimes one tile swapped.
inline Sample random_sample(GameRandom& random, int wildcard, int wild, int melds) {
    static const char* TYPES[] = {Meld::CHI, Meld::PENG, Meld::GANG, Meld::AN_GANG, Meld::JIA_GANG};
    Sample s;
    for (int m = 0; m < melds; ++m) {
        const char* type = TYPES[random.range(0, 4)];
        bool chi = type == std::string(Meld::CHI);
        std::vector<int> tiles;
        do tiles = random_set(random, wildcard, chi);
        while (chi && tiles[0] == tiles[1]);
        if (!chi) tiles.assign(std::string(type) == Meld::PENG ? 3 : 4, tiles[0]);
        s.melds.push_back({type, tiles});
    }
    size_t size = size_t((4 - melds) * 3 + 2);
    if (random.range(0, 1)) {
        int pair = random_kind_except(random, wildcard);
        s.hand = {pair, pair};
        while (s.hand.size() < size) {
            auto set = random_set(random, wildcard, true);
            s.hand.insert(s.hand.end(), set.begin(), set.end());
        }
        if (random.range(0, 3) == 0) s.hand[size_t(random.range(0, int64_t(size) - 1))] = random_kind_except(random, wildcard);
    } else {
        while (s.hand.size() < size) s.hand.push_back(random_kind_except(random, wildcard));
    }
    random.shuffle(s.hand);
    for (int i = 0; i < wild; ++i) s.hand[size_t(i)] = wildcard;
    return s;
}

}  // namespace jz::test
