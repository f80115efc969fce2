/*
 * Tallies the board once in the constructor and answers later questions from the maps. The counts
 * are a snapshot: after a change of owner or mortgage a new object is needed.
 */
#include "island/IslandGroupCounts.h"

#include "common/JsonRead.h"
#include "island/IslandEconomy.h"

namespace jz {

IslandGroupCounts::IslandGroupCounts(const json& board) {
    for (const json& cell : board) {
        if (read_string(cell, "kind") != "property") continue;
        const std::string group = read_string(cell, "group");
        ++_totals[group];
        const json* owner = field(cell, "owner");
        const json* mortgage = field(cell, "mortgage");
        // A mortgaged plot counts in the total but not for its owner: three plots in a group, all
        // held and one mortgaged, give total 3 and owned 2.
        if (owner && owner->is_number_integer() && owner->get<int64_t>() >= 0 && mortgage && *mortgage == 0)
            ++_owned[owner->get<int64_t>()][group];
    }
}

int64_t IslandGroupCounts::total(std::string_view group) const {
    auto it = _totals.find(group);
    return it == _totals.end() ? 0 : it->second;
}

int64_t IslandGroupCounts::owned(int64_t owner, std::string_view group) const {
    auto holder = _owned.find(owner);
    if (holder == _owned.end()) return 0;
    auto it = holder->second.find(group);
    return it == holder->second.end() ? 0 : it->second;
}

int IslandGroupCounts::bonus(int64_t owner, std::string_view group) const {
    return IslandEconomy::bonus_for_counts(total(group), owned(owner, group));
}

}  // namespace jz
