#pragma once
// `IslandView`: the record through which one member sees the match, built as a fresh copy with
// the member's private parts (service, supply, backpack, assets, allowances) and every timer as
// the time left at `now`.
#include <cstdint>

#include <nlohmann/json.hpp>

#include "IslandViewText.h"

namespace jz {

using json = nlohmann::json;
class IslandGroupCounts;
class IslandMatch;
struct IslandState;

class IslandView {
public:
    // What the board adds to a cell: its rent, upgrade cost and owner's group standing (all 0
    // for a cell without a plot).
    struct Figures {
        int64_t rent = 0, upgrade_cost = 0, group_owned = 0, group_total = 0, group_bonus = 0;
    };

    // `seat` -1 for a member without a seat: the public parts only.
    static json build(const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The view of a member without a seat: every part that is the same for all viewers.
    static json common(const IslandMatch& match, int64_t now_ms);
    // Puts the parts of `seat` (-1: none) into a copy of `common` of the same moment.
    static void personalise(json& view, const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The keys that are the viewer's own ("selfSeat" ... "market"), for `seat` (-1: none).
    // `counts` are the board's group counts of this moment.
    static json personal(const IslandMatch& match, const IslandGroupCounts& counts, int64_t seat, int64_t now_ms);
    // "move" and "remainingMs", the timers of the public parts, at `now`.
    static json timers(const IslandMatch& match, int64_t now_ms);
    // The board with each cell's rent, upgrade cost and group standing, and growth quotes for `seat`.
    static json board(const IslandMatch& match, int64_t seat);
    // Levels 1 to 3 of the property at `index` for `seat`: only an unowned plot's depend on who looks.
    static json growth(const IslandMatch& match, const IslandGroupCounts& counts, int64_t index, int64_t seat);
    static Figures figures(const IslandState& state, const IslandGroupCounts& counts, int64_t index);
    // "maxRounds" (0 unless the match plays a fixed number of rounds) and "round", never above it.
    static int64_t max_rounds(const IslandState& state);
    static int64_t shown_round(const IslandState& state);
    // The time left at `now` of the moving piece (0 once it stopped) and of the turn's deadline.
    static int64_t move_remaining_ms(const IslandState& state, int64_t now_ms);
    static int64_t remaining_ms(const IslandState& state, int64_t now_ms);
    // The group bonus the growth of the property at `index` is quoted with for `seat`.
    static int growth_bonus(const IslandState& state, const IslandGroupCounts& counts, int64_t index, int64_t seat);
};

// The views of one moment share everything but the viewer's own parts: `common` is built once
// per (version, now) and copied for each viewer; the wire texts keep their shared parts per
// version. The match drops both whenever its state may change without a new version.
class IslandViewCache {
public:
    IslandViewCache();
    json view(const IslandMatch& match, int64_t seat, int64_t now_ms);
    // The serialised view of a seat, byte for byte the dump of `view`.
    std::string text(const IslandMatch& match, int64_t seat, int64_t now_ms) { return _text.text(match, seat, now_ms); }
    void clear();

private:
    bool _valid = false;
    int64_t _version = 0;
    int64_t _now_ms = 0;
    json _common;
    IslandViewText _text;
};

}  // namespace jz
