/*
 * Checks two generators with opposite duties: the secure one must give different output on each
 * call here, while the game one must replay the same draws from the same seed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "GameRandom.h"
#include "SecureRandom.h"

TEST(SecureRandom, HexHasTwoDigitsPerByteAndDiffers) {
    std::string a = jz::secure_hex(16), b = jz::secure_hex(16);
    EXPECT_EQ(a.size(), 32u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    for (int i = 0; i < 200; ++i) EXPECT_LT(jz::secure_below(7), 7u);
}

TEST(GameRandom, SameSeedReplaysTheSameDraws) {
    jz::GameRandom a(42), b(42), c(43);
    std::vector<int> x{1, 2, 3, 4, 5, 6, 7, 8}, y = x, z = x;
    a.shuffle(x);
    b.shuffle(y);
    c.shuffle(z);
    EXPECT_EQ(x, y);
    EXPECT_NE(x, z);
    std::set<int64_t> seen;
    // Both ends of range() are inclusive, and 500 draws over three values make missing one of them
    // practically impossible.
    for (int i = 0; i < 500; ++i) {
        int64_t v = a.range(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// The draws are ours, not the standard library's: one seed gives these numbers on every build.
TEST(GameRandom, DrawsArePinnedAcrossStandardLibraries) {
    jz::GameRandom a(7);
    std::vector<int64_t> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(a.range(1, 6));
    EXPECT_EQ(dice, (std::vector<int64_t>{4, 1, 1, 1, 2, 1, 4, 5}));
    jz::GameRandom b(7);
    double u = b.unit();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
    jz::GameRandom c(1);
    // The width of the full range, high - low + 1, wraps to 0 in 64 bits, so the expected value is
    // the raw draw reinterpreted as signed.
    EXPECT_EQ(c.range(INT64_MIN, INT64_MAX), int64_t(jz::GameRandom(1).next()));
}
