/*
 * Holds the tables of accepted option values and checks incoming records against them, so a match
 * only ever takes over a complete, known set. It also supplies the timing profile that paces a
 * move and the map rows.
 */
#include "island/IslandOptions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "common/JsonRead.h"

namespace jz {

namespace {

// validated() refuses a record with any other key, so a new option has to be added here and its
// size limit raised.
constexpr std::array<std::string_view, 5> KEYS{"mode", "maxRounds", "mapId", "pacing", "ruleset"};
// Order matters: the first entry is the fallback in validated(), and the position gives the rules
// version.
constexpr std::array<std::string_view, 4> RULESETS{"p1", "p2", "p3", "all"};
constexpr std::array<std::string_view, 2> PACINGS{"full", "quick"};
constexpr std::array<std::string_view, 2> MODES{"rounds", "bankruptcy"};

template <typename List, typename Value>
bool among(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The string under `key` when it is one of `allowed`; `fallback` when the key is absent.
template <typename List>
std::optional<std::string> choice(const json& record, std::string_view key, const List& allowed,
                                  std::optional<std::string_view> fallback) {
    // The fallback covers only an absent key. A value that is present but wrong yields nothing,
    // and so fails the whole record.
    const json* value = field(record, key);
    if (!value) return fallback ? std::optional<std::string>(std::string(*fallback)) : std::nullopt;
    if (!value->is_string() || !among(allowed, std::string_view(value->get_ref<const std::string&>()))) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace

const json IslandOptions::MAPS = {
    {std::string(DEFAULT_MAP),
     {{"name", "酷噜海岛"},
      {"description", "40 格环岛路线 · 22 块地产 · 支持 2–6 人"},
      {"layoutPath", "assets/kuloo_island/map_layout.json"},
      {"modelPath", "assets/kuloo_island/kuloo_island.glb"}}}};

json IslandOptions::defaults() {
    // These differ from what validated() fills in for omitted keys, which is "full" pacing and
    // rule set "p1".
    return {{"mode", "bankruptcy"}, {"maxRounds", 30}, {"mapId", DEFAULT_MAP}, {"pacing", "quick"}, {"ruleset", "all"}};
}

json IslandOptions::validated(const json& value) {
    const json invalid = json::object();
    // Three keys are required (mode, maxRounds, mapId) and two may be left out, hence 3 to 5.
    if (!value.is_object() || value.size() < 3 || value.size() > 5) return invalid;
    for (const auto& [key, _] : value.items()) {
        if (!among(KEYS, std::string_view(key))) return invalid;
    }
    auto ruleset = choice(value, "ruleset", RULESETS, RULESETS.front());
    auto pacing = choice(value, "pacing", PACINGS, PACINGS.front());
    auto mode = choice(value, "mode", MODES, std::nullopt);
    const json* map = field(value, "mapId");
    if (!map || !map->is_string() || !MAPS.contains(map->get_ref<const std::string&>())) return invalid;
    auto rounds = read_whole(value, "maxRounds", ROUND_CHOICES.front(), ROUND_CHOICES.back());
    // A number inside the range must also be a listed choice: 25 is refused, 30 accepted. It is
    // required in "bankruptcy" mode too.
    if (!ruleset || !pacing || !mode || !rounds || !among(ROUND_CHOICES, *rounds)) return invalid;
    return {{"mode", *mode}, {"maxRounds", *rounds}, {"mapId", *map}, {"pacing", *pacing}, {"ruleset", *ruleset}};
}

int IslandOptions::rules_version(std::string_view ruleset) {
    auto it = std::find(RULESETS.begin(), RULESETS.end(), ruleset);
    // "p3" is at position 2 and gives 4. An unknown name counts as "p1".
    return it == RULESETS.end() ? 2 : 2 + int(it - RULESETS.begin());
}

}  // namespace jz

namespace jz {

json IslandOptions::pacing_profile(std::string_view pacing) {
    // In both profiles all times but the per-step stepMs lie before leadMs, when the walk starts.
    // Seven steps take 2850 ms here and 3200 + 7 * 300 = 5300 ms in the other.
    if (pacing == "quick") {
        return {{"leadMs", 1800}, {"stepMs", 150}, {"releaseMs", 580}, {"flightMs", 900},
                {"revealMs", 1100}, {"returnMs", 1450}, {"endMs", 1750}};
    }
    return {{"leadMs", 3200}, {"stepMs", 300}, {"releaseMs", 580}, {"flightMs", 1350},
            {"revealMs", 1750}, {"returnMs", 2650}, {"endMs", 3150}};
}

json IslandOptions::map_definition(std::string_view map_id) {
    auto it = MAPS.find(std::string(map_id));
    return it == MAPS.end() ? json::object() : *it;
}

}  // namespace jz
