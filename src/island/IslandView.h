#pragma once
// `IslandView`: the record through which one member sees the match, built as a fresh copy with
// the member's private parts (service, supply, backpack, assets, allowances) and every timer as
// the time left at `now`.
#include <cstdint>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class IslandMatch;

class IslandView {
public:
    // `seat` -1 for a member without a seat: the public parts only.
    static json build(const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The board with each cell's rent, upgrade cost and group standing, and growth quotes for `seat`.
    static json board(const IslandMatch& match, int64_t seat);
};

}  // namespace jz
