/*
 * Plays a seeded match to its end under each of two rule sets and passes the events of each view
 * to IslandEventQueue::valid, so that what the match emits and what the queue accepts cannot drift
 * apart unnoticed.
 */
#include <gtest/gtest.h>

#include <set>

#include "IslandSimulation.h"
#include "I18n.h"
#include "IslandEventQueue.h"

namespace jz {
namespace {

// Every event that a seeded match makes passes the receiver's checks, under every rule set.
TEST(RealEvents, EverySimulatedEventIsAccepted) {
    I18n i18n;
    for (const char* ruleset : {"p1", "all"}) {
        SCOPED_TRACE(ruleset);
        island_test::IslandSimulation sim({4, 0,
                                           {{"mode", "rounds"}, {"maxRounds", 10}, {"mapId", "kuloo_island"},
                                            {"ruleset", ruleset}, {"pacing", "quick"}},
                                           5, 50, false});
        IslandEventQueue queue;
        std::set<std::string> types;
        int checked = 0;
        bool finished = false;
        // The limit on chunks makes a match that never ends fail the check below instead of
        // hanging. The chunk that finishes still has its view examined, which is where the
        // "finished" event can turn up.
        for (int chunk = 0; chunk < 2000 && !finished; ++chunk) {
            finished = sim.run(1000, 3000);
            const json view = sim.match().view_for("", sim.now());
            // The view is consumed before its events are checked, so valid judges them with the
            // queue already on this match.
            queue.consume_view(view, sim.now());
            for (const json& event : view["events"]) {
                EXPECT_TRUE(queue.valid(event)) << event.dump();
                types.insert(event["type"].get<std::string>());
                ++checked;
            }
        }
        EXPECT_TRUE(finished);
        // These minimums keep the test from passing on a match that produced few events or kinds;
        // types counts each kind once, checked counts each look at an event.
        EXPECT_GT(checked, 100);
        EXPECT_GE(types.size(), 8u);
        EXPECT_TRUE(types.count("rent") && types.count("buy") && types.count("finished"));
    }
}

}  // namespace
}  // namespace jz
