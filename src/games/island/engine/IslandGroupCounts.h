#pragma once
// Each family group's size and every seat's unmortgaged holdings in it, counted in one pass
// over the board, for code that needs the group bonus of many cells at once (views).
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
    // A board has a handful of groups and seats: short lists beat maps here.
    struct Group {
        std::string id;
        int64_t total = 0;
        std::vector<std::pair<int64_t, int64_t>> owned;  // (owner, count)
    };
    const Group* find(std::string_view group) const;

    std::vector<Group> _groups;
};

}  // namespace jz
