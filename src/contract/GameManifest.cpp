/*
 * Answers questions about games from one constant table that is built on first use. Lookups by id
 * share a single search that yields a pointer into the table or null, and each caller decides what
 * null means. Entries leave as translated copies, so the shared rows keep their original texts and
 * each call translates anew.
 */
#include "GameManifest.h"

#include <algorithm>

#include "I18n.h"

namespace jz {

namespace {

const std::vector<GameEntry>& rows() {
    // Row order matters: the first row is what an unknown id falls back to, and the list of
    // available games keeps this order.
    static const std::vector<GameEntry> table{
        {"mahjong", "麻将", true, "landscape", 1, 4, std::nullopt, 4, true, "2–4 人", "4 人 · 支持 AI",
         "assets/games/D01.png", "", "#3fae63", "#23804a", std::string(GameManifest::MAHJONG_SCENE)},
        {"monopoly", "大富翁", true, "landscape", 1, 6, 2, 6, true, "2–6 人", "酷噜海岛 · 支持 AI",
         "assets/games/D04.png", "", "#8fc9ff", "#5a8fd6", std::string(GameManifest::MONOPOLY_SCENE)},
        {"aeroplane", "飞行棋", true, "landscape", 1, 4, 2, 4, true, "2–4 人", "云端飞行棋 · 支持 AI",
         "assets/aeroplane/game_card.svg", "", "#abd9e7", "#4b8fa7", std::string(GameManifest::AEROPLANE_SCENE)},
        {"werewolf", "狼人杀", false, "portrait", 5, 20, std::nullopt, 20, false, "5–20 人", "5–20 人",
         "assets/games/D02.png", "", "#8b5cf6", "#5b34c9", ""},
        {"undercover", "谁是卧底", false, "portrait", 4, 12, std::nullopt, 12, false, "4–12 人", "4–12 人",
         "assets/games/D07_undercover.png", "hat", "#3d8ef5", "#2563c9", ""},
    };
    return table;
}

// The pointer stays valid because the table is static and never changes; null means no row has
// this id.
const GameEntry* row(std::string_view id) {
    const auto& table = rows();
    auto it = std::find_if(table.begin(), table.end(), [id](const GameEntry& e) { return e.id == id; });
    return it == table.end() ? nullptr : &*it;
}

// Taking the entry by value keeps the table's own strings intact, which matters because they are
// the lookup texts for every later translation.
GameEntry translated(GameEntry entry) {
    entry.name = I18n::text(entry.name);
    entry.players = I18n::text(entry.players);
    entry.summary = I18n::text(entry.summary);
    return entry;
}

}  // namespace

GameEntry GameManifest::get_game(std::string_view id) {
    const GameEntry* entry = row(id);
    return translated(entry ? *entry : rows().front());
}

bool GameManifest::has(std::string_view id) { return row(id) != nullptr; }

bool GameManifest::is_available(std::string_view id) {
    const GameEntry* entry = row(id);
    // False both for an unknown id and for a row marked unavailable: "werewolf" passes has() but
    // not this.
    return entry && entry->available;
}

std::vector<GameEntry> GameManifest::available_games() {
    std::vector<GameEntry> out;
    for (const GameEntry& entry : rows())
        if (entry.available) out.push_back(translated(entry));
    return out;
}

}  // namespace jz
