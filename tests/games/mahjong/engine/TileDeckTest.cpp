/*
 * Covers the tile encoding and the wall it fills. One wall vector serves both ends: dealing and
 * drawing advance an index from the front, while kong replacements are taken off the back, and the
 * live wall ends a fixed dead-wall size before the current end. The cases follow that arithmetic
 * through a normal deal, an exhausted wall and a wall too small to deal from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "MahjongTile.h"
#include "TileDeck.h"

using jz::MahjongTile;
using jz::TileDeck;

TEST(MahjongTile, PicturesAndVoicesFollowTheEncoding) {
    EXPECT_EQ(MahjongTile::get_texture_path(1), "assets/mahjong/tiles/wan/wan_01.png");
    EXPECT_EQ(MahjongTile::get_texture_path(109), "assets/mahjong/tiles/tong/tong_09.png");
    EXPECT_EQ(MahjongTile::get_texture_path(205), "assets/mahjong/tiles/tiao/tiao_05.png");
    EXPECT_EQ(MahjongTile::get_texture_path(310), "assets/mahjong/tiles/zipai/zipai_dong.png");
    EXPECT_EQ(MahjongTile::get_texture_path(316), "assets/mahjong/tiles/zipai/zipai_bai.png");
    EXPECT_EQ(MahjongTile::get_voice_id(105), "vo_tile_5p");
    EXPECT_EQ(MahjongTile::get_voice_id(7), "vo_tile_7m");
    EXPECT_EQ(MahjongTile::get_voice_id(209), "vo_tile_9s");
    EXPECT_EQ(MahjongTile::get_voice_id(314), "vo_tile_red");
    EXPECT_EQ(MahjongTile::get_voice_id(313), "vo_tile_north");
    // These ids lie just outside the valid ranges or between them; -105 would pass as 105 if the
    // sign were lost.
    for (int bad : {-1, 0, 10, 100, 110, 309, 317, 400, -105}) {
        EXPECT_EQ(MahjongTile::get_texture_path(bad), "") << bad;
        EXPECT_EQ(MahjongTile::get_voice_id(bad), "") << bad;
    }
    EXPECT_EQ(MahjongTile::get_suit(208), MahjongTile::TIAO);
    EXPECT_EQ(MahjongTile::get_value(315), 15);
    // kind_index is the inverse of ALL_IDS, so a sparse tile id can be mapped to a dense table
    // position and back.
    for (int k = 0; k < MahjongTile::KINDS; ++k) EXPECT_EQ(MahjongTile::kind_index(MahjongTile::ALL_IDS[k]), k);
    EXPECT_TRUE(std::is_sorted(MahjongTile::ALL_IDS.begin(), MahjongTile::ALL_IDS.end()));
}

TEST(TileDeck, WallHoldsFourOfEachKindAndDealsBySeat) {
    // The generator is shared by all four rounds of the loop, so each deck continues its sequence
    // instead of restarting from the seed.
    jz::GameRandom random(7);
    for (int dealer = 0; dealer < 4; ++dealer) {
        TileDeck deck(random);
        ASSERT_EQ(deck.wall().size(), 136u);
        std::map<int, int> counts;
        for (int t : deck.wall()) ++counts[t];
        EXPECT_EQ(counts.size(), 34u);
        for (const auto& [tile, n] : counts) EXPECT_EQ(n, 4) << tile;
        int first = deck.wall()[0];
        EXPECT_EQ(deck.get_tonghua_wildcard_indicator(), -1);

        auto hands = deck.deal_to_players(4, dealer);
        ASSERT_EQ(hands.size(), 4u);
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(hands[seat].size(), seat == dealer ? 14u : 13u);
        // Dealing starts at seat 0 whoever is dealer; the dealer only gets the extra tile.
        EXPECT_EQ(hands[0][0], first);
        // 136 tiles less 53 dealt and 14 in the dead wall leave 69.
        EXPECT_EQ(deck.remaining(), 69);
        EXPECT_EQ(deck.dealer_second_jump_index(), 52);
        // The indicator is read from the wall without being drawn. It exists only after the deal,
        // two places beyond the dealer's extra tile at index 52.
        EXPECT_EQ(deck.get_tonghua_wildcard_indicator(), deck.wall()[54]);
        EXPECT_EQ(hands[dealer].back(), deck.wall()[52]);
    }
}

TEST(TileDeck, LiveWallEndsAndKongReplacementsShortenIt) {
    jz::GameRandom random(11);
    TileDeck plain(random);
    plain.deal_to_players(4, 0);
    for (int i = 0; i < 69; ++i) ASSERT_GE(plain.draw(), 0) << i;
    EXPECT_EQ(plain.draw(), -1);
    EXPECT_EQ(plain.remaining(), 0);

    TileDeck deck(random);
    deck.deal_to_players(4, 2);
    // Must be read before draw_dead, which removes this tile from the vector.
    int last = deck.wall().back();
    EXPECT_EQ(deck.draw_dead(), last);
    EXPECT_EQ(deck.wall().size(), 135u);
    // The dead wall stays at 14, so each replacement costs the live wall one tile: 135 - 14 - 53 =
    // 68.
    EXPECT_EQ(deck.remaining(), 68);
    int drawn = 0;
    while (deck.draw() >= 0) ++drawn;
    EXPECT_EQ(drawn, 68);
}

// Replacements taken after the live wall is used up push its end below the draw position;
// a draw must still refuse rather than hand out a dead-wall tile.
TEST(TileDeck, DrawNeverReachesIntoTheShrunkenDeadWall) {
    jz::GameRandom random(3);
    TileDeck deck(random);
    deck.deal_to_players(4, 0);
    while (deck.draw() >= 0) {}
    std::vector<int> dead(deck.wall().end() - 14, deck.wall().end());
    for (int i = 0; i < 5; ++i) ASSERT_GE(deck.draw_dead(), 0);
    EXPECT_EQ(deck.draw(), -1);
    // The live wall now ends at 131 - 14 = 117, below the draw index of 122. The difference of -5
    // has to be reported as 0.
    EXPECT_EQ(deck.remaining(), 0);
    EXPECT_EQ(deck.draw_index(), 122);
    EXPECT_EQ(deck.wall().size(), 131u);
    // The dead wall still runs out: replacements stop once nothing lies past the draw position.
    int more = 0;
    while (deck.draw_dead() >= 0) ++more;
    // Nine tiles remain at indices 122 to 130. The one at the draw position itself is never given
    // out, which leaves eight.
    EXPECT_EQ(more, 8);
    EXPECT_EQ(deck.draw(), -1);
}

TEST(TileDeck, ConfiguredKindsCopiesAndDeadWall) {
    jz::GameRandom random(5);
    // Tiles 1 and 3 get two copies each, and a negative count adds none, so the wall has 4 tiles,
    // one of them dead.
    TileDeck deck(random, {1, 2, 3}, [](int tile) { return tile == 2 ? -3 : 2; }, 1);
    EXPECT_EQ(deck.wall().size(), 4u);
    EXPECT_EQ(std::count(deck.wall().begin(), deck.wall().end(), 2), 0);
    EXPECT_EQ(deck.remaining(), 3);
    // A wall too small for a deal hands out what it has and never a -1.
    auto hands = deck.deal_to_players(4, 1);
    size_t dealt = 0;
    for (auto& hand : hands) {
        dealt += hand.size();
        EXPECT_EQ(std::count(hand.begin(), hand.end(), -1), 0);
    }
    // The deal stops at the live wall: three tiles go out and the dead one stays.
    EXPECT_EQ(dealt, 3u);
    EXPECT_EQ(deck.draw(), -1);
    EXPECT_EQ(deck.get_tonghua_wildcard_indicator(), -1);
    EXPECT_TRUE(TileDeck(random).deal_to_players(0, 0).empty());
    // A negative dead-wall size is raised to 0.
    EXPECT_EQ(TileDeck(random, {}, {}, -4).dead_wall_size(), 0);
}
