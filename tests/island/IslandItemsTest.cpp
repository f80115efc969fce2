/*
 * Checks the item table row by row and the weighted draw at both edges of each item's range, then
 * the number check that item code applies to JSON input. The edges are reached by searching for a
 * seed that produces the wanted draw, so the test needs no way to inject a number.
 */
#include <cmath>
#include <limits>
#include <numeric>

#include <gtest/gtest.h>

#include "common/GameRandom.h"
#include "island/IslandItems.h"

namespace {

using jz::IslandItems;
using jz::json;

// A generator whose next draw from 0..99 is `draw`: found by replaying seeds.
jz::GameRandom generator_drawing(int64_t draw) {
    // The loop has no upper bound, so draw must lie in 0..99 or it would not end.
    for (uint64_t seed = 1;; ++seed) {
        jz::GameRandom probe(seed);
        // The probe has already spent the draw, so a fresh generator with the same seed is
        // returned.
        if (probe.range(0, 99) == draw) return jz::GameRandom(seed);
    }
}

TEST(IslandItems, TableAndWeightedDraw) {
    EXPECT_EQ(std::accumulate(IslandItems::WEIGHTS.begin(), IslandItems::WEIGHTS.end(), 0), 100);
    EXPECT_EQ(IslandItems::CAPACITY, 4);
    // first and last are the inclusive draws that select the item, laid end to end over 0..99. A
    // range is as wide as the weight: 0..21 gives remote_dice a weight of 22.
    const struct {
        const char* id;
        int price;
        const char* target;
        int first, last;
    } rows[] = {{"remote_dice", 120, "steps", 0, 21},   {"roadblock", 100, "property", 22, 51},
                {"rent_waiver", 120, "self", 52, 66},   {"shield", 140, "self", 67, 79},
                {"build_coupon", 160, "property", 80, 91}, {"demolition", 180, "property", 92, 99}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(IslandItems::IDS[i], row.id);
        EXPECT_EQ(IslandItems::price(row.id), row.price);
        EXPECT_EQ(IslandItems::target(row.id), row.target);
        EXPECT_TRUE(IslandItems::DATA[row.id]["name"].is_string());
        for (int draw : {row.first, row.last}) {
            jz::GameRandom rng = generator_drawing(draw);
            EXPECT_EQ(IslandItems::random_type(rng), row.id) << draw;
        }
    }
    // An unknown id yields a price of 0 and an empty target instead of an error.
    EXPECT_EQ(IslandItems::price("gold"), 0);
    EXPECT_EQ(IslandItems::target("gold"), "");
}

TEST(IslandItems, ValidIntegerAcceptsOnlyWholeNumbersInRange) {
    // A real number passes when it has no fraction, and negative zero counts as 0.
    EXPECT_TRUE(IslandItems::valid_integer(json(3.0), 0, 5));
    EXPECT_TRUE(IslandItems::valid_integer(json(-0.0), 0, 5));
    EXPECT_TRUE(IslandItems::valid_integer(json(5u), 0, 5));
    // The list holds values that a careless conversion would let through: true could become 1, 3.5
    // could be cut to 3, and 2^63 does not fit a signed 64-bit integer. Infinity, NaN and 1e300
    // have no integer value in range either.
    for (const json& bad : {json(3.5), json(true), json("3"), json(std::numeric_limits<double>::infinity()),
                            json(-std::numeric_limits<double>::infinity()), json(std::nan("")), json(1e300),
                            json(-1), json(6), json(uint64_t(1) << 63), json::array({3}), json()}) {
        EXPECT_FALSE(IslandItems::valid_integer(bad, 0, 5)) << bad.dump();
    }
}

}  // namespace
