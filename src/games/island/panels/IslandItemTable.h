#pragma once
// The item kinds as the panels show them: name, price, target kind and the "when" and effect
// texts (Chinese source texts), read from the engine's item table.
#include <string_view>

#include "IslandItems.h"

namespace jz {

struct IslandItemRow {
    std::string_view id;
    std::string_view name;
    int price;
    std::string_view target;  // "steps", "property" or "self"
    std::string_view when;
    std::string_view effect;
};

struct IslandItemTable {
    static constexpr int CAPACITY = IslandItems::CAPACITY;

    // The row of an item id, or null for a kind the table does not know.
    static const IslandItemRow* find(std::string_view id);
};

}  // namespace jz
