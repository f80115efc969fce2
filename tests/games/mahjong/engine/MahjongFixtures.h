#pragma once
// Hand-engine test support: a rule set whose wall is stacked, a builder that places wanted
// hands, draws and kong replacements and fills the rest with tiles that make no set, pair or
// claim within a seat, and the check that every tile is somewhere exactly once.
#include <array>
#include <vector>

#include "GameRound.h"
#include "TileDeck.h"

namespace jz::test {

template <class Base>
class Stacked : public Base {
public:
    using Base::Base;
    std::vector<int> wall;
    TileDeck create_deck(GameRandom&) const override { return TileDeck::stacked(wall, this->dead_wall_size()); }
};

struct Deal {
    int dealer = 0;
    std::array<std::vector<int>, 4> hands;  // tiles each seat must hold; the rest is filled
    std::vector<int> draws;                 // live draws in order
    std::vector<int> replacements;          // kong replacements in order

    // 136 tiles in drawing order; fails the running test when the wishes cannot be met.
    std::vector<int> wall() const;
};

// Hands, melds, discards, the wall from the draw position on, and a robbed kong's tile (which
// went to the winner) hold every tile exactly once.
void expect_all_tiles(const GameRound& round);

}  // namespace jz::test
