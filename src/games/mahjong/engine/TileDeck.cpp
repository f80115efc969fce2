/*
 * Builds the wall and hands out tiles from both ends. draw moves an index forward and erases
 * nothing, while draw_dead pops the back, so each replacement also pulls the live end one tile
 * forward. The deal records where the dealer's extra tile lay, and the indicator lookup depends on
 * that.
 */
#include "TileDeck.h"

#include <algorithm>

#include "MahjongTile.h"

namespace jz {

namespace {
// Keeps a careless copies provider from asking for an absurd wall.
constexpr int MAX_COPIES = 64;
}  // namespace

TileDeck::TileDeck(GameRandom& random, std::vector<int> tile_ids, CopiesProvider copies, int dead_wall_size)
    : _tile_ids(std::move(tile_ids)), _dead_wall_size(std::max(0, dead_wall_size)) {
    if (_tile_ids.empty()) _tile_ids.assign(MahjongTile::ALL_IDS.begin(), MahjongTile::ALL_IDS.end());
    for (int id : _tile_ids) {
        // Without a provider, the full set of 34 kinds gives 34 * 4 = 136 tiles.
        int n = copies ? std::clamp(copies(id), 0, MAX_COPIES) : 4;
        _wall.insert(_wall.end(), size_t(n), id);
    }
    random.shuffle(_wall);
}

TileDeck TileDeck::stacked(std::vector<int> wall, int dead_wall_size) {
    TileDeck deck;
    // Copied here because the wall is moved away below.
    deck._tile_ids = wall;
    std::sort(deck._tile_ids.begin(), deck._tile_ids.end());
    deck._tile_ids.erase(std::unique(deck._tile_ids.begin(), deck._tile_ids.end()), deck._tile_ids.end());
    deck._wall = std::move(wall);
    deck._dead_wall_size = std::max(0, dead_wall_size);
    return deck;
}

std::vector<std::vector<int>> TileDeck::deal_to_players(int player_count, int dealer_seat) {
    std::vector<std::vector<int>> hands(size_t(std::max(0, player_count)));
    for (int pass = 0; pass < 13; ++pass)
        for (auto& hand : hands) {
            int tile = draw();
            if (tile >= 0) hand.push_back(tile);
        }
    if (dealer_seat >= 0 && dealer_seat < player_count) {
        int tile = draw();
        if (tile >= 0) {
            hands[size_t(dealer_seat)].push_back(tile);
            // draw has already advanced the index. With four players the passes use positions 0 to
            // 51, so the dealer's extra tile is at 52 and the indicator at 54.
            _dealer_second_jump_index = _draw_index - 1;
        }
    }
    return hands;
}

int TileDeck::draw() {
    // Kong replacements shrink the live end below a fixed mark, so compare, never test equality.
    if (_draw_index >= live_end()) return -1;
    return _wall[size_t(_draw_index++)];
}

int TileDeck::draw_dead() {
    // Refuses while one undrawn tile is left, so popping never reaches below _draw_index.
    if (int(_wall.size()) - 1 <= _draw_index) return -1;
    int tile = _wall.back();
    _wall.pop_back();
    return tile;
}

int TileDeck::remaining() const { return std::max(0, live_end() - _draw_index); }

// Only looks at the wall, so the tile can still be drawn later.
int TileDeck::get_tonghua_wildcard_indicator() const {
    if (_dealer_second_jump_index < 0) return -1;
    size_t position = size_t(_dealer_second_jump_index) + 2;
    return position < _wall.size() ? _wall[position] : -1;
}

}  // namespace jz
