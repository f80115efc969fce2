/*
 * Exercises the two ways a plot changes hands between seats: an auction that follows a declined
 * offer, and a trade proposed by the current seat. Both put the match into a phase of their own,
 * keep one record in the market object, and give the turn back when that record is cleared. Time
 * is simulated: the tests move now forward and call advance, which lets AI seats act and deadlines
 * expire. The trade fixture builds on the auction fixture and shares its helpers for commands and
 * frames.
 */
#include "IslandMatchFixture.h"
#include "CommandResult.h"

namespace {

using island_test::IslandMatchTest;
using jz::command_error;
using jz::command_ok;
using jz::json;

const json REFUSED = command_error("action_not_available");
// Market ids are the match id plus a counter shared by the match's markets, so this is the first
// one after a start. A second trade in the same match ends in market-2, and a new start counts
// from 1 again.
constexpr const char* MARKET_ID = "0123456789abcdef01234567-market-1";

class IslandMarketTest : public IslandMatchTest {
protected:
    jz::IslandMarket& market() { return match.market(); }
    // The current seat lands on the unowned plot 2 (price 160) and declines it.
    void decline_plot() {
        arrive(2);
        // An ASSERT that fails in a helper leaves only the helper. The calling test runs on, so
        // its later failures may merely follow from this one.
        ASSERT_EQ(match.phase(), "offer");
        ASSERT_EQ(send("ISLAND_SKIP"), command_ok());
    }
    // The amount is json so that whole reals can be sent, and the id can be replaced to address
    // another market.
    json bid(int seat, json amount, std::string id = MARKET_ID) {
        return send("ISLAND_AUCTION_BID", {{"marketId", id}, {"amount", amount}}, seat);
    }
    json pass(int seat) { return send("ISLAND_AUCTION_PASS", {{"marketId", MARKET_ID}}, seat); }
    json terms(json to, json give, json take, json give_cash, json take_cash) {
        return {{"toSeat", to}, {"giveProperty", give}, {"takeProperty", take}, {"giveCash", give_cash}, {"takeCash", take_cash}};
    }
    json offer(const json& payload, int seat = -1) { return send("ISLAND_TRADE_OFFER", payload, seat); }
    json answer(const char* type, int seat, std::string id = MARKET_ID) { return send(type, {{"marketId", id}}, seat); }
    // Frames every 100 ms up to `until`; the number of changes they made.
    int64_t frames_until(int64_t until) {
        const int64_t version = match.version();
        while (now < until) {
            // The last step is cut short so that the clock stops exactly on `until`: 44999 and
            // 45000 can be told apart although frames are 100 ms long. The clock stays there for
            // the commands that follow.
            now = std::min(now + 100, until);
            match.advance(now);
        }
        return match.version() - version;
    }
    // -1 stands for no auction, which keeps it apart from 0, an open auction without a bid.
    int64_t auction_amount() { return market().auction.empty() ? -1 : market().auction["amount"].get<int64_t>(); }
};

TEST_F(IslandMarketTest, TwoAISeatsOutbidEachOtherUpToTheirCeiling) {
    start(1, 2);
    player(1)["cash"] = player(2)["cash"] = 1000;
    decline_plot();
    EXPECT_EQ(line(), "珊瑚湾 1 开始拍卖，底价 10 金币。");
    // The seat that declined the plot is also the first one asked to bid. Amount 0 and highSeat -1
    // mean that nobody has bid yet.
    EXPECT_EQ(market().auction, (json{{"id", MARKET_ID}, {"propertyIndex", 2}, {"amount", 0}, {"highSeat", -1},
                                      {"bidderSeat", 0}, {"passed", json::array()}}));
    EXPECT_EQ(st().pending_property, -1);
    EXPECT_EQ(match.phase(), "auction");
    EXPECT_EQ(st().deadline_ms, now + 45000);
    ASSERT_EQ(pass(0), command_ok());
    std::vector<int64_t> bids;
    // Each pass checks that nothing happens at 899 ms and lets one AI seat act at 900 ms. The
    // guard ends the loop if the auction never closes. The final action is a pass, so the amount
    // is recorded only while the auction is still open.
    for (int guard = 0; guard < 40 && match.phase() == "auction"; ++guard) {
        const int64_t began = now;
        match.advance(began + 899);
        ASSERT_EQ(auction_amount(), bids.empty() ? 0 : bids.back()) << "not before 900 ms";
        now = began + 900;
        match.advance(now);
        if (match.phase() == "auction") bids.push_back(auction_amount());
    }
    // Seats 1 and 2 alternate in steps of 10, so seat 1 makes the 13th bid, 130. Seat 2 would need
    // 140, which is above the ceiling for a plot priced 160 without group plots, and passes. Seat
    // 1 then pays 1000 - 130 = 870.
    EXPECT_EQ(bids, (std::vector<int64_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130}));
    ASSERT_EQ(match.phase(), "end");
    EXPECT_EQ(st().current_seat, 0);
    EXPECT_EQ(cell(2)["owner"], 1);
    EXPECT_EQ(cell(2)["level"], 1);
    EXPECT_EQ(player(1)["cash"], 870);
    EXPECT_EQ(player(2)["cash"], 1000);
    const json& buy = *last_event("buy");
    const json expected{{"seat", 1}, {"routeIndex", 2}, {"amount", 130}, {"owed", 130}, {"before", 1000}, {"after", 870},
                        {"targetSeat", -1}, {"bankrupt", false}, {"rent", 30}, {"level", 1}, {"auction", true}};
    // A missing key yields null here and fails the comparison under its own name, where a plain
    // lookup would not report it as clearly. Fields outside the list are not checked.
    for (const auto& item : expected.items()) EXPECT_EQ(buy.value(item.key(), json()), item.value()) << item.key();
    EXPECT_EQ(line(), "深蓝潜航员 以 130 金币竞得珊瑚湾 1。");
    EXPECT_EQ(st().deadline_ms, now + 30000);
    EXPECT_EQ(st().next_auto_ms, now + 900);
    EXPECT_TRUE(market().auction.empty());
}

TEST_F(IslandMarketTest, AnAuctionWithoutBidsOrRivalsEndsAtOnce) {
    start(1, 2);
    player(1)["cash"] = player(2)["cash"] = 300;  // below the reserve: the AI seats pass
    decline_plot();
    ASSERT_EQ(pass(0), command_ok());
    // Two changes in 1800 ms are the two AI passes, one for each 900 ms.
    EXPECT_EQ(frames_until(now + 1800), 2);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(cell(2)["owner"], -1);
    EXPECT_EQ(line(), "无人出价，地产保留为无主。");
    EXPECT_EQ(event_types().back(), "offer") << "no skip event and no sale";

    // Nobody can bid at all: the opening line still comes before the end.
    start(1, 2);
    // With 5 coins no seat can reach the opening 10, so the auction opens and closes within the
    // skip command itself, without waiting for a frame.
    for (int seat = 0; seat < 3; ++seat) player(seat)["cash"] = 5;
    decline_plot();
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(line(0), "无人出价，地产保留为无主。");
    EXPECT_EQ(line(1), "珊瑚湾 1 开始拍卖，底价 10 金币。");

    // Every rival passes: the highest bid wins at once and its bidder is never asked again.
    start(1, 2);
    player(1)["cash"] = player(2)["cash"] = 360;  // ceiling 10
    decline_plot();
    // The AI seats could pay 10 but must offer 20 to beat this bid, so both pass. After the second
    // pass only the high bidder is left, and seat 0 pays 1500 - 10 = 1490.
    ASSERT_EQ(bid(0, 10), command_ok());
    EXPECT_EQ(market().auction["bidderSeat"], 1);
    EXPECT_EQ(frames_until(now + 900), 1);
    EXPECT_EQ(market().auction["passed"], json::array({1}));
    EXPECT_EQ(frames_until(now + 900), 1);
    EXPECT_EQ(cell(2)["owner"], 0);
    EXPECT_EQ(player(0)["cash"], 1490);
}

TEST_F(IslandMarketTest, AuctionClocks) {
    start(3, 0);
    decline_plot();
    const int64_t opened = now;
    EXPECT_EQ(match.view_for(member(1), now)["market"]["auction"]["bidderRemainingMs"], 7000);
    // Every human bids just before its bidding turn runs out.
    for (int round = 0; round < 6; ++round) {
        // Six bids 6500 ms apart use 39000 of the 45000 ms, each one inside its 7000 ms turn. The
        // seventh turn would outlast the auction and is therefore cut to the 6000 ms that remain.
        now += 6500;
        ASSERT_EQ(bid(int(market().auction["bidderSeat"]), (round + 1) * 10), command_ok()) << round;
    }
    const json view = match.view_for(member(0), now);
    EXPECT_EQ(view["market"]["auction"]["bidderRemainingMs"], 6000) << "a bidding turn stops at the auction's end";
    EXPECT_EQ(view["remainingMs"], opened + 45000 - now);
    // The overall deadline is exact: no change at 44999 ms, and one change at 45000 ms that sells
    // to the last bidder, seat 2, for 60.
    EXPECT_EQ(frames_until(opened + 44999), 0);
    EXPECT_EQ(frames_until(opened + 45000), 1);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(cell(2)["owner"], 2) << "the highest bid wins";
    EXPECT_EQ(player(2)["cash"], 1440);

    // A silent bidder passes at its deadline; an offline one at the next frame.
    start(3, 0);
    decline_plot();
    EXPECT_EQ(frames_until(now + 7000), 1);
    EXPECT_EQ(market().auction["passed"], json::array({0}));
    match.set_online(member(1), false);
    EXPECT_EQ(frames_until(now + 100), 1);
    EXPECT_EQ(market().auction["passed"], json::array({0, 1}));
    EXPECT_EQ(market().auction["bidderSeat"], 2);
    // Both other seats have passed, so this bid closes the auction inside the command. No further
    // turn or deadline is needed.
    EXPECT_EQ(bid(2, 10), command_ok());
    EXPECT_EQ(cell(2)["owner"], 2) << "nobody is left to outbid";
}

TEST_F(IslandMarketTest, BidsOutsideTheRulesAreRefused) {
    start(3, 0);
    // Seat 2 is next to bid, has 35 coins and faces a bid of 20, so 30 is its only valid amount.
    // The rows that send 30 can therefore fail only for their id, their keys or their seat.
    player(2)["cash"] = 35;
    decline_plot();
    ASSERT_EQ(bid(0, 10), command_ok());
    ASSERT_EQ(bid(1, 20), command_ok());
    const json before = snapshot();
    const json auction = market().auction;
    struct Case {
        int seat;
        const char* type;
        json payload;
    };
    const Case cases[] = {
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", 40}}},  // more than the cash
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", 20}}},  // the current amount
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", 25}}},
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", "30"}}},
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", 30.5}}},
        {2, "ISLAND_AUCTION_BID", {{"marketId", "x-market-1"}, {"amount", 30}}},
        {2, "ISLAND_AUCTION_BID", {{"amount", 30}}},
        {2, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}}},
        {2, "ISLAND_AUCTION_PASS", {{"marketId", MARKET_ID}, {"amount", 30}}},
        {2, "ISLAND_AUCTION_PASS", json::object()},
        {1, "ISLAND_AUCTION_BID", {{"marketId", MARKET_ID}, {"amount", 30}}},  // not the bidder
        {1, "ISLAND_AUCTION_PASS", {{"marketId", MARKET_ID}}},
        {2, "ISLAND_TRADE_ACCEPT", {{"marketId", MARKET_ID}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(send(c.type, c.payload, c.seat), REFUSED) << c.payload.dump();
        EXPECT_EQ(snapshot(), before) << c.payload.dump();
        EXPECT_EQ(market().auction, auction);
    }
    // Sent last because it succeeds: it shows that the refused attempts above used up neither the
    // turn nor the right to bid.
    EXPECT_EQ(bid(2, 30.0), command_ok()) << "a whole real is a whole number";
    EXPECT_EQ(market().auction["amount"], 30);
}

TEST_F(IslandMarketTest, AnAICeilingFollowsItsGroupAndItsCash) {
    struct Case {
        int64_t cash;
        bool holds_group;
        int64_t human_bid, ai_bid;  // -1: the AI passes
    };
    // The AI's ceiling is the lower of a plot limit and its cash less a reserve of 350. With 1000
    // coins the plot limit decides, 190 when it holds plot 5 of the group and 130 otherwise. With
    // 500 coins the cash decides: 500 - 350 = 150. Each pair tests the last bid the AI still tops
    // and the first one it leaves.
    const Case cases[] = {{1000, true, 180, 190}, {1000, true, 190, -1}, {1000, false, 120, 130},
                          {1000, false, 130, -1}, {500, true, 140, 150},   {500, true, 150, -1}};
    for (const Case& c : cases) {
        start(1, 1);
        player(1)["cash"] = c.cash;
        if (c.holds_group) own(5, 1);
        decline_plot();
        ASSERT_EQ(bid(0, c.human_bid), command_ok());
        // With two seats an AI pass ends the auction at once, so the plot already belongs to seat
        // 0 in the -1 rows.
        frames_until(now + 900);
        if (c.ai_bid < 0) {
            EXPECT_EQ(cell(2)["owner"], 0) << c.cash << " " << c.human_bid;
        } else {
            EXPECT_EQ(auction_amount(), c.ai_bid) << c.cash << " " << c.human_bid;
            EXPECT_EQ(market().auction["highSeat"], 1);
        }
    }
    start(1, 1);
    own(5, 1, 1, 40);
    decline_plot();
    // Topping 140 takes 150, which lies between the two ceilings of 130 and 190. The AI's pass
    // therefore shows that the lower one was used.
    ASSERT_EQ(bid(0, 140), command_ok());
    frames_until(now + 900);
    EXPECT_EQ(cell(2)["owner"], 0) << "a mortgaged plot of the group does not count";
}

class IslandTradeTest : public IslandMarketTest {
protected:
    // Seat 0 holds plot 2, seat 1 holds 3 at level 2 and the mortgaged 5, and seat 2 holds 7. Some
    // tests call this again halfway to get a fresh match with the same plots.
    void SetUp() override {
        start(3, 0);
        own(2, 0);
        own(3, 1, 2);
        own(5, 1, 1, 40);
        own(7, 2);
    }
};

TEST_F(IslandTradeTest, OffersOutsideTheRulesAreRefused) {
    struct Case {
        const char* why;
        json payload;
    };
    // In these terms -1 means that no plot is included. A trade needs something from both sides, a
    // plot or coins, which is why the last two rows fail although every plot named in them is
    // valid.
    const Case cases[] = {
        {"a missing key", {{"toSeat", 1}, {"giveProperty", -1}, {"takeProperty", -1}, {"giveCash", 10}}},
        {"a further key", {{"toSeat", 1}, {"giveProperty", -1}, {"takeProperty", -1}, {"giveCash", 10}, {"takeCash", 5}, {"x", 1}}},
        {"seat out of range", terms(3, -1, -1, 10, 5)},
        {"negative seat", terms(-1, -1, -1, 10, 5)},
        {"fractional seat", terms(1.5, -1, -1, 10, 5)},
        {"seat as text", terms("1", -1, -1, 10, 5)},
        {"the actor itself", terms(0, -1, -1, 10, 5)},
        {"plot past the board", terms(1, 40, -1, 10, 5)},
        {"plot below -1", terms(1, -2, -1, 10, 5)},
        {"negative cash", terms(1, 2, -1, -1, 5)},
        {"cash past the limit", terms(1, 2, -1, 10000001, 5)},
        {"mortgaged plot", terms(1, 2, 5, 0, 0)},
        {"unowned plot", terms(1, 8, -1, 0, 5)},
        {"plot of another seat", terms(1, 7, -1, 0, 5)},
        {"own plot asked for", terms(1, -1, 2, 10, 0)},
        {"a cell without a plot", terms(1, 4, -1, 0, 5)},
        {"more than the actor holds", terms(1, -1, -1, 1501, 5)},
        {"more than the target holds", terms(1, -1, -1, 10, 1501)},
        {"the actor hands over nothing", terms(1, -1, 3, 0, 0)},
        {"the target hands over nothing", terms(1, 2, -1, 0, 0)},
    };
    for (const Case& c : cases) {
        // The snapshot is taken anew for each row, so a change is reported by the row that caused
        // it.
        const json before = snapshot();
        EXPECT_EQ(offer(c.payload), REFUSED) << c.why;
        EXPECT_EQ(snapshot(), before) << c.why;
        EXPECT_EQ(match.phase(), "roll");
    }
    player(2)["bankrupt"] = true;
    EXPECT_EQ(offer(terms(2, -1, -1, 10, 0)), REFUSED) << "a bankrupt target";
    player(2)["bankrupt"] = false;
    match.set_online(member(2), false);
    EXPECT_EQ(offer(terms(2, -1, -1, 10, 0)), REFUSED) << "an offline target";
    EXPECT_EQ(offer(terms(1, -1, -1, 10, 5), 1), command_error("action_not_available")) << "not the current seat";
    // Only the phase differs between the next two attempts. The last one also shows that none of
    // the refusals above consumed the seat's single offer for the turn.
    st().phase = "offer";
    EXPECT_EQ(offer(terms(1, -1, -1, 10, 5)), REFUSED) << "outside roll and end";
    st().phase = "end";
    EXPECT_EQ(offer(terms(1, -1, -1, 10, 5)), command_ok()) << "coins for coins";
}

TEST_F(IslandTradeTest, OneOfferPerPersonalTurn) {
    ASSERT_EQ(offer(terms(1.0, 2.0, 3.0, 0.0, 0.0)), command_ok());
    EXPECT_EQ(market().trade["toSeat"], 1.0);
    // json treats 1 and 1.0 as equal, so the line above would pass even after a conversion. The
    // type has to be checked separately.
    EXPECT_TRUE(market().trade["toSeat"].is_number_float()) << "kept as it came";
    ASSERT_EQ(answer("ISLAND_TRADE_REJECT", 1), command_ok());
    EXPECT_EQ(offer(terms(2, -1, -1, 10, 0)), REFUSED) << "after a rejection";
    EXPECT_EQ(offer(terms(2, -1, -1, 10, 0)), REFUSED);
    ASSERT_EQ(send("ISLAND_ROLL"), command_ok());
    finish_move();
    // The roll may land on a cell that waits for a decision. Setting the phase by force keeps the
    // test independent of the dice and allows the turn to end.
    if (match.phase() != "end") match.set_phase("end", now);
    ASSERT_EQ(send("ISLAND_END_TURN"), command_ok());
    ASSERT_EQ(st().current_seat, 1);
    EXPECT_EQ(offer(terms(2, 3, -1, 0, 10), 1), command_ok()) << "the next personal turn may offer";
    EXPECT_EQ(market().trade["id"], "0123456789abcdef01234567-market-2");
    ASSERT_EQ(answer("ISLAND_TRADE_CANCEL", 1, "0123456789abcdef01234567-market-2"), command_ok());
    // A cancelled offer counts as used, just like a rejected one; the allowance belongs to the
    // personal turn and not to the outcome.
    EXPECT_EQ(offer(terms(2, 3, -1, 0, 10), 1), REFUSED) << "after a cancellation";
}

TEST_F(IslandTradeTest, ATradePausesTheTurn) {
    // The turn has 5000 ms left when the trade starts. The 3000 ms spent in the trade are not
    // deducted, so the new deadline is 5000 ms after the cancellation. The trade itself runs on
    // its own clock of 20000 ms.
    st().deadline_ms = now + 5000;
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 100)), command_ok());
    EXPECT_EQ(match.phase(), "trade");
    EXPECT_EQ(match.view_for(member(1), now)["remainingMs"], 20000);
    EXPECT_EQ(send("ISLAND_ROLL"), REFUSED) << "the turn waits";
    EXPECT_EQ(frames_until(now + 3000), 0);
    ASSERT_EQ(answer("ISLAND_TRADE_CANCEL", 0), command_ok());
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(st().deadline_ms, now + 5000);
    EXPECT_EQ(st().next_auto_ms, now + 900);
    EXPECT_EQ(line(), "交易未成交，继续原回合。");

    // Unanswered, it expires after 20000 ms; the turn resumes with what it had left.
    start(3, 0);
    own(2, 0);
    match.set_phase("end", now);
    // This time the offer comes from the end phase, and that is the phase the expiry must return
    // to, not a fixed roll.
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 100)), command_ok());
    EXPECT_EQ(frames_until(now + 19900), 0);
    EXPECT_EQ(frames_until(now + 100), 1);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(st().deadline_ms, now + 30000);
    EXPECT_EQ(line(), "交易未成交，继续原回合。");
    EXPECT_EQ(cell(2)["owner"], 0);
}

TEST_F(IslandTradeTest, AnAITargetWeighsTheOffer) {
    // Paying 150 leaves 350 from 500 coins but 349 from 499. The AI accepts only the first, the
    // same reserve of 350 that limits its bids.
    for (int64_t cash : {500, 499}) {
        start(1, 1);
        own(2, 0);
        player(1)["cash"] = cash;
        ASSERT_EQ(offer(terms(1, 2, -1, 0, 150)), command_ok());
        const int64_t offered = now;
        EXPECT_EQ(frames_until(offered + 1199), 0);
        // The answer is due after 1199 ms and no later than 1250 ms. A single advance suffices,
        // and it either completes the trade or ends it; in both cases the turn returns to roll.
        now = offered + 1250;
        match.advance(now);
        EXPECT_EQ(match.phase(), "roll") << cash;
        EXPECT_EQ(cell(2)["owner"], cash == 500 ? 1 : 0) << cash;
        EXPECT_EQ(player(1)["cash"], cash == 500 ? 350 : 499);
        EXPECT_EQ(player(0)["cash"], cash == 500 ? 1650 : 1500);
        EXPECT_EQ(line(), cash == 500 ? "玩家0 与 深蓝潜航员 完成交易。" : "交易未成交，继续原回合。");
    }
}

TEST_F(IslandTradeTest, OnlyThePartiesAnswer) {
    ASSERT_EQ(offer(terms(1, 2, 3, 20, 0)), command_ok());
    EXPECT_EQ(answer("ISLAND_TRADE_CANCEL", 1), REFUSED) << "the target cannot cancel";
    EXPECT_EQ(answer("ISLAND_TRADE_ACCEPT", 0), REFUSED) << "the offerer cannot accept";
    EXPECT_EQ(answer("ISLAND_TRADE_REJECT", 0), REFUSED);
    EXPECT_EQ(answer("ISLAND_TRADE_ACCEPT", 2), REFUSED) << "a third seat";
    EXPECT_EQ(answer("ISLAND_TRADE_ACCEPT", 1, "other"), REFUSED);
    EXPECT_EQ(send("ISLAND_TRADE_ACCEPT", {{"marketId", MARKET_ID}, {"x", 1}}, 1), REFUSED);
    // The terms are checked again on acceptance, because the plots may have changed since the
    // offer. A failed recheck leaves the trade open, so the same answer succeeds once the mortgage
    // is gone.
    cell(2)["mortgage"] = 80;
    EXPECT_EQ(answer("ISLAND_TRADE_ACCEPT", 1), REFUSED) << "the recheck fails";
    EXPECT_EQ(match.phase(), "trade");
    cell(2)["mortgage"] = 0;
    const int64_t events = match.feed().sequence();
    ASSERT_EQ(answer("ISLAND_TRADE_ACCEPT", 1), command_ok());
    // Both plots and the coins move together: seat 0 gives plot 2 and 20 coins for plot 3, hence
    // 1480 and 1520. One event covers the whole exchange.
    EXPECT_EQ(cell(2)["owner"], 1);
    EXPECT_EQ(cell(3)["owner"], 0);
    EXPECT_EQ(cell(3)["level"], 2) << "a plot keeps its level";
    EXPECT_EQ(player(0)["cash"], 1480);
    EXPECT_EQ(player(1)["cash"], 1520);
    EXPECT_EQ(line(), "玩家0 与 玩家1 完成交易。");
    ASSERT_EQ(match.feed().sequence(), events + 1);
    const json& trade = *last_event("trade");
    const json expected{{"seat", 0}, {"targetSeat", 1}, {"giveCash", 20}, {"takeCash", 0}, {"giveProperty", 2}, {"takeProperty", 3}};
    for (const auto& item : expected.items()) EXPECT_EQ(trade.value(item.key(), json()), item.value()) << item.key();
    EXPECT_EQ(match.phase(), "roll");
}

TEST_F(IslandTradeTest, APartyLeavingEndsTheTrade) {
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    match.set_online(member(2), false);
    EXPECT_EQ(match.phase(), "trade") << "not a party";
    const int64_t version = match.version();
    // A party going offline ends the trade inside this call, without a frame, and raises the
    // version exactly once. Coming back does not return the offer.
    match.set_online(member(1), false);
    EXPECT_EQ(match.version(), version + 1);
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(line(), "交易未成交，继续原回合。");
    EXPECT_TRUE(market().trade.empty());
    match.set_online(member(1), true);
    EXPECT_EQ(offer(terms(1, 2, -1, 0, 10)), REFUSED) << "one offer per turn";

    SetUp();
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    // The log order matters: the trade is closed first, then the takeover is announced, so
    // line(0), the newest, names the AI.
    match.hand_over_to_ai(member(1));
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(line(1), "交易未成交，继续原回合。");
    EXPECT_EQ(line(0), "玩家1 由 AI 接管。");

    SetUp();
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    // The flag is written directly into the state, so nothing is told about it. The next frame
    // must notice it by checking the parties again.
    player(1)["bankrupt"] = true;
    EXPECT_EQ(frames_until(now + 100), 1) << "a party dropping out expires it at the next frame";
    EXPECT_EQ(match.phase(), "roll");
}

TEST_F(IslandTradeTest, TheViewShowsTermsToThePartiesOnly) {
    // Seat -1 selects a viewer who holds no seat, and that viewer must see neither the terms nor a
    // right to offer.
    auto market_view = [&](int seat) { return match.view_for(seat >= 0 ? member(seat) : "stranger", now)["market"]; };
    EXPECT_EQ(market_view(0)["canOffer"], true);
    EXPECT_EQ(market_view(1)["canOffer"], false) << "not the current seat";
    EXPECT_EQ(market_view(-1)["canOffer"], false);
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    EXPECT_EQ(market_view(0)["trade"], market().trade);
    EXPECT_EQ(market_view(1)["trade"], market().trade);
    EXPECT_EQ(market_view(2)["trade"], json::object());
    EXPECT_EQ(market_view(-1)["trade"], json::object());
    EXPECT_EQ(market().trade["fromSeat"], 0);
    EXPECT_EQ(market().trade["targetHuman"], true);
    EXPECT_EQ(market_view(0)["canOffer"], false) << "in trade";
    ASSERT_EQ(answer("ISLAND_TRADE_REJECT", 1), command_ok());
    EXPECT_EQ(market_view(0)["canOffer"], false) << "already offered";
    EXPECT_EQ(market_view(0)["enabled"], true);
    start(3, 0);
    EXPECT_EQ(market_view(0)["canOffer"], true) << "a fresh market";
    player(0)["bankrupt"] = true;
    EXPECT_EQ(market_view(0)["canOffer"], false);
    player(0)["bankrupt"] = false;
    own(2, 0);
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    EXPECT_EQ(market().trade["id"], MARKET_ID) << "ids start again after setup";
    // Under p2 the view reports the market as disabled and allows no offer, yet a trade already on
    // record is still shown to its party.
    st().options["ruleset"] = "p2";
    EXPECT_EQ(market_view(0), (json{{"enabled", false}, {"canOffer", false}, {"auction", json::object()},
                                    {"trade", market().trade}}));
}

TEST_F(IslandTradeTest, TheGuard) {
    const json payload = terms(1, 2, -1, 0, 10);
    for (const char* ruleset : {"p1", "p2"}) {
        st().options["ruleset"] = ruleset;
        EXPECT_EQ(offer(payload), REFUSED) << ruleset;
    }
    st().options["ruleset"] = "p3";
    // Every attempt starts again from the valid payload or alters only the turn id, so one field
    // is wrong at a time. A wrong match or turn number is stale, while a turn id sent as text is
    // an invalid choice.
    json foreign = payload;
    foreign["matchId"] = "another";
    EXPECT_EQ(offer(foreign), command_error("stale_action"));
    foreign = payload;
    foreign["turnId"] = st().turn_id + 1;
    EXPECT_EQ(offer(foreign), command_error("stale_action"));
    foreign["turnId"] = "1";
    EXPECT_EQ(offer(foreign), command_error("invalid_choice"));
    EXPECT_EQ(match.command("stranger", "ISLAND_TRADE_OFFER", json{{"matchId", ID}, {"turnId", 1}}, "s", now),
              command_error("not_seated"));
    // The deadline itself is already too late, and one millisecond earlier is still in time.
    now = st().deadline_ms;
    EXPECT_EQ(offer(payload, 0), REFUSED) << "at the deadline";
    now -= 1;
    EXPECT_EQ(send("ISLAND_TRADE_OFFER", payload, 0, "once"), command_ok());
    // The repeated request id returns the stored answer. Run afresh, the command would be refused,
    // since a trade is already open.
    EXPECT_EQ(send("ISLAND_TRADE_OFFER", payload, 0, "once"), command_ok()) << "remembered";
    EXPECT_EQ(send("ISLAND_TRADE_CANCEL", {{"marketId", "x"}}, 0, "twice"), REFUSED);
    EXPECT_EQ(send("ISLAND_TRADE_CANCEL", {{"marketId", MARKET_ID}}, 0, "twice"), command_ok()) << "refusals are not remembered";
    player(0)["bankrupt"] = true;
    EXPECT_EQ(send("ISLAND_TRADE_OFFER", payload, 0, "late"), REFUSED) << "a bankrupt seat";
}

TEST_F(IslandTradeTest, TheRankedEndingClearsBothRecordsSilently) {
    ASSERT_EQ(offer(terms(1, 2, -1, 0, 10)), command_ok());
    // The count taken before the ending shows that clearing the trade adds no line of its own
    // about a failed trade.
    const size_t lines = match.feed().lines().size();
    match.finish_early(now);
    EXPECT_EQ(match.phase(), "finished");
    EXPECT_TRUE(market().trade.empty());
    EXPECT_EQ(cell(2)["owner"], 0);
    EXPECT_EQ(match.feed().lines().size(), lines + 1) << "the ending's line only";

    start(3, 0);
    decline_plot();
    // A standing bid of 50 wins nothing when the match ends early: the plot stays unowned. The
    // opening line is still the second newest, so no line about a sale or a missing bid was
    // written.
    ASSERT_EQ(bid(0, 50), command_ok());
    match.finish_early(now);
    EXPECT_TRUE(market().auction.empty());
    EXPECT_EQ(cell(2)["owner"], -1) << "no sale";
    EXPECT_EQ(line(1), "珊瑚湾 1 开始拍卖，底价 10 金币。");
    EXPECT_EQ(match.view_for(member(0), now)["market"]["auction"], json::object());
}

}  // namespace
