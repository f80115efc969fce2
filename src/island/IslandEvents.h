#pragma once
// The public-activity calendar of one match: every fourth round from round 3 it announces an
// activity (tourism, construction, supply) that runs for the two following rounds.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

using json = nlohmann::json;
class GameRandom;

class IslandEvents {
public:
    static constexpr std::array<std::string_view, 3> TYPES{"tourism", "construction", "supply"};

    void reset(const std::string& match_id);
    // Processes every round from the last one processed up to `round`; `max_rounds` 0 means no
    // limit. Each notice is {"stage": "announced" or "active", "activity": the record}.
    std::vector<json> sync(int64_t round, int64_t max_rounds, GameRandom& rng, const std::vector<std::string>& groups);

    // The running and the announced activity, each a record or empty.
    const json& active() const { return _active; }
    const json& next() const { return _next; }
    int64_t serial() const { return _serial; }
    int64_t last_round() const { return _last_round; }
    const std::string& last_kind() const { return _last_kind; }
    const std::vector<std::string>& deck() const { return _deck; }

    // Stages a running activity (tests and staged states).
    void set_active(json activity) { _active = std::move(activity); }

    // The shown name of an activity type ("旅游旺季", ...), "" for another text.
    static std::string_view type_name(std::string_view type);

private:
    void announce(int64_t round, GameRandom& rng, const std::vector<std::string>& groups);

    std::string _match_id;
    json _active = json::object();
    json _next = json::object();
    std::vector<std::string> _deck;  // the next kind to draw is at the back
    std::string _last_kind;
    int64_t _serial = 0;
    int64_t _last_round = 0;
};

}  // namespace jz
