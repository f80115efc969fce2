/*
 * Stages a match in a chosen phase, seat and cash, lets one automatic step run, and checks which
 * action was picked. The fixture's state is written directly; step() then moves the clock to
 * next_auto_ms and calls match.advance(), so a result of 1 means exactly one change. Much of the
 * staging turns on a cash reserve of 350, tested just on either side. Tests that need a second
 * situation call SetUp() again, which starts a new match, and must then restage what they changed.
 */
#include "IslandMatchFixture.h"
#include "CommandResult.h"
#include "IslandAutoPlay.h"

namespace {

using island_test::IslandMatchTest;
using jz::json;

// Seat 0 is a human, seats 1 and 2 AI; the AI seat 1 is staged as the current seat.
class IslandAutoPlay : public IslandMatchTest {
protected:
    // The backpack is emptied so that using a starting item cannot take the place of the action
    // under test. Tests about items put in the one they need.
    void SetUp() override {
        start(1, 2, true);
        st().current_seat = 1;
        player(1)["inventory"] = json::array();
        player(1)["personalTurn"] = 1;
    }
    // Writes to the current seat, so a test that changes current_seat must do that first. The
    // waiting time of the phase counts from the `now` passed to set_phase.
    void stage(const char* phase, int position, int64_t cash) {
        match.set_phase(phase, now);
        player(int(st().current_seat))["position"] = position;
        player(int(st().current_seat))["cash"] = cash;
    }
    // One frame at the next automatic step; returns the number of changes it made.
    int64_t step() {
        // Jumps forward to the due time but keeps a clock that a test has already set later, as
        // the deadline tests do.
        now = std::max(now, st().next_auto_ms);
        const int64_t version = match.version();
        match.advance(now);
        return match.version() - version;
    }
};

TEST_F(IslandAutoPlay, BuysAnOfferOnlyAboveTheReserve) {
    // Plot 7 costs 195: 545 leaves exactly the reserve of 350 and buys, while 500 would leave 305
    // and declines.
    for (int64_t cash : {500, 545}) {
        SetUp();
        stage("offer", 7, cash);
        st().pending_property = 7;
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(cell(7)["owner"], cash == 545 ? 1 : -1) << cash;
        EXPECT_EQ(match.phase(), cash == 545 ? "end" : "auction") << "a declined plot goes to auction";
    }
}

TEST_F(IslandAutoPlay, UpgradesOnlyAboveTheReserveThenEndsTheTurn) {
    own(2, 1);
    // The upgrade costs 104, so 454 leaves 350 and is allowed. With 453 it would leave 349, and
    // the second half sees the turn end instead.
    stage("end", 2, 454);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["level"], 2);
    EXPECT_EQ(st().next_auto_ms, now + 850);
    EXPECT_EQ(match.phase(), "end");
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(st().current_seat, 2);

    SetUp();
    own(2, 1);
    stage("end", 2, 453);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["level"], 1);
    EXPECT_EQ(st().current_seat, 2);
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(st().next_auto_ms, now + 900);
}

TEST_F(IslandAutoPlay, OfflineHumansArePlayedLikeAIOnlineOnesOnlyPastTheirDeadline) {
    st().current_seat = 0;
    player(0)["inventory"] = json::array();
    own(2, 0, 1, 80);
    own(3, 0, 2, 132);
    // Cash is 481. Redeeming plot 3 for 132 would leave 349, one below the reserve, so it is
    // passed over and plot 2 is redeemed for 80, leaving 401.
    stage("service", 12, 132 + 350 - 1);
    st().service = {{"id", "s"}, {"type", "bank"}, {"routeIndex", 12}, {"resumePhase", "end"}};
    st().bank_redeemable = {2, 3};
    st().options["ruleset"] = "all";
    // Compared again after the step: an automatic action must not add an entry to the memo kept
    // for players' requests.
    const size_t memo = match.request_memo().size();
    EXPECT_EQ(step(), 0) << "an online human at the bank is waited for";
    match.set_online("m0", false);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["mortgage"], 0) << "the dearer one does not leave the reserve";
    EXPECT_EQ(cell(3)["mortgage"], 132);
    EXPECT_EQ(player(0)["cash"], 132 + 350 - 1 - 80);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(match.request_memo().size(), memo);

    SetUp();
    st().current_seat = 0;
    own(2, 0, 1, 80);
    // With 5000 the redemption is affordable, so the mortgage left in place shows that the
    // deadline, not the money, decided.
    stage("service", 12, 5000);
    st().service = {{"id", "s"}, {"type", "bank"}, {"routeIndex", 12}, {"resumePhase", "end"}};
    st().bank_redeemable = {2};
    now = st().deadline_ms;
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["mortgage"], 80) << "past the deadline an online human only leaves";
    EXPECT_EQ(match.phase(), "end");

    SetUp();
    st().current_seat = 0;
    match.set_phase("roll", now);
    const int64_t began = now;
    // Both limits are tested from each side: 45000 after set_phase for the roll phase, and 30000
    // for the end phase further down.
    now = began + 44999;
    EXPECT_EQ(step(), 0);
    now = began + 45000;
    EXPECT_GE(step(), 1);
    EXPECT_EQ(match.phase(), "moving") << "after using nothing it rolls";

    match.set_phase("end", now);
    const int64_t landed = now;
    now = landed + 29999;
    EXPECT_EQ(step(), 0);
    now = landed + 30000;
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(st().current_seat, 1) << "the turn is ended";
}

TEST_F(IslandAutoPlay, BuysARemoteDiceOnADeliveryWithoutProperty) {
    player(1)["personalTurn"] = 4;
    player(1)["inventory"] = json::array({{{"id", "x"}, {"type", "rent_waiver"}}});
    stage("roll", 5, 1000);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(player(1)["inventory"].back()["type"], "remote_dice");
    // The dice cost 120. Buying them does not roll: the phase stays the same and the next action
    // is due 900 later.
    EXPECT_EQ(player(1)["cash"], 880);
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(st().next_auto_ms, now + 900);
}

TEST_F(IslandAutoPlay, RemoteDicePicksTheDearestUnownedPlot) {
    // From cell 26 the dice reach 28 to 38. Seat 1 keeps 31, 32, 34 and 38, which leaves 28 at 230
    // and 36 at 405 among the staged plots. It goes to 36, and the event's target is the distance
    // 10, not the cell.
    for (int index : {28, 31, 32, 34, 38}) own(index, 1);
    cell(28)["owner"] = -1;
    cell(28)["level"] = 0;
    cell(28)["price"] = 230;
    cell(36)["price"] = 405;
    player(1)["inventory"] = json::array({{{"id", "d"}, {"type", "remote_dice"}}});
    stage("roll", 26, 1000);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(st().move["remote"], true);
    EXPECT_EQ(player(1)["position"], 36);
    EXPECT_EQ(match.feed().events().back()["target"], 10);
}

TEST_F(IslandAutoPlay, RentWaiverAndShieldOnlyWhenTheyHelp) {
    own(3, 0);
    player(1)["inventory"] = json::array({{{"id", "w"}, {"type", "rent_waiver"}}});
    // The two waiver cases differ in cash alone: 800 keeps the card and 700 plays it.
    stage("end", 20, 800);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(player(1)["rentWaiver"], 0);
    EXPECT_EQ(st().current_seat, 2) << "kept; the turn ended";

    SetUp();
    own(3, 0);
    player(1)["inventory"] = json::array({{{"id", "w"}, {"type", "rent_waiver"}}});
    stage("end", 20, 700);
    ASSERT_EQ(step(), 1);
    // The value is a turn number, not a count of uses: personal turn 1 plus 2.
    EXPECT_EQ(player(1)["rentWaiver"], 3);

    SetUp();
    own(5, 1, 1);
    player(1)["inventory"] = json::array({{{"id", "s"}, {"type", "shield"}}});
    // Cash of 300 is already below the reserve, so an upgrade of plot 5 cannot take this step.
    // What decides is the level: 1 keeps the shield, 2 plays it.
    stage("end", 20, 300);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(player(1)["shield"], 0);
    SetUp();
    own(5, 1, 2);
    player(1)["inventory"] = json::array({{{"id", "s"}, {"type", "shield"}}});
    stage("end", 20, 300);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(player(1)["shield"], 3);
}

TEST_F(IslandAutoPlay, FerryOnlyToALessRiskyPier) {
    st().options["ruleset"] = "all";
    const struct {
        bool opponent_ahead;
        int64_t cash;
        int destination;
    } cases[] = {{true, 410, 14}, {true, 409, 26}, {false, 5000, 26}};
    for (const auto& c : cases) {
        SetUp();
        st().options["ruleset"] = "all";
        if (c.opponent_ahead) own(28, 0, 2);
        stage("service", 26, c.cash);
        st().service = {{"id", "s"}, {"type", "ferry"}, {"routeIndex", 26}, {"resumePhase", "end"}};
        ASSERT_EQ(step(), 1);
        EXPECT_EQ(player(1)["position"], c.destination) << c.cash;
        EXPECT_EQ(match.phase(), "end");
    }
    // The last case left plot 28 without an owner. Now it is the one opponent plot ahead, so the
    // risk is a single product.
    own(28, 0, 2);
    EXPECT_EQ(jz::IslandAutoPlay::ferry_risk(st(), 1, 26), st().rent(28) * 1) << "two cells ahead: one way to roll it";
    EXPECT_EQ(jz::IslandAutoPlay::ferry_risk(st(), 0, 26), 0) << "its own plots are no risk";
}

TEST_F(IslandAutoPlay, OneActionPerFrameAtItsPace) {
    stage("roll", 20, 1500);
    // The clock is moved by hand here, because step() would jump straight to the due time and hide
    // an action taken too early.
    now = st().next_auto_ms - 1;
    const int64_t version = match.version();
    match.advance(now);
    EXPECT_EQ(match.version(), version) << "not yet due";
    // The frame limit, 400 × 50 = 20000, lets the test fail instead of hanging if the turn does
    // not end.
    for (int frame = 0; frame < 400 && st().current_seat == 1; ++frame) {
        const int64_t before = match.version();
        now += 50;
        match.advance(now);
        EXPECT_LE(match.version() - before, 1);
    }
    EXPECT_NE(st().current_seat, 1);
}

TEST_F(IslandAutoPlay, ABankruptCurrentSeatEndsItsTurn) {
    player(1)["bankrupt"] = true;
    // An AI seat passes on at its next step, while the online human in the second half is given
    // the full 30000 first.
    stage("end", 20, 0);
    now = st().next_auto_ms;
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(st().current_seat, 2);

    SetUp();
    st().current_seat = 0;
    player(0)["bankrupt"] = true;
    stage("end", 20, 0);
    const int64_t began = now;
    EXPECT_EQ(step(), 0);
    now = began + 30000;
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(st().current_seat, 1);
}

TEST_F(IslandAutoPlay, PaysADebtByRaisingMoney) {
    own(2, 1);
    stage("debt", 17, 50);
    st().pending_debt = {{"id", "d"}, {"debtor", 1}, {"creditor", 0}, {"amount", 100}, {"routeIndex", 17},
                         {"cause", "rent"}, {"resumePhase", "end"}};
    // Mortgage and payment count as one change: 50 + 80 = 130, less 100 leaves 30. Seat 0 goes
    // from 1500 to 1600, and the phase comes from resumePhase.
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["mortgage"], 80);
    EXPECT_EQ(player(1)["cash"], 30);
    EXPECT_EQ(player(0)["cash"], 1600);
    EXPECT_EQ(match.phase(), "end");
}

}  // namespace

namespace {

TEST_F(IslandAutoPlay, RedemptionsTakeTheHighestRentTimesLevelThenTheLowerIndex) {
    st().options["ruleset"] = "all";
    own(2, 1, 1, 80);
    own(5, 1, 1, 80);
    stage("service", 12, 2000);
    st().service = {{"id", "s"}, {"type", "bank"}, {"routeIndex", 12}, {"resumePhase", "end"}};
    // The higher index is listed first, so picking plot 2 shows that the order of this list does
    // not decide the tie.
    st().bank_redeemable = {5, 2};
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(2)["mortgage"], 0) << "equal: the lower route index";
    EXPECT_EQ(cell(5)["mortgage"], 80);

    SetUp();
    own(2, 1, 1, 80);
    own(7, 1, 1, 97);
    // Away from the bank plot 7 costs 97 plus a surcharge of 10, which leaves exactly 350. Plot 2
    // would cost 88 and fit as well, so the choice comes from the rent, not from what is
    // affordable.
    stage("end", 20, 107 + 350);
    ASSERT_EQ(step(), 1);
    EXPECT_EQ(cell(7)["mortgage"], 0) << "36 × 1 before 30 × 1, with the surcharge";
    EXPECT_EQ(player(1)["cash"], 350);
    EXPECT_EQ(st().next_auto_ms, now + 900);
    EXPECT_EQ(match.phase(), "end");
}

}  // namespace
