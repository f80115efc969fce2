#pragma once
// Each family group's size and every seat's unmortgaged holdings in it, counted in one pass
// over the board, for code that needs the group bonus of many cells at once (views).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;

class IslandGroupCounts {
public:
    explicit IslandGroupCounts(const json& board);

    int64_t total(std::string_view group) const;
    // Unmortgaged properties of `owner` in `group` (0 for owner -1).
    int64_t owned(int64_t owner, std::string_view group) const;
    // `IslandEconomy::bonus_for_counts` of the two.
    int bonus(int64_t owner, std::string_view group) const;

private:
    using Counts = std::map<std::string, int64_t, std::less<>>;
    Counts _totals;
    std::map<int64_t, Counts> _owned;  // by owner

};

}  // namespace jz
