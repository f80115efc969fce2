#pragma once
// Pieces of the per-seat view `MahjongView` that the match driver sends to each human seat:
// tile instances of a hand, seat summaries and the masking of other seats' concealed kongs.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

struct MahjongView {
    // "%d:%d" from each tile id and the number of equal tiles before it, in hand order
    // (three tiles 105 give "105:0", "105:1", "105:2").
    static std::vector<std::string> instance_ids(const std::vector<int>& hand);
    // The position of the tile with that instance id, -1 when the hand has none.
    static int instance_position(const std::vector<int>& hand, const std::string& instance);
    // [{"id", "tile"}] in hand order.
    static json hand_tiles(const std::vector<int>& hand);
    // {"kind", "memberId", "name", "avatar", "online"} of a seat record; "online" true when missing.
    static json seat_summary(const json& seat);
    // Concealed kongs (type "an_gang") of a `Meld` list show [-1, -1, -1, -1].
    static void mask_concealed_kongs(json& melds);
};

}  // namespace jz
