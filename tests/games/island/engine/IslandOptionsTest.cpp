/*
 * Covers how an option record is checked and completed, and which rules number belongs to a rule
 * set. The cases build on base(), a minimal sound record, and with() derives variants from it, so
 * a refused record mostly differs from a sound one in one key.
 */
#include <utility>

#include <gtest/gtest.h>

#include "IslandOptions.h"

namespace {

using jz::IslandOptions;
using jz::json;

json base() { return {{"mode", "rounds"}, {"maxRounds", 30}, {"mapId", "kuloo_island"}}; }

// A null value removes the key, so with(base(), "mode", nullptr) tests a missing mode rather than
// a null one. The record is taken by value, which lets calls nest.
json with(json record, const char* key, json value) {
    if (value.is_null()) record.erase(key);
    else record[key] = std::move(value);
    return record;
}

TEST(IslandOptions, ValidatedFillsDefaultsAndRefusesAnythingElse) {
    EXPECT_EQ(IslandOptions::validated(base()), (json{{"mode", "rounds"}, {"maxRounds", 30}, {"mapId", "kuloo_island"},
                                                      {"pacing", "full"}, {"ruleset", "p1"}}));
    const json all = with(with(with(base(), "pacing", "quick"), "ruleset", "all"), "mode", "bankruptcy");
    EXPECT_EQ(IslandOptions::validated(all)["ruleset"], "all");
    // A whole number stored as a double is accepted and equals the integer 100, while 30.5 and the
    // string "30" are refused below.
    EXPECT_EQ(IslandOptions::validated(with(base(), "maxRounds", 100.0))["maxRounds"], 100);
    for (const json& bad : {json(), json::array(), json(3), with(base(), "mode", nullptr),
                            with(base(), "mode", "forever"), with(base(), "maxRounds", 25),
                            with(base(), "maxRounds", 30.5), with(base(), "maxRounds", "30"),
                            with(base(), "mapId", "other_island"), with(base(), "mapId", nullptr),
                            with(base(), "pacing", "slow"), with(base(), "ruleset", "p4"),
                            with(base(), "ruleset", 1), with(base(), "extra", 1),
                            with(all, "extra", 1),
                            json{{"mode", "rounds"}, {"maxRounds", 30}}}) {
        EXPECT_EQ(IslandOptions::validated(bad), json::object()) << bad.dump();
    }
}

TEST(IslandOptions, RulesVersionOfEachRuleSet) {
    EXPECT_EQ(IslandOptions::rules_version("p1"), 2);
    EXPECT_EQ(IslandOptions::rules_version("p2"), 3);
    EXPECT_EQ(IslandOptions::rules_version("p3"), 4);
    EXPECT_EQ(IslandOptions::rules_version("all"), 5);
    // Names are case sensitive: "P1" is no rule set, and an unknown name gets the same number as
    // p1.
    EXPECT_EQ(IslandOptions::rules_version("P1"), 2);
    EXPECT_EQ(IslandOptions::rules_version(""), 2);
}

}  // namespace
