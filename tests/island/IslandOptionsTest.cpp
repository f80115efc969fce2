/*
 * Checks how a record of match options is accepted, completed or refused, and the tables that go
 * with it. validated either returns a complete record or an empty object, so callers can test for
 * refusal without a separate error. Missing pacing and rule set get other values there than in
 * defaults(), which is why both are compared in full. Lookups by an unknown name do not fail but
 * fall back to a fixed answer.
 */
#include <cmath>
#include <limits>
#include <utility>

#include <gtest/gtest.h>

#include "island/IslandOptions.h"

namespace {

using jz::IslandOptions;
using jz::json;

// Holds the three required keys and leaves out pacing and ruleset, the two that may be missing.
json base() { return {{"mode", "rounds"}, {"maxRounds", 30}, {"mapId", "kuloo_island"}}; }

// Returns a changed copy, as record is taken by value. A null value removes the key, so null here
// stands for a missing entry and not for a stored null.
json with(json record, const char* key, json value) {
    if (value.is_null()) record.erase(key);
    else record[key] = std::move(value);
    return record;
}

TEST(IslandOptions, ValidatedFillsDefaultsAndRefusesAnythingElse) {
    // An absent pacing becomes "full" and an absent ruleset "p1".
    EXPECT_EQ(IslandOptions::validated(base()), (json{{"mode", "rounds"}, {"maxRounds", 30}, {"mapId", "kuloo_island"},
                                                      {"pacing", "full"}, {"ruleset", "p1"}}));
    const json all = with(with(with(base(), "pacing", "quick"), "ruleset", "all"), "mode", "bankruptcy");
    EXPECT_EQ(IslandOptions::validated(all)["ruleset"], "all");
    EXPECT_EQ(IslandOptions::validated(with(base(), "maxRounds", 100.0))["maxRounds"], 100);
    // One bad entry refuses the whole record; nothing is repaired or dropped. That includes a
    // round count outside the offered ones, such as 25, and a key the options do not know.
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
    // Names are case-sensitive, and an unknown one gets the version of p1.
    EXPECT_EQ(IslandOptions::rules_version("P1"), 2);
    EXPECT_EQ(IslandOptions::rules_version(""), 2);
}

}  // namespace

namespace {

TEST(IslandOptions, DefaultsAndTheThreeKeyRecord) {
    // A match set up from defaults() gets "quick" and "all", unlike a three-key record, which is
    // completed with "full" and "p1".
    EXPECT_EQ(IslandOptions::defaults(), (json{{"mode", "bankruptcy"}, {"maxRounds", 30}, {"mapId", "kuloo_island"},
                                               {"pacing", "quick"}, {"ruleset", "all"}}));
    const json least{{"mode", "rounds"}, {"maxRounds", 20}, {"mapId", "kuloo_island"}};
    EXPECT_EQ(IslandOptions::validated(least), (json{{"mode", "rounds"}, {"maxRounds", 20}, {"mapId", "kuloo_island"},
                                                    {"pacing", "full"}, {"ruleset", "p1"}}));
    const json fifty = IslandOptions::validated(with(least, "maxRounds", 50.0));
    // The JSON library treats 50.0 and 50 as equal, so the comparison below would not notice a
    // real number left in the record. The type needs its own check.
    EXPECT_TRUE(fifty["maxRounds"].is_number_integer());
    EXPECT_EQ(fifty["maxRounds"], 50);
    // Whole numbers that are not offered fail as well as fractions. Negative zero is whole but
    // equals 0, and 2^63 would turn negative in a signed 64-bit integer.
    for (const json& rounds : {json(20.5), json(0), json(1000), json(true), json(1e300), json(-0.0), json(-20),
                               json(uint64_t(1) << 63), json(std::numeric_limits<double>::infinity()),
                               json(std::nan(""))}) {
        EXPECT_EQ(IslandOptions::validated(with(least, "maxRounds", rounds)), json::object()) << rounds.dump();
    }
    // Nests 200 arrays in one another, to show that a deep value in place of a text is refused
    // like any other wrong type.
    json deep = json::array();
    for (int i = 0; i < 200; ++i) deep = json::array({deep});
    EXPECT_EQ(IslandOptions::validated(with(least, "mode", deep)), json::object());
    EXPECT_EQ(IslandOptions::validated(with(least, "mapId", nullptr)), json::object());
}

TEST(IslandOptions, PacingProfilesAndMapTable) {
    EXPECT_EQ(IslandOptions::pacing_profile("quick"),
              (json{{"leadMs", 1800}, {"stepMs", 150}, {"releaseMs", 580}, {"flightMs", 900}, {"revealMs", 1100},
                    {"returnMs", 1450}, {"endMs", 1750}}));
    const json full{{"leadMs", 3200}, {"stepMs", 300}, {"releaseMs", 580}, {"flightMs", 1350},
                    {"revealMs", 1750}, {"returnMs", 2650}, {"endMs", 3150}};
    EXPECT_EQ(IslandOptions::pacing_profile("full"), full);
    // An unknown pacing, here one with a capital letter, gets the slower full profile.
    EXPECT_EQ(IslandOptions::pacing_profile("Quick"), full);
    json row = IslandOptions::map_definition("kuloo_island");
    EXPECT_EQ(row["name"], "酷噜海岛");
    EXPECT_EQ(row["description"], "40 格环岛路线 · 22 块地产 · 支持 2–6 人");
    EXPECT_EQ(row["layoutPath"], "assets/kuloo_island/map_layout.json");
    EXPECT_EQ(row["modelPath"], "assets/kuloo_island/kuloo_island.glb");
    // Changing the row held here must leave the shared MAPS table as it was.
    row["name"] = "changed";
    EXPECT_EQ(IslandOptions::MAPS["kuloo_island"]["name"], "酷噜海岛");
    // An unknown map gives an empty object, the same sign of refusal that validated uses.
    EXPECT_EQ(IslandOptions::map_definition("other"), json::object());
}

}  // namespace
