/*
 * Turns a proposed options record into a complete one or refuses it whole, and maps a rule set to
 * its rules version. The constant lists decide which values are accepted, and their order matters:
 * the first rule set and the first pacing are the defaults, and a rule set's position gives its
 * version.
 */
#include "IslandOptions.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "JsonRead.h"

namespace jz {

namespace {

constexpr std::array<std::string_view, 5> KEYS{"mode", "maxRounds", "mapId", "pacing", "ruleset"};
constexpr std::array<std::string_view, 4> RULESETS{"p1", "p2", "p3", "all"};
constexpr std::array<std::string_view, 2> PACINGS{"full", "quick"};
constexpr std::array<std::string_view, 2> MODES{"rounds", "bankruptcy"};
constexpr std::array<std::string_view, 1> MAPS{IslandOptions::MAP_ID};
// Kept ascending, because the first and last entries bound the number before the exact match; 25
// lies within those bounds yet is refused.
constexpr std::array<int64_t, 5> ROUNDS{10, 20, 30, 50, 100};

template <typename List, typename Value>
bool among(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The string under `key` when it is one of `allowed`; `fallback` when the key is absent.
template <typename List>
std::optional<std::string> choice(const json& record, std::string_view key, const List& allowed,
                                  std::optional<std::string_view> fallback) {
    const json* value = field(record, key);
    // A key that is absent without a fallback gives nullopt, just as a bad value does, which is
    // how the required keys are enforced.
    if (!value) return fallback ? std::optional<std::string>(std::string(*fallback)) : std::nullopt;
    if (!value->is_string() || !among(allowed, std::string_view(value->get_ref<const std::string&>()))) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace

json IslandOptions::validated(const json& value) {
    const json invalid = json::object();
    // Mode, round cap and map are required, pacing and rule set optional, hence three to five
    // entries.
    if (!value.is_object() || value.size() < 3 || value.size() > 5) return invalid;
    for (const auto& [key, _] : value.items()) {
        if (!among(KEYS, std::string_view(key))) return invalid;
    }
    auto ruleset = choice(value, "ruleset", RULESETS, RULESETS.front());
    auto pacing = choice(value, "pacing", PACINGS, PACINGS.front());
    auto mode = choice(value, "mode", MODES, std::nullopt);
    auto map = choice(value, "mapId", MAPS, std::nullopt);
    auto rounds = read_whole(value, "maxRounds", ROUNDS.front(), ROUNDS.back());
    if (!ruleset || !pacing || !mode || !map || !rounds || !among(ROUNDS, *rounds)) return invalid;
    return {{"mode", *mode}, {"maxRounds", *rounds}, {"mapId", *map}, {"pacing", *pacing}, {"ruleset", *ruleset}};
}

int IslandOptions::rules_version(std::string_view ruleset) {
    auto it = std::find(RULESETS.begin(), RULESETS.end(), ruleset);
    // Inserting a rule set ahead of others would shift the versions of those behind it.
    return it == RULESETS.end() ? 2 : 2 + int(it - RULESETS.begin());
}

}  // namespace jz
