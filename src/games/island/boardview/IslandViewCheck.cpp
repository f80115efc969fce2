/*
 * Refuses a view at its first fault, before a screen indexes with its numbers. Checker remembers
 * the place being examined, and its tests return true, or leave a message and return false, so
 * accepts can chain them with || and stop. The order matters: the player count gives the seat
 * range, the layout gives the cell and plot ranges, and a container's type is settled before its
 * contents are read. The search for non-finite numbers comes last and walks the whole view.
 */
#include "IslandViewCheck.h"

#include <cmath>
#include <limits>

#include "JsonRead.h"
#include "ViewRead.h"
#include "IslandBoardLayout.h"

namespace jz {
namespace {

// The 32-bit limit held in 64 bits, so a value that passes a BIG range still fits 32 bits.
constexpr int64_t BIG = std::numeric_limits<int32_t>::max();

// Recurses through lists and objects. The view itself is depth 0, so a value at depth 33 is
// refused and the recursion stays bounded. Whole numbers, strings, booleans and null pass.
bool all_finite(const json& v, int depth = 0) {
    if (depth > 32) return false;
    if (v.is_number_float()) return std::isfinite(v.get<double>());
    if (v.is_structured())
        for (const json& child : v)
            if (!all_finite(child, depth + 1)) return false;
    return true;
}

// Names the place of a fault only once one is found, so a good view costs no text.
struct Checker {
    // Borrowed, and may be null: the tests then answer as usual but store no message.
    std::string* why;
    const char* part = "view";
    int index = -1;
    // Sets the place that later messages name. Leaving out the index resets it to −1, so a test of
    // the whole view after the player loop doesn't report a seat.
    void at(const char* name, int i = -1) {
        part = name;
        index = i;
    }
    // Part "players", index 1 and text ".position is out of range" give "players[1].position is
    // out of range". The result is false in every case, so callers can return it directly.
    bool fail(const std::string& text) {
        if (why) *why = std::string(part) + (index >= 0 ? "[" + std::to_string(index) + "]" : "") + text;
        return false;
    }
    // A whole number under `key` from low to high; absent is fine unless `required`.
    bool whole(const json& record, const char* key, int64_t low, int64_t high, bool required) {
        const json* v = field(record, key);
        // An absent optional key makes the left side true, so no message is written; for a
        // required key, fail supplies the false.
        if (!v) return !required || fail(std::string(".") + key + " is missing");
        return integer(*v, low, high) || fail(std::string(".") + key + " is out of range");
    }
    bool typed(const json& record, const char* key, json::value_t type, bool required) {
        const json* v = field(record, key);
        if (!v) return !required || fail(std::string(".") + key + " is missing");
        // number_float stands for any number here, since JSON reads 3 as an integer and 3.0 as a
        // float. Other types must match exactly.
        const bool ok = type == json::value_t::number_float ? v->is_number() : v->type() == type;
        return ok || fail(std::string(".") + key + " has the wrong type");
    }
    // The limit is inclusive, and the entries themselves are left for the caller to check.
    bool list(const json& record, const char* key, size_t most, bool required) {
        const json* v = field(record, key);
        if (!v) return !required || fail(std::string(".") + key + " is missing");
        if (!v->is_array()) return fail(std::string(".") + key + " is not a list");
        return v->size() <= most || fail(std::string(".") + key + " is too long");
    }
};

}  // namespace

bool IslandViewCheck::accepts(const json& view, const IslandBoardLayout& layout, std::string* why) {
    Checker c{why};
    using T = json::value_t;
    if (!view.is_object()) return c.fail(" is not an object");
    if (!c.typed(view, "matchId", T::string, true) || !c.typed(view, "phase", T::string, true))
        return false;
    if (!c.typed(view, "options", T::object, true)) return false;
    // Indexing a const object with [] requires the key to exist, which the required test above has
    // settled.
    const json& options = view["options"];
    c.at("options");
    if (!c.typed(options, "mapId", T::string, false) || !c.typed(options, "ruleset", T::string, false))
        return false;

    const json* players = field(view, "players");
    if (!players || !players->is_array() || players->size() < MIN_PLAYERS || players->size() > MAX_PLAYERS)
        return c.fail(".players must list 2 to 6 players");
    // With 3 players the seats run from 0 to 2. Both counts are signed, so a layout without tiles
    // gives the range 0 to −1, which no position meets, rather than a huge upper bound.
    const int64_t n = int64_t(players->size()), cells = int64_t(layout.tiles().size());
    for (size_t i = 0; i < players->size(); ++i) {
        const json& p = (*players)[i];
        c.at("players", int(i));
        if (!p.is_object()) return c.fail(" is not an object");
        if (!c.whole(p, "position", 0, cells - 1, true) || !c.typed(p, "bankrupt", T::boolean, false) ||
            !c.typed(p, "shield", T::number_float, false) || !c.typed(p, "character", T::number_float, false) ||
            !c.typed(p, "cash", T::number_float, false))
            return false;
    }
    c.at("view");
    // These seats may be −1, unlike the entries of winners below, which must name a listed player.
    if (!c.whole(view, "currentSeat", -1, n - 1, true) || !c.whole(view, "selfSeat", -1, n - 1, false) ||
        !c.whole(view, "winner", -1, n - 1, false) || !c.whole(view, "eventSequence", 0, BIG, false))
        return false;
    if (!c.list(view, "winners", MAX_PLAYERS, false)) return false;
    for (const json& w : view_list(view, "winners"))
        if (!integer(w, 0, n - 1)) return c.fail(".winners names a seat outside the players");

    const json* board = field(view, "board");
    if (!board || !board->is_array() || int64_t(board->size()) != cells)
        return c.fail(".board must have one cell per route cell");
    const int64_t plots = int64_t(layout.plots().size());
    for (size_t i = 0; i < board->size(); ++i) {
        const json& cell = (*board)[i];
        c.at("board", int(i));
        if (!cell.is_object()) return c.fail(" is not an object");
        // Low and high are both i, so the cell at place 2 must carry index 2 and a reordered list
        // fails. The owner is bounded by the largest player count, not by this view's.
        if (!c.whole(cell, "index", int64_t(i), int64_t(i), true) || !c.typed(cell, "kind", T::string, true) ||
            !c.whole(cell, "owner", -1, int64_t(MAX_PLAYERS) - 1, false) ||
            !c.whole(cell, "plotIndex", -1, plots - 1, false) || !c.typed(cell, "level", T::number_float, false) ||
            !c.typed(cell, "group", T::string, false))
            return false;
    }

    c.at("view");
    if (!c.list(view, "roadblocks", size_t(cells), false)) return false;
    for (const json& block : view_list(view, "roadblocks")) {
        c.at("roadblocks");
        if (!block.is_object()) return c.fail(" holds something that is not an object");
        if (!c.whole(block, "index", 0, cells - 1, true) || !c.whole(block, "owner", -BIG, BIG, true))
            return false;
    }
    c.at("view");
    if (!c.list(view, "events", MAX_EVENTS, false) || !c.list(view, "logs", MAX_LOGS, false) ||
        !c.list(view, "selfInventory", MAX_ITEMS, false))
        return false;
    for (const json& e : view_list(view, "events"))
        if (!e.is_object()) return c.fail(".events holds something that is not an object");

    // Null passes as well as an absent key; another type than object does not.
    if (const json* active = field(view, "activeEvent"); active && !active->is_object() && !active->is_null())
        return c.fail(".activeEvent is not an object");
    if (!c.typed(view, "move", T::object, false)) return false;
    const json& move = view_record(view, "move");
    c.at("move");
    // An absent move reads as an empty object, so both skip these tests. A move with any key needs
    // all of them except leadMs.
    if (!move.empty()) {
        if (!c.whole(move, "id", -BIG, BIG, true) || !c.whole(move, "seat", -BIG, BIG, true) ||
            !c.list(move, "path", MAX_PATH, true) || !c.whole(move, "durationMs", 0, BIG, true) ||
            !c.whole(move, "leadMs", 0, BIG, false) || !c.whole(move, "remainingMs", 0, BIG, true))
            return false;
        // The list test above has proved that path exists and is an array; an empty path passes.
        for (const json& step : move["path"])
            if (!integer(step, 0, cells - 1)) return c.fail(".path leaves the route");
    }
    c.at("view");
    return all_finite(view) || c.fail(" holds a number that is not finite");
}

}  // namespace jz
