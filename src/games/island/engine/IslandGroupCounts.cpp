/*
 * Turns a board array into per-group tallies once, in the constructor, and answers lookups from
 * them without touching the board again. The tallies are a snapshot: after an owner or mortgage
 * changes, a new object is needed.
 */
#include "IslandGroupCounts.h"

#include <algorithm>

#include "JsonRead.h"
#include "IslandEconomy.h"

namespace jz {

// Groups are created as their first property cell turns up, so `_groups` follows board order and
// holds no empty group.
IslandGroupCounts::IslandGroupCounts(const json& board) {
    for (const json& cell : board) {
        if (read_text(cell, "kind") != "property") continue;
        const std::string_view id = read_text(cell, "group");
        auto found = std::find_if(_groups.begin(), _groups.end(), [&](const Group& g) { return g.id == id; });
        Group& group = found != _groups.end() ? *found : _groups.emplace_back(Group{std::string(id), 0, {}});
        ++group.total;
        const json* owner = field(cell, "owner");
        const json* mortgage = field(cell, "mortgage");
        // The cell already counts towards the group's total here; an unowned, mortgaged or
        // incomplete cell adds nothing to a seat. With three cells, one held by seat 2 and one
        // mortgaged by it, total is 3 and owned 1.
        if (!owner || !owner->is_number_integer() || owner->get<int64_t>() < 0 || !mortgage || *mortgage != 0) continue;
        const int64_t seat = owner->get<int64_t>();
        auto held = group.owned.begin();
        while (held != group.owned.end() && held->first != seat) ++held;
        if (held == group.owned.end()) group.owned.emplace_back(seat, 1);
        else ++held->second;
    }
}

const IslandGroupCounts::Group* IslandGroupCounts::find(std::string_view group) const {
    for (const Group& g : _groups)
        if (g.id == group) return &g;
    return nullptr;
}

int64_t IslandGroupCounts::total(std::string_view group) const {
    const Group* g = find(group);
    return g ? g->total : 0;
}

int64_t IslandGroupCounts::owned(int64_t owner, std::string_view group) const {
    const Group* g = find(group);
    if (!g) return 0;
    for (const auto& [seat, count] : g->owned)
        if (seat == owner) return count;
    return 0;
}

int IslandGroupCounts::bonus(int64_t owner, std::string_view group) const {
    return IslandEconomy::bonus_for_counts(total(group), owned(owner, group));
}

}  // namespace jz
