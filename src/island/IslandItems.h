#pragma once
// The island game's item kinds, in their fixed order, with their prices, targets, texts and
// draw weights.
#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class GameRandom;

struct IslandItems {
    static constexpr std::array<std::string_view, 6> IDS{"remote_dice", "roadblock",    "rent_waiver",
                                                         "shield",      "build_coupon", "demolition"};
    static constexpr std::array<int, 6> WEIGHTS{22, 30, 15, 13, 12, 8};
    static constexpr int CAPACITY = 4;
    // Item id → {"name", "price", "target", "when", "effect"}.
    static const json DATA;

    static bool known(std::string_view id);
    // The item's price, 0 for an unknown id.
    static int64_t price(std::string_view id);
    // "steps", "property" or "self"; "" for an unknown id.
    static std::string_view target(std::string_view id);
    // A whole number (integer or finite real without fraction) from `low` to `high`.
    static bool valid_integer(const json& value, int64_t low, int64_t high);
    // One draw from 0 to 99, mapped through the cumulative weights.
    static std::string_view random_type(GameRandom& rng);
};

}  // namespace jz
