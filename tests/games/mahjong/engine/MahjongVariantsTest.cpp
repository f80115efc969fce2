/*
 * Pins the tables of variants and options, and the two functions that interpret a settings object
 * against them. normalize turns arbitrary JSON into a complete settings object by replacing
 * whatever it cannot accept with the default, while option_visible decides from the current
 * settings whether an option is shown. The two are independent: a hidden option still keeps its
 * value through normalize.
 */
#include "MahjongVariants.h"

#include <gtest/gtest.h>

namespace {

using jz::json;
using jz::MahjongVariants;

const json DEFAULTS{{"variant", "standard"}, {"timer", true}, {"turnSeconds", 20}, {"sevenPairs", false}, {"hun", true}};

// Returns a reference into the OPTIONS table itself. A missing key throws, so a renamed option
// fails the test that asks for it.
const jz::MahjongOption& option(const std::string& key) {
    for (const auto& o : MahjongVariants::OPTIONS)
        if (o.key == key) return o;
    throw std::runtime_error("no option " + key);
}

TEST(MahjongVariants, TablesAndDefaults) {
    EXPECT_EQ(MahjongVariants::defaults(), DEFAULTS);
    ASSERT_EQ(MahjongVariants::VARIANTS.size(), 2u);
    EXPECT_EQ(MahjongVariants::VARIANTS[0].id, "standard");
    EXPECT_EQ(MahjongVariants::VARIANTS[1].rules.size(), 5u);
    EXPECT_EQ(MahjongVariants::variant("dongbei").name, "东北麻将");
    // An unknown id falls back to the standard variant instead of failing.
    EXPECT_EQ(MahjongVariants::variant("riichi").id, "standard");
    // Four options against five default keys: the variant is a setting but not an entry in this
    // table.
    ASSERT_EQ(MahjongVariants::OPTIONS.size(), 4u);
    EXPECT_EQ(MahjongVariants::OPTIONS[1].key, "turnSeconds");
    EXPECT_EQ(MahjongVariants::OPTIONS[1].choices.size(), 3u);
}

TEST(MahjongVariants, NormalizeKeepsOnlyValidValues) {
    struct Case {
        json raw;
        // Holds only the keys that should differ from the defaults, so an empty object means the
        // whole input was ignored or already equal to them.
        json expected_changes;  // merged over the defaults
    } cases[] = {
        {{{"variant", "riichi"}, {"timer", "no"}, {"turnSeconds", 25}}, json::object()},
        {{{"turnSeconds", 30.0}}, {{"turnSeconds", 30}}},
        {{{"turnSeconds", 20.7}}, {{"turnSeconds", 20}}},
        {{{"turnSeconds", 15.2}, {"timer", false}}, {{"turnSeconds", 15}, {"timer", false}}},
        {{{"turnSeconds", "30"}, {"sevenPairs", 1}, {"hun", nullptr}}, json::object()},
        {{{"turnSeconds", -30}}, json::object()},
        {{{"turnSeconds", 1e300}}, json::object()},
        {{{"responseSeconds", 3}, {"extra", {1, 2}}}, json::object()},
        {{{"variant", "dongbei"}, {"hun", false}, {"sevenPairs", true}},
         {{"variant", "dongbei"}, {"hun", false}, {"sevenPairs", true}}},
        {{{"variant", 7}}, json::object()},
        {json::array({1, 2}), json::object()},
        {json("standard"), json::object()},
        {json(), json::object()},
    };
    // Fractions are cut before the lookup, so 15.2 becomes 15, while 25 is no choice and gives 20.
    // Strings, numbers standing in for booleans, and null are not converted. 1e300 must be turned
    // away before any cast to an integer type, as that conversion is undefined in C++.
    for (const Case& c : cases) {
        json expected = DEFAULTS;
        expected.update(c.expected_changes);
        EXPECT_EQ(MahjongVariants::normalize(c.raw), expected) << c.raw.dump();
    }
}

TEST(MahjongVariants, OptionVisibility) {
    EXPECT_TRUE(MahjongVariants::option_visible(option("turnSeconds"), {{"timer", true}}));
    EXPECT_FALSE(MahjongVariants::option_visible(option("turnSeconds"), {{"timer", false}}));
    // A missing timer hides the option even though the timer defaults to true: visibility looks at
    // the settings given and fills in nothing for this key.
    EXPECT_FALSE(MahjongVariants::option_visible(option("turnSeconds"), json::object()));
    // A missing variant, by contrast, counts as standard.
    EXPECT_TRUE(MahjongVariants::option_visible(option("sevenPairs"), json::object()));
    EXPECT_FALSE(MahjongVariants::option_visible(option("sevenPairs"), {{"variant", "dongbei"}}));
    EXPECT_TRUE(MahjongVariants::option_visible(option("hun"), {{"variant", "dongbei"}}));
    EXPECT_FALSE(MahjongVariants::option_visible(option("hun"), {{"variant", "standard"}}));
    EXPECT_TRUE(MahjongVariants::option_visible(option("timer"), json::array()));
}

}  // namespace
