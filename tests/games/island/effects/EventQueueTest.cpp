/*
 * Drives an IslandEventQueue with hand-made views and a hand-moved clock, and checks which events
 * become cards, when they do, and what ends up in the history. Views go in through consume_view,
 * frame moves time on, and on_show reports a card as it starts, which the fixture stores with its
 * clock value. The first view a queue gets sets its baseline and may show a summary card, so tests
 * that want plain event cards call begin() first. Results are read back through the stored cards,
 * history() and history_entries().
 */
#include <gtest/gtest.h>

#include "IslandEventQueue.h"
#include "EventViews.h"

namespace jz {
namespace {

using test::coin_event;
using test::event_view;
using test::rent_event;

struct Shown {
    int64_t at;
    json event;
};

class EventQueue : public ::testing::Test {
protected:
    void SetUp() override {
        // A card can start inside consume_view as well as inside frame, so the time is taken from
        // the fixture's clock, which both calls are given.
        queue.on_show = [this](const json& e) { shown.push_back({now, e}); };
    }
    // A fresh start that shows nothing (the current seat is no seat).
    void begin() { queue.consume_view(event_view("end", json::array(), {{"currentSeat", 9}}), now); }
    // Adds a view in phase "end". Building the json from a vector gives an array even for a single
    // event, and extra replaces top-level fields of the view.
    void feed(std::vector<json> events, json extra = json::object()) {
        queue.consume_view(event_view("end", json(std::move(events)), std::move(extra)), now);
    }
    // t is an absolute time, so callers pass now plus a span. The clock moves in steps of 100 ms,
    // which is the precision of the recorded times. move_elapsed is in seconds and stays the same
    // for each frame of the run.
    void run_to(int64_t t, std::optional<double> move_elapsed = std::nullopt) {
        while (now < t) {
            now += 100;
            queue.frame(now, move_elapsed);
        }
    }
    std::vector<int64_t> shown_ids() const {
        std::vector<int64_t> ids;
        for (const Shown& s : shown) ids.push_back(s.event["id"]);
        return ids;
    }
    // Ids of the events the queue has recorded, newest first. Being recorded does not mean a card
    // was shown.
    std::vector<int64_t> recorded_ids() const {
        std::vector<int64_t> ids;
        for (const json& e : queue.history()) ids.push_back(e["id"]);
        return ids;
    }
    // Ids of the merged list: recorded events together with those in the latest view, newest
    // first.
    std::vector<int64_t> entry_ids() const {
        std::vector<int64_t> ids;
        for (const json& e : queue.history_entries()) ids.push_back(e["id"]);
        return ids;
    }

    IslandEventQueue queue;
    std::vector<Shown> shown;
    int64_t now = 1000;
};

TEST_F(EventQueue, FreshStartShowsASummaryInPlaceOfTheHeldEvents) {
    queue.consume_view(event_view("roll", {coin_event(4), coin_event(5)}), now);
    ASSERT_EQ(shown.size(), 1u);
    // The summary takes the highest held id, 5, the current seat, 1, and that seat's cell, 1 * 3 =
    // 3.
    EXPECT_EQ(shown[0].event, json({{"id", 5}, {"type", "turn"}, {"seat", 1}, {"routeIndex", 3}, {"summary", true}}));
    EXPECT_TRUE(queue.history().empty());
    EXPECT_EQ(entry_ids(), (std::vector<int64_t>{5, 4}));

    struct Case {
        std::string phase;
        json extra;
        // nullopt means that no card may appear.
        std::optional<json> card;
    };
    // With winner 2 the card names seat 2 but keeps cell 3, where the current seat 1 stands; seat
    // 2 stands on cell 6. Winner -1 falls back to the current seat. A moving phase, a seat outside
    // 0 to 3 and a seat given as text show nothing.
    const std::vector<Case> cases{
        {"finished", {{"winner", 2}}, json({{"id", 0}, {"type", "finished"}, {"seat", 2}, {"routeIndex", 3}, {"summary", true}})},
        {"finished", {{"winner", -1}}, json({{"id", 0}, {"type", "finished"}, {"seat", 1}, {"routeIndex", 3}, {"summary", true}})},
        {"moving", json::object(), std::nullopt},
        {"roll", {{"currentSeat", 4}}, std::nullopt},
        {"roll", {{"currentSeat", "1"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase + c.extra.dump());
        // Only a queue's first view can give the summary under test, so each case needs a new
        // queue.
        IslandEventQueue fresh;
        std::optional<json> card;
        fresh.on_show = [&](const json& e) { card = e; };
        fresh.consume_view(event_view(c.phase, json::array(), c.extra), now);
        EXPECT_EQ(card, c.card);
    }
}

TEST_F(EventQueue, SuspendedReceiptsAndOtherMatchesStartAfresh) {
    begin();
    feed({coin_event(1)});
    ASSERT_EQ(shown_ids(), (std::vector<int64_t>{1}));
    queue.suspend_receipts();
    EXPECT_FALSE(queue.showing());
    // The first view after the suspension is a new baseline: one summary with id 3 stands for
    // everything in it.
    feed({coin_event(1), coin_event(2), coin_event(3)});
    EXPECT_EQ(shown.back().event["summary"], true);
    EXPECT_EQ(shown.back().event["id"], 3);
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{1}));  // kept, and the missed ones not replayed

    // The watermark is 3: an equal id, or the same view again, adds nothing.
    queue.finish();
    const size_t cards = shown.size();
    feed({coin_event(3)});
    feed({coin_event(1), coin_event(2), coin_event(3)});
    // 3000 ms outlasts a coin card of 1700 ms, so a repeat waiting in the queue would have shown
    // by then.
    run_to(now + 3000);
    EXPECT_EQ(shown.size(), cards);
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{1}));

    // Events that are not a list neither add, hold nor start a card.
    feed({coin_event(4)});
    ASSERT_TRUE(queue.showing());
    // With a list of events this move would begin a throw and take the card down. The card staying
    // up shows that the view had no effect.
    queue.consume_view(event_view("moving", json::object(), {{"move", {{"id", 9}, {"durationMs", 5000}, {"remainingMs", 5000}}}}), now);
    EXPECT_TRUE(queue.showing());
    queue.consume_view(event_view("end", "none"), now);
    EXPECT_EQ(queue.active()["id"], 4);

    // A new match id drops the old match's history and begins again with a summary.
    queue.consume_view(event_view("roll", json::array(), {{"matchId", "m2"}}), now);
    EXPECT_TRUE(queue.history().empty());
    EXPECT_EQ(shown.back().event["summary"], true);
}

TEST_F(EventQueue, MalformedEventsAreSkippedWithoutMovingTheWatermark) {
    struct Case {
        const char* name;
        json event;
    };
    // Most cases spoil one field of an otherwise good event. The first buy fails its sum, as 300 -
    // 100 is 200 and not 250; the second adds up but pays 100 where 90 is owed.
    const std::vector<Case> cases{
        {"another match", coin_event(10, {{"matchId", "m2"}})},
        {"unknown type", coin_event(10, {{"type", "jackpot"}})},
        {"seat of no player", coin_event(10, {{"seat", 4}})},
        {"fractional seat", coin_event(10, {{"seat", 1.5}})},
        {"boolean seat", coin_event(10, {{"seat", true}})},
        {"text seat", coin_event(10, {{"seat", "1"}})},
        {"route beyond the board", coin_event(10, {{"routeIndex", 40}})},
        {"negative age", coin_event(10, {{"ageMs", -1}})},
        {"id 0", coin_event(0)},
        {"id too large", coin_event(1'000'000'001)},
        {"rent without landlord", rent_event(10, {{"targetSeat", -1}})},
        {"rent to the payer", rent_event(10, {{"targetSeat", 0}})},
        {"buy not adding up", {{"id", 10}, {"matchId", "m1"}, {"type", "buy"}, {"seat", 0}, {"routeIndex", 3}, {"rent", 30},
                               {"amount", 100}, {"owed", 100}, {"before", 300}, {"after", 250}}},
        {"buy above owed", {{"id", 10}, {"matchId", "m1"}, {"type", "buy"}, {"seat", 0}, {"routeIndex", 3}, {"rent", 30},
                            {"amount", 100}, {"owed", 90}, {"before", 300}, {"after", 200}}},
        {"trade with oneself", {{"id", 10}, {"matchId", "m1"}, {"type", "trade"}, {"seat", 1}, {"routeIndex", 3},
                                {"targetSeat", 1}, {"giveCash", 0}, {"takeCash", 0}, {"giveProperty", -1}, {"takeProperty", -1}}},
        {"trade too rich", {{"id", 10}, {"matchId", "m1"}, {"type", "trade"}, {"seat", 1}, {"routeIndex", 3},
                            {"targetSeat", 2}, {"giveCash", 10'000'001}, {"takeCash", 0}, {"giveProperty", -1}, {"takeProperty", -1}}},
        {"upgrade without level", {{"id", 10}, {"matchId", "m1"}, {"type", "upgrade"}, {"seat", 0}, {"routeIndex", 3},
                                   {"rent", 60}, {"amount", 100}, {"owed", 100}, {"before", 300}, {"after", 200}}},
        {"start without before", {{"id", 10}, {"matchId", "m1"}, {"type", "start"}, {"seat", 0}, {"routeIndex", 0},
                                  {"amount", 200}, {"after", 400}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandEventQueue fresh;
        std::vector<int64_t> ids;
        fresh.on_show = [&](const json& e) { ids.push_back(e["id"]); };
        fresh.consume_view(event_view("end", json::array(), {{"currentSeat", 9}}), now);
        // Event 11 is valid but too old for a card, so it is recorded silently. An empty ids list
        // therefore means that the bad entry beside it made no card either.
        fresh.consume_view(event_view("end", {c.event, coin_event(11, {{"ageMs", 7000}})}), now);
        EXPECT_TRUE(ids.empty());
        // The bad entry did not move the watermark: a valid event with its id is still taken.
        fresh.consume_view(event_view("end", json::array({coin_event(10)})), now);
        EXPECT_EQ(ids, (std::vector<int64_t>{}));  // 10 is at or below the watermark 11 now
        // One entry, 11, shows that the bad event stayed out of the history too.
        ASSERT_EQ(fresh.history().size(), 1u);
        EXPECT_EQ(fresh.history()[0]["id"], 11);
    }
    // Skipping leaves the watermark where it was.
    begin();
    // Here the bad event comes alone, so no higher id moves the watermark, and the good event with
    // the same id 10 is shown next.
    feed({coin_event(10, {{"seat", 4}})});
    feed({coin_event(10)});
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{10}));
    // The real event shapes pass.
    IslandEventQueue check;
    check.consume_view(event_view("end"), now);
    EXPECT_TRUE(check.valid(rent_event(1)));
    // A whole number stored as a double, 3.0, counts as a seat, while 1.5 above does not.
    EXPECT_TRUE(check.valid(coin_event(1, {{"seat", 3.0}})));
}

TEST_F(EventQueue, ABacklogShowsFourCardsAndRecordsTheRest) {
    begin();
    std::vector<json> events;
    for (int id = 1; id <= 10; ++id) events.push_back(coin_event(id));
    feed(events);
    // The queue holds eight: of ten events, 1 and 2 are pushed out into the history, 3 goes on
    // screen at once and seven wait.
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{3, 2, 1}));  // two dropped from the full queue, the third shown
    // A fifth card would start at 4 * 1700 = 6800 ms, so running 7000 ms proves that it does not
    // come.
    run_to(now + 7000);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{3, 4, 5, 6}));
    std::vector<int64_t> at;
    // The fixture's clock starts at 1000, so this gives times since the feed.
    for (const Shown& s : shown) at.push_back(s.at - 1000);
    EXPECT_EQ(at, (std::vector<int64_t>{0, 1700, 3400, 5100}));
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(queue.queued(), 0u);
}

TEST_F(EventQueue, LateEventsAreRecordedAndAHeadNotDueHoldsTheRest) {
    begin();
    // The two events lie on either side of the limit: 6501 - 500 is 6001 ms past due and gets no
    // card, 6500 - 500 is 6000 and still gets one.
    feed({coin_event(1, {{"ageMs", 6501}, {"delayMs", 500}}), coin_event(2, {{"ageMs", 6500}, {"delayMs", 500}})});
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{2}));

    queue.finish();
    feed({coin_event(3, {{"delayMs", 1000}}), coin_event(4)});
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{2}));  // 4 is due but waits behind 3
    run_to(now + 1000);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{2, 3}));
    // Event 4 has been due all along, but it must also wait out the 1700 ms of card 3.
    run_to(now + 1700);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{2, 3, 4}));
}

TEST_F(EventQueue, TheThrowHoldsCardsBackButNotTheMovesOwnEvents) {
    begin();
    feed({coin_event(1)});
    ASSERT_TRUE(queue.showing());
    // The first 2000 ms of this move are the throw; the start event belongs to the move through
    // moveId 7 and is due 3000 ms into it.
    const json move = {{"id", 7}, {"durationMs", 6000}, {"remainingMs", 6000}, {"leadMs", 2000}};
    const json start = {{"id", 3}, {"matchId", "m1"}, {"type", "start"}, {"seat", 1}, {"routeIndex", 0}, {"amount", 200},
                        {"before", 100}, {"after", 300}, {"moveId", 7}, {"delayMs", 3000}, {"ageMs", 0}};
    const json roadblock = {{"id", 2}, {"matchId", "m1"}, {"type", "roadblock"}, {"seat", 1}, {"routeIndex", 9}, {"ageMs", 0}};
    // The throw takes card 1 down. The roadblock is recorded at once without a card, while the
    // start event stays queued for its moment.
    queue.consume_view(event_view("moving", {roadblock, start}, {{"move", move}}), now);
    EXPECT_FALSE(queue.showing());
    EXPECT_EQ(recorded_ids(), (std::vector<int64_t>{2, 1}));
    EXPECT_EQ(queue.queued(), 1u);
    // The board's clock ends the throw at 2 s; the start card follows when the piece passes it.
    run_to(now + 1500, 1.5);
    EXPECT_TRUE(queue.dice_thrown());
    // At 2.1 s the throw is over, but the start event is not due before 3.0 s, so no new card
    // appears.
    run_to(now + 600, 2.1);
    EXPECT_FALSE(queue.dice_thrown());
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1}));
    run_to(now + 900, 3.0);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1, 3}));
    // A due card shows while the piece walks; without a lead the throw lasts 3200 ms.
    queue.finish();
    json walking = move;
    // 6000 - 3000 puts the move at 3000 ms, past its lead of 2000, so the throw no longer holds
    // cards.
    walking["remainingMs"] = 3000;
    queue.consume_view(event_view("moving", json::array({coin_event(4)}), {{"move", walking}}), now);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1, 3, 4}));
    json plain = move;
    plain.erase("leadMs");
    // This puts the move at 3100 ms, just inside the default throw of 3200, so the throw is on
    // again and card 4 goes.
    plain["remainingMs"] = 6000 - 3100;
    queue.consume_view(event_view("moving", json::array(), {{"move", plain}}), now);
    EXPECT_TRUE(queue.dice_thrown());
    EXPECT_FALSE(queue.showing());
}

TEST_F(EventQueue, CardsLastTheirTimeAndFinishLetsTheNextFollow) {
    begin();
    feed({rent_event(1), coin_event(2), coin_event(3)});
    // A rent card lasts 2800 ms, longer than a coin card, so at 2700 it is still alone.
    run_to(now + 2700);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1}));
    run_to(now + 100);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1, 2}));
    EXPECT_EQ(shown[1].at - shown[0].at, 2800);
    // finish ends the card without starting another; the next frame does that, which is why the
    // count stays at 2 here.
    queue.finish();
    EXPECT_EQ(shown.size(), 2u);
    run_to(now + 100);
    EXPECT_EQ(shown_ids(), (std::vector<int64_t>{1, 2, 3}));
}

TEST_F(EventQueue, HistoryEntriesMergeTheViewNewestFirst) {
    queue.consume_view(event_view("roll", json::array()), now);  // a summary card, never listed
    std::vector<json> events;
    // An age of 7000 ms is too late for a card, so these go straight to the history, which keeps
    // the newest 32, ids 39 to 70.
    for (int id = 1; id <= 70; ++id) events.push_back(coin_event(id, {{"ageMs", 7000}}));
    feed(events);
    EXPECT_EQ(queue.history().size(), 32u);
    std::vector<json> later;
    // Event 70 comes again with another amount, and after follows it, 100 + 5 = 105, so that the
    // event still adds up.
    for (int id = 40; id <= 70; ++id) later.push_back(coin_event(id, {{"ageMs", 7000}, {"amount", id == 70 ? 5 : 20},
                                                                  {"after", id == 70 ? 105 : 120}}));
    later.push_back(coin_event(71, {{"delayMs", 500}}));  // not due yet
    feed(later);
    const json entries = queue.history_entries();
    ASSERT_EQ(entries.size(), 32u);  // 39..70 recorded, 40..70 in the view
    EXPECT_EQ(entries[0]["id"], 70);
    // Where the history and the view both hold an id, the view's copy wins: 5 and not the recorded
    // 20.
    EXPECT_EQ(entries[0]["amount"], 5);
    EXPECT_EQ(entries[31]["id"], 39);
    for (const json& e : entries) EXPECT_FALSE(e.contains("summary"));

    IslandEventQueue wide;
    wide.consume_view(event_view("end", json::array(), {{"currentSeat", 9}}), now);
    json many = json::array();
    for (int id = 1; id <= 80; ++id) many.push_back(coin_event(id, {{"ageMs", 7000}}));
    wide.consume_view(event_view("end", many), now);
    const json listed = wide.history_entries();
    // The merged list has its own limit of 64, above the 32 of the history, so 80 events leave ids
    // 80 down to 17.
    ASSERT_EQ(listed.size(), 64u);
    EXPECT_EQ(listed[0]["id"], 80);
    EXPECT_EQ(listed[63]["id"], 17);
}

}  // namespace
}  // namespace jz
