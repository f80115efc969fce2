#pragma once
// A hand as counts per kind (ALL_IDS order): the form the shape searches work on.
#include <array>
#include <cstdint>
#include <vector>

#include "MahjongTile.h"

namespace jz {

struct TileCounts {
    std::array<uint8_t, MahjongTile::KINDS> n{};
    int total = 0;

    // False (nothing counted) for an id outside the 34 kinds. Callers count short hands only,
    // so a count never overflows.
    bool add(int tile_id) {
        int k = MahjongTile::kind_index(tile_id);
        if (k < 0) return false;
        ++n[size_t(k)];
        ++total;
        return true;
    }
    // Counts of `tiles`, nothing when any id is unknown.
    static bool of(const std::vector<int>& tiles, TileCounts& out) {
        out = {};
        for (int t : tiles)
            if (!out.add(t)) return false;
        return true;
    }
    int count(int tile_id) const {
        int k = MahjongTile::kind_index(tile_id);
        return k < 0 ? 0 : n[size_t(k)];
    }
    // Copies of `tile` in a plain list of tiles.
    static int count_in(const std::vector<int>& tiles, int tile) {
        int n = 0;
        for (int t : tiles) n += t == tile ? 1 : 0;
        return n;
    }
    // A sequence can start at kind k: a numbered kind of value 1..7.
    static bool sequence_start(int k) { return k < 27 && k % 9 <= 6; }
};

}  // namespace jz
