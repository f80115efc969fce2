/*
 * Turns a tile id into the names of its voice cue and face picture. Both lookups turn away unknown
 * ids first, which keeps every table index taken from suit and value in range.
 */
#include "MahjongTile.h"

#include <cstdio>

namespace jz {

namespace {

// Indexed by value - 10, so the order must follow the honour ids: 314 reads entry 4, "zhong".
constexpr const char* HONOUR_PICTURES[] = {"dong", "nan", "xi", "bei", "zhong", "fa", "bai"};
constexpr const char* HONOUR_VOICES[] = {"east", "south", "west", "north", "red", "green", "white"};
constexpr const char* SUIT_FOLDERS[] = {"wan", "tong", "tiao"};
constexpr const char* SUIT_LETTERS[] = {"m", "p", "s"};

}  // namespace

std::string MahjongTile::get_voice_id(int tile_id) {
    if (!is_valid(tile_id)) return "";
    int suit = get_suit(tile_id), value = get_value(tile_id);
    if (suit == ZI) return std::string("vo_tile_") + HONOUR_VOICES[value - 10];
    return "vo_tile_" + std::to_string(value) + SUIT_LETTERS[suit];
}

std::string MahjongTile::get_texture_path(int tile_id) {
    if (!is_valid(tile_id)) return "";
    int suit = get_suit(tile_id), value = get_value(tile_id);
    if (suit == ZI) return std::string("assets/mahjong/tiles/zipai/zipai_") + HONOUR_PICTURES[value - 10] + ".png";
    char name[64];
    // Id 105 gives "assets/mahjong/tiles/tong/tong_05.png".
    std::snprintf(name, sizeof name, "assets/mahjong/tiles/%s/%s_%02d.png", SUIT_FOLDERS[suit], SUIT_FOLDERS[suit], value);
    return name;
}

}  // namespace jz
