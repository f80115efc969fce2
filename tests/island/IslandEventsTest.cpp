/*
 * Feeds round numbers to the event calendar and compares the notices it hands back with a fixed
 * rhythm: an activity is announced in rounds 3, 7, 11 and so on, and becomes active one round
 * later. The calendar takes its random draws from the generator passed to sync, so a test that
 * predicts them seeds a second generator alike and repeats the same calls in the same order.
 * Rounds must be passed in rising order, since the calendar remembers the last one it handled.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/GameRandom.h"
#include "island/IslandEvents.h"

namespace {

using jz::IslandEvents;
using jz::json;

const std::vector<std::string> GROUPS{"bay_house",  "resort_estate",  "forest_house",
                                      "lake_house", "finance_estate", "hitech_estate"};

// Syncs round after round; returns "<stage>@<round>" for every notice.
std::vector<std::string> run(IslandEvents& calendar, int64_t last, int64_t max_rounds, jz::GameRandom& rng) {
    std::vector<std::string> out;
    for (int64_t r = 1; r <= last; ++r)
        for (const json& n : calendar.sync(r, max_rounds, rng, GROUPS)) out.push_back(n["stage"].get<std::string>() + "@" + std::to_string(r));
    return out;
}

// With a limit of 20 the last pair is 15 and 16. A fifth activity would be announced in 19, start
// in 20 and end in 21, past the limit, so nothing is left in next().
TEST(IslandEvents, AnnouncesEveryFourthRoundWithinTheLimit) {
    IslandEvents calendar;
    calendar.reset("m");
    jz::GameRandom rng(7);
    EXPECT_EQ(run(calendar, 20, 20, rng),
              (std::vector<std::string>{"announced@3", "active@4", "announced@7", "active@8", "announced@11",
                                        "active@12", "announced@15", "active@16"}));
    EXPECT_TRUE(calendar.next().empty());
    IslandEvents endless;
    endless.reset("m");
    // A max_rounds of 0 means no limit. Round 99 is 3 + 4 * 24, so the last notice must be an
    // announcement.
    const auto notices = run(endless, 99, 0, rng);
    EXPECT_EQ(notices.back(), "announced@99");
    // Syncing a round already handled gives no second notice.
    EXPECT_TRUE(endless.sync(99, 0, rng, GROUPS).empty());
}

TEST(IslandEvents, OneJumpProcessesEveryRoundInOrder) {
    IslandEvents calendar;
    calendar.reset("abc");
    jz::GameRandom rng(3);
    const auto notices = calendar.sync(9, 0, rng, GROUPS);
    ASSERT_EQ(notices.size(), 4u);
    const char* stages[] = {"announced", "active", "announced", "active"};
    const int rounds[] = {3, 4, 7, 8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(notices[i]["stage"], stages[i]);
        const json& a = notices[i]["activity"];
        // Even entries are announcements, whose activity starts one round later (3 gives 4). Odd
        // entries are the start itself (4 gives 4).
        EXPECT_EQ(a["startRound"], rounds[i] + (i % 2 ? 0 : 1));
        EXPECT_EQ(a["id"], i < 2 ? "abc-activity-1" : "abc-activity-2");
    }
    EXPECT_EQ(notices[0]["activity"]["announcedRound"], 3);
    EXPECT_EQ(notices[0]["activity"]["endRound"], 5);
    EXPECT_EQ(calendar.active()["id"], "abc-activity-2");
    EXPECT_EQ(calendar.last_round(), 9);
}

TEST(IslandEvents, DrawsReplayTheShuffleThenTheTourismGroup) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        IslandEvents calendar;
        calendar.reset("m");
        jz::GameRandom rng(seed), replay(seed);
        calendar.sync(3, 0, rng, GROUPS);
        std::vector<std::string> deck{"tourism", "construction", "supply"};
        // The shuffle works from the back with one draw per swap, first 0..2 and then 0..1.
        // Swapping these two lines would use the same draws for another order.
        std::swap(deck[2], deck[size_t(replay.range(0, 2))]);
        std::swap(deck[1], deck[size_t(replay.range(0, 1))]);
        ASSERT_EQ(calendar.next()["type"], deck[2]) << seed;
        // Kinds are taken from the back of the deck. Tourism alone costs a third draw, for its
        // group; the other kinds leave the group empty.
        const std::string group = deck[2] == "tourism" ? GROUPS[size_t(replay.range(0, 5))] : "";
        EXPECT_EQ(calendar.next()["group"], group);
        EXPECT_EQ(rng.next(), replay.next()) << "no draw beyond these";
    }
}

TEST(IslandEvents, EachRefillUsesEveryKindAndNeverRepeatsAcrossIt) {
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        IslandEvents calendar;
        calendar.reset("m");
        jz::GameRandom rng(seed);
        std::vector<std::string> kinds;
        // 3 + 4 * 11 = 47 is the round of the twelfth announcement, which makes four full refills
        // of three kinds.
        for (int64_t r = 1; r <= 3 + 4 * 11; ++r)
            for (const json& n : calendar.sync(r, 0, rng, GROUPS))
                if (n["stage"] == "announced") kinds.push_back(n["activity"]["type"]);
        ASSERT_EQ(kinds.size(), 12u);
        for (size_t k = 0; k < kinds.size(); k += 3) {
            EXPECT_EQ(std::set<std::string>(kinds.begin() + long(k), kinds.begin() + long(k) + 3).size(), 3u) << seed;
            // Compares the first kind of a refill with the last kind of the one before, the one
            // place where a plain reshuffle could repeat.
            if (k > 0) EXPECT_NE(kinds[k], kinds[k - 1]) << seed;
        }
    }
}

}  // namespace
