/*
 * Checks the win checker on chosen hands and against two independent calculations of the standard
 * shape. For one suit, all winning count vectors are built first and every possible 14-tile hand
 * is then looked up among them. For mixed hands, brute_standard removes each possible pair and
 * searches all choices of sets by backtracking. Hands are held there as counts per kind, with
 * indices 0 to 26 for the numbered suits and 27 to 33 for the honours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>

#include "GameRandom.h"
#include "MahjongTile.h"
#include "TileDeck.h"
#include "WinChecker.h"

using jz::Meld;
using jz::WinChecker;

namespace {

using Counts = std::array<int, 34>;

// Every triplet and sequence as counts, for a decomposition that tries sets in any order.
std::vector<Counts> all_sets() {
    // Yields 55 entries: 34 triplets and 21 runs. The test k % 9 <= 6 keeps a run inside its suit:
    // index 6 starts 7-8-9, whereas index 7 would spill into the next suit. Honours have no runs.
    std::vector<Counts> sets;
    for (int k = 0; k < 34; ++k) {
        Counts triplet{};
        triplet[k] = 3;
        sets.push_back(triplet);
        if (k < 27 && k % 9 <= 6) {
            Counts run{};
            run[k] = run[k + 1] = run[k + 2] = 1;
            sets.push_back(run);
        }
    }
    return sets;
}

// Compares all kinds before it subtracts anything, so a set that does not fit leaves `c`
// unchanged.
bool take(Counts& c, const Counts& set) {
    for (int k = 0; k < 34; ++k)
        if (c[k] < set[k]) return false;
    for (int k = 0; k < 34; ++k) c[k] -= set[k];
    return true;
}

// Backtracking over the sets that fit. The recursion passes `i` and not `i + 1`, so the same run
// can be used twice, and it never goes back to earlier entries, so each combination is tried in
// one order only. It succeeds only if no tile is left over once the last set is taken.
bool brute_sets(const Counts& c, const std::vector<Counts>& fitting, int sets_left, size_t first) {
    if (sets_left == 0) return std::all_of(c.begin(), c.end(), [](int n) { return n == 0; });
    for (size_t i = first; i < fitting.size(); ++i) {
        Counts rest = c;
        if (take(rest, fitting[i]) && brute_sets(rest, fitting, sets_left - 1, i)) return true;
    }
    return false;
}

// Tries every pair and every choice of sets in any order, with no lowest-tile-first shortcut.
bool brute_standard(const std::vector<int>& tiles) {
    static const std::vector<Counts> sets = all_sets();
    // A pair plus whole sets always leaves remainder 2: 14 tiles are four sets and a pair, 2 tiles
    // are the pair alone.
    if (tiles.size() % 3 != 2) return false;
    Counts c{};
    for (int t : tiles) ++c[jz::MahjongTile::kind_index(t)];
    // A set that does not fit the whole hand cannot fit after tiles are removed, so dropping it
    // here shortens the search without losing a solution.
    std::vector<Counts> fitting;
    for (const Counts& set : sets) {
        Counts probe = c;
        if (take(probe, set)) fitting.push_back(set);
    }
    for (int k = 0; k < 34; ++k) {
        if (c[k] < 2) continue;
        Counts rest = c;
        rest[k] -= 2;
        if (brute_sets(rest, fitting, int(tiles.size() / 3), 0)) return true;
    }
    return false;
}

}  // namespace

TEST(WinChecker, ShapesAndTheirPrecedence) {
    // 11223344556677 of one suit is also four sets and a pair; seven pairs is reported.
    EXPECT_EQ(WinChecker::check_win({101, 101, 102, 102, 103, 103, 104, 104, 105, 105, 106, 106, 107, 107}),
              jz::SEVEN_PAIRS);
    // Four equal tiles count as two of the seven pairs.
    EXPECT_EQ(WinChecker::check_win({1, 1, 1, 1, 5, 5, 9, 9, 201, 201, 310, 310, 316, 316}), jz::SEVEN_PAIRS);
    std::vector<int> orphans{1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 316};
    // With one of each orphan in hand, every one of the orphan ids completes the shape by forming
    // the pair.
    for (int extra : WinChecker::ORPHAN_IDS) EXPECT_EQ(WinChecker::check_win(orphans, extra), jz::THIRTEEN_ORPHANS);
    // Twelve kinds, a pair and a stray tile.
    EXPECT_EQ(WinChecker::check_win({1, 1, 9, 101, 109, 201, 209, 310, 311, 312, 313, 314, 315, 5}), jz::NONE);
    EXPECT_EQ(WinChecker::check_win(orphans), jz::NONE);
    // Three runs, a triplet and a single 315: thirteen tiles that win only with the extra 315.
    std::vector<int> standard{2, 3, 4, 105, 106, 107, 207, 208, 209, 310, 310, 310, 315};
    EXPECT_EQ(WinChecker::check_win(standard, 315), jz::STANDARD);
    EXPECT_EQ(WinChecker::check_win(standard), jz::NONE);
    standard.push_back(315);
    standard.push_back(315);
    EXPECT_EQ(WinChecker::check_win(standard), jz::NONE);  // 15 tiles
}

TEST(WinChecker, MeldsNeedFewerTilesAndRuleOutSpecialShapes) {
    jz::Melds one{{Meld::PENG, {5, 5, 5}}};
    // Eleven is the right number of tiles beside one meld, but 209 and 313 stay single. Without
    // 209 the ten tiles wait for 313 to make the pair.
    std::vector<int> eleven{101, 102, 103, 204, 205, 206, 209, 311, 311, 311, 313};
    EXPECT_EQ(WinChecker::check_win_with_melds(eleven, one), jz::NONE);
    std::vector<int> ten{101, 102, 103, 204, 205, 206, 311, 311, 311, 313};
    EXPECT_EQ(WinChecker::check_win_with_melds(ten, one, 313), jz::STANDARD);
    ten.push_back(313);
    EXPECT_EQ(WinChecker::check_win_with_melds(ten, one), jz::STANDARD);
    // The added triplet is a valid set, but the meld already fills one of the four places, so
    // there is one set too many.
    ten.insert(ten.end(), {7, 7, 7});  // 14 tiles with a meld
    EXPECT_EQ(WinChecker::check_win_with_melds(ten, one), jz::NONE);
    // Seven pairs and thirteen orphans never win once a meld is down.
    std::vector<int> pairs{1, 1, 2, 2, 3, 3, 4, 4, 310, 310, 312};
    EXPECT_EQ(WinChecker::check_win_with_melds(pairs, one, 312), jz::NONE);
    // Four melds leave only the pair to find. A fifth meld is refused even though the pair is
    // there.
    jz::Melds four(4, Meld{Meld::PENG, {7, 7, 7}});
    EXPECT_EQ(WinChecker::check_win_with_melds({316}, four, 316), jz::STANDARD);
    EXPECT_EQ(WinChecker::check_win_with_melds({316, 316}, jz::Melds(5, four[0])), jz::NONE);
    EXPECT_EQ(WinChecker::check_win_with_melds({1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7}, {}), jz::SEVEN_PAIRS);
}

TEST(WinChecker, BadTilesNeverWin) {
    // Thirteen tiles that would win with 315. Each bad id is tried as a tile in the hand and then
    // as the extra tile, where 0 takes the place of -7.
    std::vector<int> nearly{2, 3, 4, 105, 106, 107, 207, 208, 209, 310, 310, 310, 315};
    for (int bad : {0, 10, 100, 317, 999, -7}) {
        auto hand = nearly;
        hand.back() = bad;
        EXPECT_EQ(WinChecker::check_win(hand, 315), jz::NONE) << bad;
        EXPECT_EQ(WinChecker::check_win(nearly, bad == -7 ? 0 : bad), jz::NONE) << bad;
    }
    EXPECT_EQ(WinChecker::check_win({}), jz::NONE);
    EXPECT_EQ(WinChecker::check_win(std::vector<int>(14, -1)), jz::NONE);
    EXPECT_EQ(WinChecker::check_win(std::vector<int>(400, 5)), jz::NONE);
    EXPECT_FALSE(WinChecker::_is_standard_win({5, 5, 5, 5, 317}));
}

// Every winning one-suit shape is built up front from a pair and four sets; each of the
// one-suit 14-tile multisets is then judged against that list.
TEST(WinChecker, StandardShapeMatchesBruteForceOnEveryOneSuitHand) {
    std::vector<std::vector<int>> sets;  // nine triplets and seven runs as counts
    for (int k = 0; k < 9; ++k) {
        std::vector<int> triplet(9, 0);
        triplet[k] = 3;
        sets.push_back(triplet);
        if (k <= 6) {
            std::vector<int> run(9, 0);
            run[k] = run[k + 1] = run[k + 2] = 1;
            sets.push_back(run);
        }
    }
    std::set<std::vector<int>> shapes;
    // Starting each inner loop at the outer index gives every choice of four sets once, repeats
    // included: 3876 choices for each of the nine pairs.
    for (int pair = 0; pair < 9; ++pair)
        for (size_t a = 0; a < sets.size(); ++a)
            for (size_t b = a; b < sets.size(); ++b)
                for (size_t c = b; c < sets.size(); ++c)
                    for (size_t d = c; d < sets.size(); ++d) {
                        std::vector<int> counts(9, 0);
                        counts[pair] = 2;
                        for (size_t s : {a, b, c, d})
                            for (int k = 0; k < 9; ++k) counts[k] += sets[s][k];
                        // Drops hands that need a fifth copy, such as a pair of 1s with a triplet
                        // of 1s. The set merges equal counts from different splits: three runs of
                        // 1-2-3 equal the triplets of 1, 2 and 3.
                        if (*std::max_element(counts.begin(), counts.end()) <= 4) shapes.insert(counts);
                    }

    for (int suit : {0, 2}) {
        std::vector<int> counts(9, 0);
        size_t checked = 0, wins = 0;
        // Gives each of the nine kinds zero to four copies until fourteen tiles are spent. Paths
        // with tiles left over after the last kind are no hand and are dropped.
        std::function<void(int, int)> walk = [&](int kind, int left) {
            if (kind == 9) {
                if (left) return;
                std::vector<int> tiles;
                for (int k = 0; k < 9; ++k) tiles.insert(tiles.end(), size_t(counts[k]), suit * 100 + k + 1);
                bool expected = shapes.count(counts) > 0;
                // A failed ASSERT returns from this call of the lambda only; the walk goes on with
                // the next hand.
                ASSERT_EQ(WinChecker::_is_standard_win(tiles), expected) << ::testing::PrintToString(tiles);
                if (expected) {
                    ++wins;
                    // Some of these hands are also seven pairs, and check_win then reports that
                    // shape, so only a win of some kind is asked for.
                    EXPECT_NE(WinChecker::check_win(tiles), jz::NONE);
                }
                ++checked;
                return;
            }
            for (int n = 0; n <= std::min(4, left); ++n) {
                counts[kind] = n;
                walk(kind + 1, left - n);
            }
            counts[kind] = 0;
        };
        walk(0, 14);
        // The full walk covers 118800 hands. Equal numbers of wins and shapes show that each
        // listed shape was reached.
        EXPECT_GT(checked, 10000u);
        EXPECT_EQ(wins, shapes.size());
    }
}

TEST(WinChecker, StandardShapeMatchesBruteForceOnMixedSample) {
    jz::GameRandom random(2024);
    static const std::vector<Counts> sets = all_sets();
    size_t wins = 0;
    for (int i = 0; i < 4000; ++i) {
        std::vector<int> tiles;
        // Odd rounds draw from a full deck, where wins are rare; even rounds build a hand that
        // wins unless a tile is swapped.
        if (i % 2) {
            jz::TileDeck deck(random);
            tiles.assign(deck.wall().begin(), deck.wall().begin() + 14);
        } else {
            // Built from a pair and four sets, sometimes with one tile swapped for a near miss.
            Counts c{};
            c[random.range(0, 33)] += 2;
            for (int s = 0; s < 4; ++s) {
                const Counts& set = sets[size_t(random.range(0, int64_t(sets.size()) - 1))];
                for (int k = 0; k < 34; ++k) c[k] += set[k];
            }
            // Four random sets and a pair can ask for more than four copies of a kind; such hands
            // are skipped.
            if (*std::max_element(c.begin(), c.end()) > 4) continue;
            for (int k = 0; k < 34; ++k) tiles.insert(tiles.end(), size_t(c[k]), jz::MahjongTile::id_of_kind(k));
            // Every second built hand gets one tile replaced. That may still leave a win, so the
            // expected answer is worked out from the final tiles.
            if (i % 4 == 0) tiles[size_t(random.range(0, 13))] = jz::MahjongTile::id_of_kind(int(random.range(0, 33)));
        }
        bool expected = brute_standard(tiles);
        wins += expected;
        ASSERT_EQ(WinChecker::_is_standard_win(tiles), expected) << ::testing::PrintToString(tiles);
    }
    // Without enough wins, a checker that rejects nearly everything could pass.
    EXPECT_GT(wins, 800u);
}
