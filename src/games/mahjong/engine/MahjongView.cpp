/*
 * Builds JSON pieces of a seat's view. Equal tiles are told apart by an instance id of tile and
 * occurrence, which hand_tiles writes out and instance_position turns back into an index.
 */
#include "MahjongView.h"

#include "JsonRead.h"
#include "Meld.h"

namespace jz {

std::vector<std::string> MahjongView::instance_ids(const std::vector<int>& hand) {
    std::vector<std::string> ids;
    ids.reserve(hand.size());
    for (size_t i = 0; i < hand.size(); ++i) {
        // Counting only equal tiles to the left makes ids unique within a hand. Removing a copy
        // renumbers the later ones: without the first 105, the former "105:1" is "105:0".
        int before = 0;
        for (size_t j = 0; j < i; ++j) before += hand[j] == hand[i];
        ids.push_back(std::to_string(hand[i]) + ":" + std::to_string(before));
    }
    return ids;
}

int MahjongView::instance_position(const std::vector<int>& hand, const std::string& instance) {
    const std::vector<std::string> ids = instance_ids(hand);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == instance) return int(i);
    }
    return -1;
}

json MahjongView::hand_tiles(const std::vector<int>& hand) {
    json tiles = json::array();
    const std::vector<std::string> ids = instance_ids(hand);
    for (size_t i = 0; i < hand.size(); ++i) tiles.push_back({{"id", ids[i]}, {"tile", hand[i]}});
    return tiles;
}

json MahjongView::seat_summary(const json& seat) {
    return {{"kind", read_string(seat, "kind")},
            {"memberId", read_string(seat, "memberId")},
            {"name", read_string(seat, "name")},
            {"avatar", read_string(seat, "avatar")},
            {"online", read_bool(seat, "online", true)}};
}

void MahjongView::mask_concealed_kongs(json& melds) {
    if (!melds.is_array()) return;
    for (json& meld : melds) {
        // Overwrites the tiles in place, so pass a copy if the real ones are still needed.
        if (read_string(meld, "type") == Meld::AN_GANG) meld["tiles"] = {-1, -1, -1, -1};
    }
}

}  // namespace jz
