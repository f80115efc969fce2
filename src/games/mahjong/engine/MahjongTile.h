#pragma once
// Tile ids: suit * 100 + value. Characters 1..9, dots 101..109, bamboo 201..209,
// honours 310..316 (East, South, West, North, red, green, white).
#include <array>
#include <string>

namespace jz {

class MahjongTile {
public:
    enum Suit { WAN = 0, TONG = 1, TIAO = 2, ZI = 3 };

    static constexpr int KINDS = 34;
    static constexpr std::array<int, KINDS> ALL_IDS{
        1,   2,   3,   4,   5,   6,   7,   8,   9,   101, 102, 103, 104, 105, 106, 107, 108,
        109, 201, 202, 203, 204, 205, 206, 207, 208, 209, 310, 311, 312, 313, 314, 315, 316};

    static int get_suit(int tile_id) { return tile_id / 100; }
    static int get_value(int tile_id) { return tile_id % 100; }
    // True for the 34 kinds of the standard set.
    static bool is_valid(int tile_id) { return kind_index(tile_id) >= 0; }
    static bool is_honour(int tile_id) { return get_value(tile_id) >= 10; }
    // Value 1, 9 or an honour.
    static bool is_terminal_or_honour(int tile_id) {
        int v = get_value(tile_id);
        return v == 1 || v == 9 || v >= 10;
    }
    // Position of the kind in ALL_IDS, -1 for an unknown id.
    static int kind_index(int tile_id) {
        if (tile_id < 0) return -1;
        int suit = tile_id / 100, value = tile_id % 100;
        if (suit < 3) return value >= 1 && value <= 9 ? suit * 9 + value - 1 : -1;
        if (suit == 3) return value >= 10 && value <= 16 ? 27 + value - 10 : -1;
        return -1;
    }
    static int id_of_kind(int kind_index) { return ALL_IDS[size_t(kind_index)]; }

    // Voice cue of a discarded tile ("vo_tile_5p", "vo_tile_red"); "" for an unknown id.
    static std::string get_voice_id(int tile_id);
    // Packaged face picture; "" for an unknown id.
    static std::string get_texture_path(int tile_id);
};

}  // namespace jz
