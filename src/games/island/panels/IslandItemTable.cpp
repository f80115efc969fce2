/*
 * Turns the engine's JSON item data into plain rows when the first lookup comes in, then answers
 * lookups by scanning those same rows.
 */
#include "IslandItemTable.h"

#include <array>
#include <string>

namespace jz {

namespace {

// Returns a reference into the row's own string, so the view does not point at a temporary copy.
std::string_view text_of(const json& row, const char* key) { return row.at(key).get_ref<const std::string&>(); }

// Views into the engine's table, which lives as long as the program.
std::array<IslandItemRow, IslandItems::IDS.size()> rows() {
    std::array<IslandItemRow, IslandItems::IDS.size()> out{};
    for (size_t i = 0; i < out.size(); ++i) {
        const std::string_view id = IslandItems::IDS[i];
        const json& row = IslandItems::DATA.at(std::string(id));
        out[i] = {id, text_of(row, "name"), row.at("price").get<int>(), text_of(row, "target"), text_of(row, "when"),
                  text_of(row, "effect")};
    }
    return out;
}

}  // namespace

const IslandItemRow* IslandItemTable::find(std::string_view id) {
    // Filled once, so the pointers handed out stay valid between calls.
    static const auto ROWS = rows();
    for (const IslandItemRow& row : ROWS)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace jz
