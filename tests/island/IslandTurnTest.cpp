/*
 * Takes single turns through the phases roll, moving and end, and checks the state, events, log
 * lines and command answers they leave. Each test starts with a fresh match of four seats and
 * often writes straight into its state to stage a situation before it calls move, a command or
 * advance. Time is a number passed to those calls, so long waits cost nothing.
 */
#include "IslandMatchFixture.h"
#include "common/CommandResult.h"

namespace {

using island_test::IslandMatchTest;
using jz::json;

json error(const char* code) { return jz::command_error(code); }

class IslandTurn : public IslandMatchTest {
protected:
    void SetUp() override { start(4, 0, true); }
    // Stages the current seat at `from` and walks `steps` as if rolled (dice 3 + the rest).
    void walk(int from, int steps) {
        player(int(st().current_seat))["position"] = from;
        st().dice[0] = 3;
        // 7 steps become the dice 3 and 4, which the log line shows. The walk follows steps and
        // not the dice, so walk(27, 3) works although its second die is 0.
        st().dice[1] = steps - 3;
        match.move(now, steps, false);
    }
    // Puts a roadblock on the board directly, without an item or a command. expires is compared
    // with the owner's personal turn, and the default of 9 outlasts the turns played in these
    // tests.
    void block(int index, int owner, int expires = 9) {
        st().roadblocks.push_back({{"index", index}, {"owner", owner}, {"expiresTurn", expires}});
    }
};

TEST_F(IslandTurn, PhaseDeadlinesAndAutomaticStep) {
    const struct {
        const char* phase;
        int64_t deadline;
    } cases[] = {{"roll", 45000}, {"characters", 45000}, {"end", 30000}, {"offer", 30000},
                 {"service", 30000}, {"debt", 30000}, {"moving", 30000}};
    for (const auto& c : cases) {
        // The deadline depends on the phase, while the automatic step is due 900 ms after the
        // phase begins in all of them.
        match.set_phase(c.phase, 1000);
        EXPECT_EQ(st().deadline_ms, 1000 + c.deadline) << c.phase;
        EXPECT_EQ(st().next_auto_ms, 1900) << c.phase;
    }
    // In these two phases nothing is timed, and 0 stands for no deadline.
    for (const char* stop : {"setup", "finished"}) {
        match.set_phase(stop, 1000);
        EXPECT_EQ(st().deadline_ms, 0) << stop;
        EXPECT_EQ(st().next_auto_ms, 0) << stop;
    }
}

TEST_F(IslandTurn, WalkPastTheStartPaysAndGivesAnItem) {
    // Remembers the feed position, so that event_types(first) lists just the events this walk
    // adds.
    const int64_t first = match.feed().sequence();
    walk(35, 7);
    // The route has 40 cells, so the path goes from 39 to 0 and ends on 2. The duration is the
    // lead plus the steps: 1800 + 7 * 150 = 2850.
    EXPECT_EQ(st().move, (json{{"matchId", ID}, {"id", 1}, {"seat", 0}, {"path", {35, 36, 37, 38, 39, 0, 1, 2}},
                               {"remote", false}, {"pacing", "quick"}, {"releaseMs", 580}, {"revealMs", 1100},
                               {"returnMs", 1450}, {"leadMs", 1800}, {"durationMs", 2850}, {"remainingMs", 2850}}));
    EXPECT_EQ(match.phase(), "moving");
    // The piece already stands on its target while the phase is still "moving"; the move record
    // only times the display.
    EXPECT_EQ(player(0)["position"], 2);
    EXPECT_EQ(player(0)["cash"], 1700);
    // A seat begins with two items, and passing the start adds the third.
    EXPECT_EQ(player(0)["inventory"].size(), 3u);
    EXPECT_EQ(event_types(first), (std::vector<std::string>{"start", "item_received"}));
    json start = *last_event("start");
    EXPECT_EQ(start["routeIndex"], 0);
    EXPECT_EQ(start["amount"], 200);
    EXPECT_EQ(start["before"], 1500);
    EXPECT_EQ(start["after"], 1700);
    EXPECT_EQ(start["moveId"], 1);
    EXPECT_EQ(start["step"], 5);
    // Cell 0 is entry 5 of the path, so the piece gets there after 1800 + 5 * 150 = 2550 ms.
    EXPECT_EQ(start["delayMs"], 2550);
    const json item = *last_event("item_received");
    EXPECT_EQ(item["seat"], 0);
    EXPECT_EQ(item["routeIndex"], 0);
    EXPECT_EQ(item["moveId"], 1);
    // The item follows the coins by the 900 ms flight time of quick pacing: 2550 + 900.
    EXPECT_EQ(item["delayMs"], 3450);
    // line counts back from the newest entry, so the highest number here is the one logged first.
    EXPECT_EQ(line(2), "玩家0 经过起点，领取 200 金币。");
    EXPECT_EQ(line(1), "玩家0 获得了一件海岛道具。");
    EXPECT_EQ(line(0), "玩家0 掷出 3 + 4，前往珊瑚湾 1。");
    // Arguments keep their text and values apart instead of a finished string. The plot name is
    // itself such a pair, a family name and the number 1, so it can be translated later.
    EXPECT_EQ(message(0)["args"][4], (json{{"source", "%s %d"}, {"args", {{{"source", "珊瑚湾"}, {"args", json::array()}}, 1}}}));

    st().options["pacing"] = "full";
    st().current_seat = 1;
    walk(35, 7);
    // Full pacing takes 3200 + 7 * 300 = 5300 ms for the same walk.
    EXPECT_EQ(st().move["durationMs"], 5300);
    EXPECT_EQ(st().move["id"], 2);
}

TEST_F(IslandTurn, FullBackpackTurnsTheStartItemIntoCoins) {
    // Two more items on top of the two held fill the backpack to its capacity of four.
    match.give_item(0, "shield", false, {}, now);
    match.give_item(0, "shield", false, {}, now);
    const int64_t first = match.feed().sequence();
    walk(38, 4);
    EXPECT_EQ(event_types(first), (std::vector<std::string>{"start", "gift"}));
    const json gift = *last_event("gift");
    EXPECT_EQ(gift["seat"], 0);
    EXPECT_EQ(gift["amount"], 40);
    // The start money is booked first, so the 40 coins are added to 1500 + 200 = 1700.
    EXPECT_EQ(gift["before"], 1700);
    EXPECT_EQ(gift["after"], 1740);
    EXPECT_EQ(gift["routeIndex"], 0);
    EXPECT_EQ(gift["moveId"], 1);
    // From 38 the start is reached in 2 steps. The replacement coins use the same moment the item
    // would have had.
    EXPECT_EQ(gift["delayMs"], 1800 + 2 * 150 + 900);
    EXPECT_EQ(line(1), "玩家0 背包已满，免费道具改为 40 金币。");
    EXPECT_EQ(player(0)["cash"], 1740);
    EXPECT_EQ(player(0)["inventory"].size(), 4u);

    st().current_seat = 1;
    const int64_t again = match.feed().sequence();
    walk(0, 5);
    EXPECT_TRUE(event_types(again).empty()) << "leaving the start earns nothing";
    EXPECT_EQ(player(1)["cash"], 1500);
}

TEST_F(IslandTurn, RoadblocksStopOrAreCrossedWithAShield) {
    // A roadblock of another seat on cell 8 cuts the six steps from 5 short after three, and is
    // used up by it.
    block(8, 1);
    walk(5, 6);
    EXPECT_EQ(st().move["path"], (json{5, 6, 7, 8}));
    EXPECT_EQ(player(0)["position"], 8);
    EXPECT_TRUE(st().roadblocks.empty());
    const json stop = *last_event("roadblock");
    EXPECT_EQ(stop["routeIndex"], 8);
    EXPECT_EQ(stop["shieldConsumed"], false);
    EXPECT_EQ(line(1), "玩家0 被路障截停。");

    // The shield takes the first roadblock, on 8, and is spent there. The second, on 10, then
    // stops the piece, and both are gone afterwards.
    block(8, 1);
    block(10, 2);
    player(0)["shield"] = 3;
    walk(5, 6);
    EXPECT_EQ(st().move["path"], (json{5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(player(0)["shield"], 0);
    EXPECT_TRUE(st().roadblocks.empty());
    EXPECT_EQ(last_event("roadblock")->at("shieldConsumed"), true);
    EXPECT_EQ(line(1), "玩家0 被路障截停。") << "the second roadblock stops the piece";

    // Passing over it does not use it up either, which is why one roadblock remains.
    block(8, 0);
    walk(5, 6);
    EXPECT_EQ(player(0)["position"], 11) << "the seat's own roadblock never stops it";
    EXPECT_EQ(st().roadblocks.size(), 1u);

    st().roadblocks = json::array();
    // The roadblock lies on the target cell, 5 + 6 = 11, so there is no distance left to cut and
    // the log says it was crossed.
    block(11, 3);
    walk(5, 6);
    EXPECT_EQ(player(0)["position"], 11);
    EXPECT_EQ(line(1), "玩家0 穿过路障。") << "the whole distance was walked";
}

TEST_F(IslandTurn, RemoteDicePairsAreLegal) {
    // Repeated because a sum can have several pairs, and any of them may come up.
    for (int run = 0; run < 20; ++run) {
        for (int64_t s = 2; s <= 12; ++s) {
            const auto pair = match.remote_dice_pair(s);
            // These bounds keep both dice in 1..6. For a sum of 9 the first die must be 3 to 6, as
            // 2 would need a 7.
            EXPECT_GE(pair[0], std::max<int64_t>(1, s - 6));
            EXPECT_LE(pair[0], std::min<int64_t>(6, s - 1));
            EXPECT_EQ(pair[0] + pair[1], s);
        }
    }
    EXPECT_EQ(match.remote_dice_pair(2), (std::array<int64_t, 2>{1, 1}));
    EXPECT_EQ(match.remote_dice_pair(12), (std::array<int64_t, 2>{6, 6}));
}

TEST_F(IslandTurn, EndOfTurnSkipsBankruptSeatsAndRaisesTheRound) {
    // Seat 0 would be next after seat 3, but it is bankrupt and the turn goes on to seat 1. The
    // round still rises, because the order passed its beginning.
    player(0)["bankrupt"] = true;
    st().current_seat = 3;
    st().phase = "end";
    st().item_used = st().upgrade_used = st().purchased_this_turn = true;
    // Both roadblocks expire in turn 1 of their owner. Seat 1 now begins its personal turn 1 and
    // loses its own, while that of seat 2 waits for seat 2.
    block(20, 1, 1);
    block(21, 2, 1);
    ASSERT_EQ(send("ISLAND_END_TURN"), jz::command_ok());
    EXPECT_EQ(st().round_number, 2);
    EXPECT_EQ(st().current_seat, 1);
    EXPECT_EQ(st().turn_id, 2);
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(player(1)["personalTurn"], 1);
    EXPECT_FALSE(st().item_used || st().upgrade_used || st().purchased_this_turn);
    ASSERT_EQ(st().roadblocks.size(), 1u) << "only the new seat's expired roadblock goes";
    EXPECT_EQ(st().roadblocks[0]["owner"], 2);
    EXPECT_EQ(match.feed().events().back()["type"], "turn");
    EXPECT_EQ(match.feed().events().back()["seat"], 1);
}

TEST_F(IslandTurn, ProtectionsLastThroughTheirTurn) {
    // Activated in personal turn 1 (value 3): kept at the end of turns 1 and 2, dropped at the end of 3.
    player(0)["rentWaiver"] = 3;
    player(0)["shield"] = 3;
    for (int turn = 1; turn <= 3; ++turn) {
        ASSERT_EQ(st().current_seat, 0);
        EXPECT_EQ(player(0)["personalTurn"], turn);
        // Four ended turns bring play back to seat 0 for its next personal turn.
        for (int seat = 0; seat < 4; ++seat) {
            // Setting the phase by hand skips the roll, so no landing can disturb the protections.
            st().phase = "end";
            ASSERT_EQ(send("ISLAND_END_TURN"), jz::command_ok());
            // The value is the number of the last protected turn and does not count down: it stays
            // 3 and drops to 0 when turn 3 ends.
            if (seat == 0) EXPECT_EQ(player(0)["shield"], turn < 3 ? 3 : 0) << turn;
        }
    }
    EXPECT_EQ(player(0)["rentWaiver"], 0);
}

TEST_F(IslandTurn, RollGuardOrder) {
    json ok = jz::command_ok();
    // The refusals come in a fixed order, and the tests below provoke one guard after another.
    EXPECT_EQ(send("ISLAND_ROLL", {{"matchId", "another"}}), error("stale_action"));
    EXPECT_EQ(match.command("stranger", "ISLAND_ROLL", {{"matchId", ID}, {"turnId", 1}}, "x", now), error("not_seated"));
    EXPECT_EQ(send("ISLAND_ROLL", {}, 1), error("not_your_turn"));
    EXPECT_EQ(send("ISLAND_END_TURN"), error("action_not_available"));
    const int64_t version = match.version();
    // The request id is fixed, so the same request can be sent again below.
    ASSERT_EQ(send("ISLAND_ROLL", {}, 0, "roll-1"), ok);
    EXPECT_EQ(match.version(), version + 1);
    const json dice{st().dice[0], st().dice[1]};
    // A repeated id gets its first answer back without a second roll: the move id stays 1 and the
    // version does not rise.
    EXPECT_EQ(send("ISLAND_ROLL", {}, 0, "roll-1"), ok);
    EXPECT_EQ(send("ISLAND_ROLL"), error("action_not_available")) << "moving";
    EXPECT_EQ(st().move["id"], 1);
    EXPECT_EQ(match.version(), version + 1);
    finish_move();
    ASSERT_EQ(match.phase(), "end");
    EXPECT_EQ(send("ISLAND_ROLL"), error("action_not_available"));
    ASSERT_EQ(send("ISLAND_END_TURN"), ok);
    EXPECT_EQ(send("ISLAND_ROLL", {{"turnId", 1}}, 1), error("stale_action"));
    // The old turn id is refused as stale in the line before. Here the remembered request answers
    // first, so a late repeat still hears that it worked.
    EXPECT_EQ(send("ISLAND_ROLL", {{"turnId", 1}}, 0, "roll-1"), ok) << "remembered even after the turn moved on";
    EXPECT_EQ((json{st().dice[0], st().dice[1]}), dice);
    player(1)["bankrupt"] = true;
    EXPECT_EQ(send("ISLAND_ROLL"), error("round_over"));
    // Malformed requests must not enter the memo, so its size is compared after all of them.
    const size_t memo = match.request_memo().size();
    // Seat 1 is bankrupt at this point. Getting invalid_choice and not round_over shows that the
    // payload is checked before the state of the seat. The null entry stands for a missing turnId.
    for (const json& turn : {json(), json(0), json(1.5), json("1"), json(true), json(1e300)}) {
        json payload{{"matchId", ID}};
        if (!turn.is_null()) payload["turnId"] = turn;
        EXPECT_EQ(match.command(member(1), "ISLAND_ROLL", payload, "t", now), error("invalid_choice")) << turn.dump();
        EXPECT_EQ(match.command(member(1), "ISLAND_END_TURN", payload, "t", now), error("invalid_choice"));
    }
    // The match id is required as well, and has to be a text.
    EXPECT_EQ(match.command(member(1), "ISLAND_ROLL", {{"turnId", 2}}, "t", now), error("invalid_choice"));
    EXPECT_EQ(match.command(member(1), "ISLAND_ROLL", {{"turnId", 2}, {"matchId", 7}}, "t", now), error("invalid_choice"));
    EXPECT_EQ(match.request_memo().size(), memo);
    player(1)["bankrupt"] = false;
    EXPECT_EQ(send("ISLAND_ROLL", {{"turnId", 2.0}}), ok) << "a whole real turn id is the turn id";
}

TEST_F(IslandTurn, LandingWaitsForTheMoveEnd) {
    walk(27, 3);  // a walkway
    const int64_t version = match.version();
    // One millisecond before the end, advance changes nothing.
    match.advance(st().move_end_ms - 1);
    EXPECT_EQ(match.phase(), "moving");
    EXPECT_EQ(match.version(), version);
    // Even a minute late, a single call makes one change: the landing. It does not also run the
    // end phase that follows.
    match.advance(st().move_end_ms + 60000);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(match.version(), version + 1);
}

TEST_F(IslandTurn, CalendarRunsAtTurnStartsUnderRulesThreeAndFive) {
    for (const char* ruleset : {"p1", "p2", "p3", "all"}) {
        // Replaces the match from SetUp with one of two seats, so four ended turns are two laps
        // and lead from round 1 to round 3, the first round with an announcement.
        start(2, 0, true, 5);
        st().options["ruleset"] = ruleset;
        const bool runs = st().services_enabled();
        for (int turn = 0; turn < 4; ++turn) {
            st().phase = "end";
            ASSERT_EQ(send("ISLAND_END_TURN"), jz::command_ok());
        }
        ASSERT_EQ(st().round_number, 3);
        const auto types = event_types();
        if (!runs) {
            EXPECT_EQ(std::count(types.begin(), types.end(), "public_event"), 0) << ruleset;
            continue;
        }
        ASSERT_GE(types.size(), 2u);
        // The notice comes before the turn event, so the calendar has run by the time the new turn
        // is reported.
        EXPECT_EQ(types[types.size() - 2], "public_event") << ruleset;
        EXPECT_EQ(types.back(), "turn");
        const json notice = *last_event("public_event");
        EXPECT_EQ(notice["stage"], "announced");
        EXPECT_EQ(notice["activity"]["startRound"], 4);
        const std::string type = notice["activity"]["type"];
        const std::string name = jz::IslandEvents::type_name(type).data();
        EXPECT_EQ(line(), "公共活动预告：" + name + "（第 4–5 轮）。");
    }
}

TEST_F(IslandTurn, PreviewMatchesTheMoveAndChangesNothing) {
    // One cell beyond a three-step preview from 5, but inside the six-step one below.
    block(9, 2);
    cell(6)["owner"] = 1;  // not a property: no rent
    cell(8)["owner"] = 1;
    cell(8)["level"] = 2;
    player(0)["position"] = 5;
    const json before = st().players;
    const int64_t version = match.version();
    const json preview = match.preview_move(0, 3);
    EXPECT_EQ(st().players, before);
    EXPECT_EQ(match.version(), version);
    EXPECT_EQ(preview, (json{{"path", {5, 6, 7, 8}}, {"obstacles", json::array()}, {"shieldConsumed", false},
                             {"landing", 8}, {"name", cell(8)["name"]}, {"rent", st().rent(8)}}));
    EXPECT_GT(preview["rent"], 0);
    // A running waiver brings the previewed rent to 0, just as it would for the real landing.
    player(0)["rentWaiver"] = 3;
    EXPECT_EQ(match.preview_move(0, 3)["rent"], 0);
    player(0)["shield"] = 2;
    const json shielded = match.preview_move(0, 6);
    // With a shield the roadblock on 9 is listed but does not end the path, so the landing is 5 +
    // 6 = 11.
    EXPECT_EQ(shielded["obstacles"], json{9});
    EXPECT_EQ(shielded["shieldConsumed"], true);
    // The real move still finds the shield, so the preview did not spend it, and has to match path
    // and landing.
    walk(5, 6);
    EXPECT_EQ(st().move["path"], shielded["path"]);
    EXPECT_EQ(player(0)["position"], shielded["landing"]);
}

}  // namespace

namespace {

TEST_F(IslandTurn, DiceComeFromTheMatchGeneratorFirstDieFirst) {
    // Seeded after SetUp, so draws made while the match was started do not shift the replay.
    match.rng.seed(99);
    jz::GameRandom replay(99);
    ASSERT_EQ(send("ISLAND_ROLL"), jz::command_ok());
    // The two draws happen in the order they are declared, first die first. As arguments of one
    // call their order would be open.
    const int64_t first = replay.range(1, 6), second = replay.range(1, 6);
    EXPECT_EQ(st().dice[0], first);
    EXPECT_EQ(st().dice[1], second);
    // The seat starts on cell 0, so its position equals the sum of the dice.
    EXPECT_EQ(player(0)["position"], first + second);
}

}  // namespace
