#pragma once
// The island game's item kinds, in their fixed order.
#include <array>
#include <string_view>

namespace jz {

struct IslandItems {
    static constexpr std::array<std::string_view, 6> IDS{"remote_dice", "roadblock",    "rent_waiver",
                                                         "shield",      "build_coupon", "demolition"};
};

}  // namespace jz
