/*
 * Builds a full 136-tile wall from a few wished tiles and checks that a round has lost or doubled
 * none. `Deal::wall` first reserves the wishes, then fills each seat with tiles that do not
 * combine, and last lays everything out in drawing order.
 */
#include "MahjongFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "JsonRead.h"
#include "MahjongTile.h"

namespace jz::test {

namespace {

// A suited tile clashes with its equal and with neighbours up to two away, so 105 rules out 103 to
// 107 but not 108; an honour clashes only with its equal.
bool clashes(const std::vector<int>& hand, int tile) {
    for (int t : hand) {
        if (t == tile) return true;
        if (!MahjongTile::is_honour(tile) && MahjongTile::get_suit(t) == MahjongTile::get_suit(tile) &&
            std::abs(t - tile) <= 2)
            return true;
    }
    return false;
}

int terminal_kinds(const std::vector<int>& hand) {
    std::vector<int> kinds;
    for (int t : hand)
        if (MahjongTile::is_terminal_or_honour(t) && std::find(kinds.begin(), kinds.end(), t) == kinds.end())
            kinds.push_back(t);
    return int(kinds.size());
}

}  // namespace

std::vector<int> Deal::wall() const {
    std::map<int, int> left;
    for (int id : MahjongTile::ALL_IDS) left[id] = 4;
    auto use = [&](int tile) {
        if (--left[tile] < 0) ADD_FAILURE() << "more than four of " << tile;
    };
    std::array<std::vector<int>, 4> full = hands;
    for (const auto& hand : hands)
        for (int t : hand) use(t);
    // Draws and replacements are reserved before the filling, or a filler could use up a tile they
    // need.
    for (int t : draws) use(t);
    for (int t : replacements) use(t);
    for (int seat = 0; seat < 4; ++seat) {
        auto& hand = full[size_t(seat)];
        size_t want = seat == dealer ? 14 : 13;
        bool wished_terminals = terminal_kinds(hand) >= 9;
        for (size_t step = 0; step < 34 && hand.size() < want; ++step) {
            // Each seat starts its scan seven kinds further on, so the seats do not compete for
            // the same fillers.
            int tile = MahjongTile::ALL_IDS[(step + size_t(seat) * 7) % 34];
            if (left[tile] == 0 || clashes(hand, tile)) continue;
            std::vector<int> with = hand;
            with.push_back(tile);
            // Fillers must not bring a hand to nine terminal and honour kinds unless the wishes
            // already did.
            if (!wished_terminals && terminal_kinds(with) >= 9) continue;
            hand.push_back(tile);
            use(tile);
        }
        if (hand.size() != want) ADD_FAILURE() << "seat " << seat << " holds " << hand.size() << " tiles";
    }
    std::vector<int> rest;
    for (const auto& [tile, n] : left)
        for (int i = 0; i < n; ++i) rest.push_back(tile);

    std::vector<int> wall;
    // Thirteen rounds of four and the dealer's extra tile make 53; -1 marks a gap, so later
    // positions do not shift.
    for (size_t pass = 0; pass < 13; ++pass)
        for (const auto& hand : full) wall.push_back(hand.size() > pass ? hand[pass] : -1);
    wall.push_back(full[size_t(dealer)].size() > 13 ? full[size_t(dealer)][13] : -1);
    wall.insert(wall.end(), draws.begin(), draws.end());
    size_t tail = 136 - replacements.size();
    while (wall.size() < tail) {
        wall.push_back(rest.back());
        rest.pop_back();
    }
    // Replacements are taken from the end of the wall, so the first one wished must lie last.
    wall.insert(wall.end(), replacements.rbegin(), replacements.rend());
    return wall;
}

void expect_all_tiles(const GameRound& round) {
    std::map<int, int> counts;
    for (const auto& p : round.players()) {
        for (int t : p.hand) ++counts[t];
        for (int t : p.discards) ++counts[t];
        for (const auto& m : p.melds)
            for (int t : m.tiles) ++counts[t];
    }
    const auto& wall = round.deck()->wall();
    for (size_t i = size_t(round.deck()->draw_index()); i < wall.size(); ++i) ++counts[wall[i]];
    if (read_bool(round.last_round_result(), "is_rob_gang")) ++counts[round.last_discard().tile];
    int total = 0;
    for (const auto& [tile, n] : counts) {
        total += n;
        ASSERT_EQ(n, 4) << "tile " << tile;
    }
    // A kind that vanished altogether has no entry in `counts` and passes the loop; only the total
    // reveals it.
    ASSERT_EQ(total, 136);
}

}  // namespace jz::test
