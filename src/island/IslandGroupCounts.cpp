#include "island/IslandGroupCounts.h"

#include "common/JsonRead.h"
#include "island/IslandEconomy.h"

namespace jz {

namespace {

std::string_view text(const json& cell, std::string_view key) {
    const json* value = field(cell, key);
    return value && value->is_string() ? std::string_view(value->get_ref<const std::string&>()) : std::string_view();
}

// The counter of `group`, added at 0 when missing; looked up without building a key.
template <typename Counts>
int64_t& slot(Counts& counts, std::string_view group) {
    auto it = counts.find(group);
    if (it == counts.end()) it = counts.emplace(std::string(group), 0).first;
    return it->second;
}

}  // namespace

IslandGroupCounts::IslandGroupCounts(const json& board) {
    for (const json& cell : board) {
        if (text(cell, "kind") != "property") continue;
        const std::string_view group = text(cell, "group");
        ++slot(_totals, group);
        const json* owner = field(cell, "owner");
        const json* mortgage = field(cell, "mortgage");
        if (owner && owner->is_number_integer() && owner->get<int64_t>() >= 0 && mortgage && *mortgage == 0)
            ++slot(_owned[owner->get<int64_t>()], group);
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
