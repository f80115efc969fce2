#pragma once
// The wall of one hand: live tiles from the front, kong replacements from the far end,
// the last `dead_wall_size` entries always kept back as the dead wall.
#include <functional>
#include <vector>

#include "GameRandom.h"

namespace jz {

class TileDeck {
public:
    static constexpr int DEAD_WALL = 14;
    using CopiesProvider = std::function<int(int tile_id)>;

    // Fills with the given kinds (every kind when empty), `copies` of each (4 when absent, a
    // negative answer counts as 0), and shuffles with the caller's generator.
    TileDeck(GameRandom& random, std::vector<int> tile_ids = {}, CopiesProvider copies = {},
             int dead_wall_size = DEAD_WALL);

    // A wall in exactly this order, unshuffled: for tests and tools that need a known deal.
    static TileDeck stacked(std::vector<int> wall, int dead_wall_size = DEAD_WALL);

    // Thirteen passes in seat order from seat 0, then one more tile for the dealer.
    std::vector<std::vector<int>> deal_to_players(int player_count, int dealer_seat);
    // Next live tile, -1 once the live wall is used up.
    int draw();
    // A kong replacement taken off the end of the wall, -1 when none is left.
    int draw_dead();
    int remaining() const;
    // The tile two places after the dealer's fourteenth tile; -1 before the deal or past the wall.
    int get_tonghua_wildcard_indicator() const;

    const std::vector<int>& wall() const { return _wall; }
    int draw_index() const { return _draw_index; }
    int dead_wall_size() const { return _dead_wall_size; }
    const std::vector<int>& tile_ids() const { return _tile_ids; }
    int dealer_second_jump_index() const { return _dealer_second_jump_index; }

private:
    TileDeck() = default;
    int live_end() const { return int(_wall.size()) - _dead_wall_size; }

    std::vector<int> _wall;
    int _draw_index = 0;
    std::vector<int> _tile_ids;
    int _dead_wall_size = DEAD_WALL;
    int _dealer_second_jump_index = -1;
};

}  // namespace jz
