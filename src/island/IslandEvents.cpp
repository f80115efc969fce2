/*
 * Steps an activity through announced, active and expired as rounds pass, and reports the first
 * two changes as notices. `sync` replays each round not yet processed, so a jump of several rounds
 * gives the same records as single steps. Kinds come from a shuffled deck that is refilled when
 * empty. Call `reset` before a new match, since the deck, serial and last round carry over between
 * calls.
 */
#include "island/IslandEvents.h"

#include <algorithm>
#include <utility>

#include "common/GameRandom.h"
#include "common/JsonRead.h"

namespace jz {

void IslandEvents::reset(const std::string& match_id) {
    *this = IslandEvents();
    _match_id = match_id;
}

// Within a round the old activity expires first, then the announced one starts, then a new one may
// be announced. A repeated call for the same round does nothing.
std::vector<json> IslandEvents::sync(int64_t round, int64_t max_rounds, GameRandom& rng,
                                     const std::vector<std::string>& groups) {
    std::vector<json> notices;
    for (int64_t r = _last_round + 1; r <= round; ++r) {
        if (!_active.empty() && r > _active.value("endRound", int64_t(0))) _active = json::object();
        if (!_next.empty() && r == _next.value("startRound", int64_t(0))) {
            // Leaves `_next` as an empty object, so the same activity cannot start twice.
            _active = std::exchange(_next, json::object());
            notices.push_back({{"stage", "active"}, {"activity", _active}});
        }
        // Announces in rounds 3, 7, 11 and so on, if both active rounds still fit: with 20 rounds,
        // 15 is the last, because 19 would run to 21.
        if (r >= 3 && (r - 3) % 4 == 0 && (max_rounds == 0 || r + 2 <= max_rounds)) {
            announce(r, rng, groups);
            notices.push_back({{"stage", "announced"}, {"activity", _next}});
        }
    }
    _last_round = std::max(_last_round, round);
    return notices;
}

// Draws from `rng` twice for a refill and once more for a tourism group, so changing these draws
// shifts every later result from the same generator.
void IslandEvents::announce(int64_t round, GameRandom& rng, const std::vector<std::string>& groups) {
    if (_deck.empty()) {
        _deck.assign(TYPES.begin(), TYPES.end());
        for (int64_t i = 2; i >= 1; --i) std::swap(_deck[size_t(i)], _deck[size_t(rng.range(0, i))]);
        // No kind twice in a row across a refill.
        if (_deck.back() == _last_kind) std::swap(_deck.front(), _deck.back());
    }
    _last_kind = _deck.back();
    _deck.pop_back();
    ++_serial;
    std::string group;
    if (_last_kind == "tourism" && !groups.empty()) group = groups[size_t(rng.range(0, int64_t(groups.size()) - 1))];
    // Announced in round 3, an activity runs in rounds 4 and 5.
    _next = {{"id", _match_id + "-activity-" + std::to_string(_serial)},
             {"type", _last_kind},
             {"group", group},
             {"announcedRound", round},
             {"startRound", round + 1},
             {"endRound", round + 2}};
}

std::string_view IslandEvents::type_name(std::string_view type) {
    if (type == "tourism") return "旅游旺季";
    if (type == "construction") return "建材特惠";
    if (type == "supply") return "配送补贴";
    return "";
}

}  // namespace jz
