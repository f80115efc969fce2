/*
 * Checks what a seat receives, pays or may do once its token rests on a cell, from rent and
 * purchase offers to the bank, ferry, item shop and random rewards. The tests write plots, cash
 * and calendar events straight into the match state, land the current seat with arrive, and then
 * compare the phase, the player and cell records, the log line and the emitted events. Commands
 * travel through send, so its result shows whether the rules accepted them. Cells with a random
 * outcome need the generator seeded before the landing, because the draw happens while the landing
 * is resolved.
 */
#include "IslandMatchFixture.h"
#include "CommandResult.h"

namespace {

using island_test::IslandMatchTest;
using jz::json;

using island_test::OK;
using island_test::error;

class IslandLanding : public IslandMatchTest {
protected:
    void SetUp() override { start(3, 0, true); }
    // The index is json and not int so that the malformed-argument test can send text, fractions,
    // booleans and null through the same helper.
    json economy(const char* type, json index) { return send(type, {{"propertyIndex", std::move(index)}}); }
    json buy_item(const char* kind, const char* source) { return send("ISLAND_PURCHASE_ITEM", {{"itemType", kind}, {"source", source}}); }
};

TEST_F(IslandLanding, RentGoesToTheOwnerWithGroupBonusAndTourism) {
    // Seat 1 holds 17 at level 2 along with 18 and 20, and the tourism event names the group
    // lake_house. Together they give the 180 checked below, which moves in full between the two
    // seats: 1500 - 180 = 1320 for the payer and 1500 + 180 = 1680 for the owner.
    own(17, 1, 2);
    own(18, 1);
    own(20, 1);
    st().calendar.set_active({{"type", "tourism"}, {"group", "lake_house"}, {"id", "a"}});
    arrive(17);
    const json rent = *last_event("rent");
    EXPECT_EQ(rent["amount"], 180);
    EXPECT_EQ(rent["owed"], 180);
    EXPECT_EQ(rent["before"], 1500);
    EXPECT_EQ(rent["after"], 1320);
    EXPECT_EQ(rent["targetSeat"], 1);
    EXPECT_EQ(rent["bankrupt"], false);
    EXPECT_EQ(rent["routeIndex"], 17);
    EXPECT_EQ(player(1)["cash"], 1680);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_EQ(message()["source"], "%s %s %d + %d，前往%s。") << "a paid rent has no line";

    // The second visit is made by seat 2 on the same plot, now mortgaged. The rent event still
    // appears, with amount 0, so event readers must accept a zero payment.
    st().current_seat = 2;
    player(2)["rentWaiver"] = 3;
    cell(17)["mortgage"] = 100;
    arrive(17);
    EXPECT_EQ(last_event("rent")->at("amount"), 0);
    EXPECT_EQ(last_event("rent")->at("seat"), 2);
    EXPECT_EQ(player(2)["rentWaiver"], 3) << "a zero rent keeps the waiver";
}

TEST_F(IslandLanding, RentWaiverCancelsRentButNotAChanceFee) {
    own(38, 1, 3);
    // Using the waiver clears the stored 2 to 0 in one go; it is not counted down to 1. The amount
    // saved is the rent the state itself computes for 38, so the expectation follows changes to
    // the rent table.
    player(0)["rentWaiver"] = 2;
    arrive(38);
    const json waiver = *last_event("waiver");
    EXPECT_EQ(waiver["routeIndex"], 38);
    EXPECT_EQ(waiver["saved"], st().rent(38));
    EXPECT_EQ(line(), "玩家0 的免租券抵消了 " + std::to_string(st().rent(38)) + " 金币租金。");
    EXPECT_EQ(player(0)["rentWaiver"], 0);
    EXPECT_EQ(player(0)["cash"], 1500);
    EXPECT_EQ(last_event("rent"), nullptr);

    player(0)["rentWaiver"] = 2;
    // The predicate repeats the draw made by the chance cell. Outcome 5 is the 120 coin fee, and
    // it is charged although a waiver is held, because the waiver covers rent alone.
    seed_where([](jz::GameRandom& r) { return r.range(0, 5) == 5; });
    arrive(4);
    EXPECT_EQ(last_event("chance_fee")->at("amount"), 120);
    EXPECT_EQ(player(0)["rentWaiver"], 2);
}

TEST_F(IslandLanding, OfferBuySkipAndHome) {
    arrive(2);
    EXPECT_EQ(match.phase(), "offer");
    EXPECT_EQ(st().pending_property, 2);
    const json offer = *last_event("offer");
    EXPECT_EQ(offer["routeIndex"], 2);
    EXPECT_EQ(offer["price"], 160);
    EXPECT_EQ(offer["rent"], 30);
    // One coin below the price of 160. The refusal must leave the whole snapshot as it was,
    // including the pending offer, so that the same command succeeds once the cash is back.
    player(0)["cash"] = 159;
    const json before = snapshot();
    EXPECT_EQ(send("ISLAND_BUY"), error("action_not_available"));
    EXPECT_EQ(snapshot(), before);
    player(0)["cash"] = 1500;
    ASSERT_EQ(send("ISLAND_BUY"), OK);
    EXPECT_EQ(cell(2)["owner"], 0);
    EXPECT_EQ(cell(2)["level"], 1);
    const json buy = *last_event("buy");
    EXPECT_EQ(buy["amount"], 160);
    EXPECT_EQ(buy["level"], 1);
    EXPECT_EQ(buy["rent"], 30);
    EXPECT_EQ(buy["after"], 1340);
    EXPECT_EQ(line(), "玩家0 在珊瑚湾 1建起了 1 级小屋！");
    EXPECT_EQ(match.phase(), "end");
    // The pending plot returns to -1 with the purchase, and the repeated buy is then refused. A
    // leftover index would let a later command refer to an offer that is already settled.
    EXPECT_EQ(st().pending_property, -1);
    EXPECT_EQ(send("ISLAND_BUY"), error("action_not_available"));

    // With these two rulesets a declined plot stays unowned and the turn goes directly to the end
    // phase. The market tests cover the setup in which the same command opens an auction instead.
    for (const char* ruleset : {"p1", "p2"}) {
        st().options["ruleset"] = ruleset;
        arrive(3);
        ASSERT_EQ(send("ISLAND_SKIP"), OK);
        EXPECT_EQ(last_event("skip")->at("routeIndex"), 3);
        EXPECT_EQ(cell(3)["owner"], -1);
        EXPECT_EQ(match.phase(), "end");
    }
    // Plot 2 was bought above, so landing there again reports a home event with its level and
    // makes no new offer.
    arrive(2);
    EXPECT_EQ(last_event("home")->at("level"), 1);
    EXPECT_EQ(last_event("home")->at("routeIndex"), 2);
    EXPECT_EQ(match.phase(), "end");
}

TEST_F(IslandLanding, UpgradeOnlyTheOwnCellOncePerTurn) {
    own(2, 0);
    player(0)["position"] = 2;
    // Standing on an own plot is not enough: the upgrade is refused in the roll phase and accepted
    // in the end phase.
    st().phase = "roll";
    EXPECT_EQ(send("ISLAND_UPGRADE"), error("action_not_available"));
    st().phase = "end";
    ASSERT_EQ(send("ISLAND_UPGRADE"), OK);
    EXPECT_EQ(cell(2)["level"], 2);
    EXPECT_EQ(player(0)["cash"], 1500 - 104);
    const json paid = *last_event("upgrade");
    EXPECT_EQ(paid["amount"], 104);
    EXPECT_EQ(paid["level"], 2);
    EXPECT_EQ(paid["rent"], 72);
    EXPECT_EQ(line(), "珊瑚湾 1 升到 2 级，租金 72 金币。");
    EXPECT_EQ(st().next_auto_ms, now + 850);
    // The cell could still rise to level 3 and the cash would suffice, so this refusal comes from
    // the limit of one upgrade per turn.
    EXPECT_EQ(send("ISLAND_UPGRADE"), error("action_not_available"));

    const struct {
        const char* what;
        int level, mortgage, cash, owner;
        // The first and fourth rows pin the price under the construction event: 83 coins are
        // enough and 82 are not, against 104 without the event. The other rows have ample cash, so
        // money cannot be the cause of their refusal.
        bool ok;
    } cases[] = {{"construction", 1, 0, 83, 0, true}, {"top level", 3, 0, 9999, 0, false},
                 {"mortgaged", 1, 80, 9999, 0, false}, {"short", 1, 0, 82, 0, false},
                 {"not its own", 1, 0, 9999, 1, false}};
    for (const auto& c : cases) {
        // The flag is cleared for each row, since the successful upgrade before the loop and the
        // one in the first row would otherwise block the rest. Calling own again also resets the
        // level and mortgage left by the row before.
        st().upgrade_used = false;
        st().calendar.set_active({{"type", "construction"}, {"group", ""}, {"id", "a"}});
        own(2, c.owner, c.level, c.mortgage);
        player(0)["cash"] = c.cash;
        EXPECT_EQ(send("ISLAND_UPGRADE"), c.ok ? OK : error("action_not_available")) << c.what;
    }
    EXPECT_EQ(player(0)["position"], 2);
}

TEST_F(IslandLanding, MortgageRedeemAndSellKeepThePhase) {
    own(2, 0);
    st().roadblocks.push_back({{"index", 2}, {"owner", 1}, {"expiresTurn", 5}});
    // Cash runs 1500 + 80 = 1580 after the mortgage, 1580 - 88 = 1492 after redeeming, 1572 after
    // the second mortgage and 1604 after the sale. Redeeming away from the bank thus costs 8 more
    // than the 80 received.
    ASSERT_EQ(economy("ISLAND_MORTGAGE", 2), OK);
    EXPECT_EQ(cell(2)["mortgage"], 80);
    EXPECT_EQ(player(0)["cash"], 1580);
    EXPECT_EQ(last_event("mortgage")->at("amount"), 80);
    EXPECT_EQ(line(), "玩家0 抵押珊瑚湾 1，取得 80 金币。");
    EXPECT_EQ(economy("ISLAND_MORTGAGE", 2), error("action_not_available"));
    // Redeeming spends cash, and the debt phase refuses it; the same command passes once the phase
    // is roll.
    st().phase = "debt";
    EXPECT_EQ(economy("ISLAND_REDEEM", 2), error("action_not_available"));
    st().phase = "roll";
    ASSERT_EQ(economy("ISLAND_REDEEM", 2), OK);
    EXPECT_EQ(player(0)["cash"], 1580 - 88);
    EXPECT_EQ(last_event("redeem")->at("principal"), 80);
    EXPECT_EQ(last_event("redeem")->at("amount"), 88);
    EXPECT_EQ(line(), "玩家0 赎回珊瑚湾 1，支付 88 金币。");
    ASSERT_EQ(economy("ISLAND_MORTGAGE", 2), OK);
    st().phase = "end";
    const int64_t cash = player(0)["cash"];
    ASSERT_EQ(economy("ISLAND_SELL", 2), OK);
    // The plot is sold while mortgaged, so the seat gets 32 on top of the 80 it already drew, 112
    // in all for a plot priced 160.
    EXPECT_EQ(player(0)["cash"], cash + 32);
    EXPECT_EQ(line(), "玩家0 出售珊瑚湾 1，实收 32 金币。");
    EXPECT_EQ(cell(2)["owner"], -1);
    EXPECT_EQ(cell(2)["level"], 0);
    EXPECT_EQ(cell(2)["mortgage"], 0);
    // The sale clears owner, level and mortgage, but a roadblock on that cell is separate state
    // and must survive.
    EXPECT_EQ(st().roadblocks.size(), 1u);
    EXPECT_EQ(match.phase(), "end");
}

TEST_F(IslandLanding, BankOffersWhatWasMortgagedOnArrival) {
    own(2, 0, 1, 80);
    own(3, 0);
    arrive(12);
    ASSERT_EQ(match.phase(), "service");
    EXPECT_EQ(st().service["type"], "bank");
    EXPECT_EQ(st().service["id"], std::string(ID) + "-service-1");
    cell(3)["mortgage"] = 80;  // mortgaged while standing at the bank
    // The offers were fixed when the seat arrived, so plot 3, mortgaged afterwards, is neither
    // listed nor redeemable here. Without this rule a seat could mortgage at the counter and
    // redeem at once for the bare principal. Plot 2 costs 80 here, against 88 elsewhere.
    EXPECT_EQ(match.service_view(0),
              (json{{"type", "bank"}, {"cash", 1500},
                    {"offers", {{{"propertyIndex", 2}, {"name", "珊瑚湾 1"}, {"price", 80}, {"regularPrice", 88},
                                 {"available", true}, {"reason", ""}}}}}));
    EXPECT_EQ(match.service_view(1), json::object());
    EXPECT_EQ(send("ISLAND_BANK_REDEEM", {{"propertyIndex", 3}}), error("action_not_available"));
    // One coin short: the view gives the reason and the command refuses, so both must apply the
    // same price check.
    player(0)["cash"] = 79;
    EXPECT_EQ(match.service_view(0)["offers"][0]["reason"], "金币不足");
    EXPECT_EQ(send("ISLAND_BANK_REDEEM", {{"propertyIndex", 2}}), error("action_not_available"));
    player(0)["cash"] = 1500;
    ASSERT_EQ(send("ISLAND_BANK_REDEEM", {{"propertyIndex", 2}}), OK);
    EXPECT_EQ(player(0)["cash"], 1420);
    EXPECT_EQ(cell(2)["mortgage"], 0);
    EXPECT_EQ(last_event("bank_redeem")->at("principal"), 80);
    EXPECT_EQ(line(), "玩家0 在银行按本金 80 赎回珊瑚湾 1。");
    EXPECT_TRUE(st().service.empty());
    EXPECT_EQ(match.phase(), "end");
}

TEST_F(IslandLanding, FerryCrossesWithoutLandingOrStartReward) {
    arrive(26);
    ASSERT_EQ(match.phase(), "service");
    EXPECT_EQ(match.service_view(0), (json{{"type", "ferry"}, {"cash", 1500}, {"offers", json::array()},
                                           {"destination", 14}, {"price", 60}, {"available", true}, {"reason", ""}}));
    // Remembering the feed position limits the event check to the crossing itself. A single ferry
    // event shows that neither a start reward nor a landing on 14 was processed, and routeIndex
    // names the pier of departure.
    const int64_t first = match.feed().sequence();
    ASSERT_EQ(send("ISLAND_FERRY"), OK);
    EXPECT_EQ(player(0)["position"], 14);
    EXPECT_EQ(player(0)["cash"], 1440);
    EXPECT_EQ(event_types(first), (std::vector<std::string>{"ferry"}));
    EXPECT_EQ(last_event("ferry")->at("routeIndex"), 26);
    EXPECT_EQ(last_event("ferry")->at("destination"), 14);
    EXPECT_EQ(line(), "玩家0 支付 60 金币，乘船抵达 14 号码头。");
    EXPECT_EQ(match.phase(), "end");

    for (const char* ruleset : {"p1", "p3"}) {
        start(3, 0, true);
        st().options["ruleset"] = ruleset;
        player(0)["position"] = 26;
        // The service record is written by hand so that the command meets an open ferry or bank
        // and has only the ruleset left to refuse it. Leaving must still work there, otherwise the
        // seat would be stuck in the service phase; it goes to the stored resumePhase.
        st().phase = "service";
        st().service = {{"id", "s"}, {"type", "ferry"}, {"routeIndex", 26}, {"resumePhase", "end"}};
        EXPECT_EQ(send("ISLAND_FERRY"), error("action_not_available")) << ruleset;
        st().service["type"] = "bank";
        st().bank_redeemable = {2};
        own(2, 0, 1, 80);
        EXPECT_EQ(send("ISLAND_BANK_REDEEM", {{"propertyIndex", 2}}), error("action_not_available")) << ruleset;
        ASSERT_EQ(send("ISLAND_LEAVE_SERVICE"), OK);
        EXPECT_EQ(match.phase(), "end");
        EXPECT_TRUE(st().service.empty());
    }
}

TEST_F(IslandLanding, SupplyReasonsAndDelivery) {
    // Deliveries are open on personal turns 4 and 8 and closed on 7. On turn 4 the next one is
    // already given as 8, not as the current turn.
    player(0)["personalTurn"] = 4;
    json supply = match.supply_view(0);
    EXPECT_EQ(supply["deliveryAvailable"], true);
    EXPECT_EQ(supply["nextDeliveryTurn"], 8);
    EXPECT_EQ(supply["offers"].size(), 6u);
    EXPECT_EQ(supply["offers"][1], (json{{"itemType", "roadblock"}, {"price", 100}, {"available", true}, {"reason", ""}}));
    ASSERT_EQ(buy_item("remote_dice", "delivery"), OK);
    EXPECT_EQ(player(0)["cash"], 1380);
    EXPECT_EQ(player(0)["inventory"].back()["type"], "remote_dice");
    EXPECT_EQ(last_event("purchase")->at("amount"), 120);
    EXPECT_EQ(last_event("purchase")->at("routeIndex"), 0);
    EXPECT_EQ(line(), "玩家0 采购了一件海岛道具，支付 120 金币。");
    EXPECT_EQ(match.phase(), "roll");
    EXPECT_EQ(st().next_auto_ms, now + 900);
    supply = match.supply_view(0);
    EXPECT_EQ(supply["deliveryAvailable"], false);
    EXPECT_EQ(supply["purchasedThisTurn"], true);
    for (const json& offer : supply["offers"]) EXPECT_EQ(offer["reason"], "本回合已经采购");
    EXPECT_EQ(buy_item("shield", "delivery"), error("action_not_available"));
    player(0)["personalTurn"] = 5;
    EXPECT_EQ(match.supply_view(0)["nextDeliveryTurn"], 8);
    EXPECT_EQ(match.supply_view(9), json::object());

    // The purchase flag has to be cleared first, because its reason would hide the ones tested
    // below.
    st().purchased_this_turn = false;
    player(0)["personalTurn"] = 8;
    const struct {
        int seat, turn;
        size_t items;
        int cash;
        const char* reason;
    } reasons[] = {{1, 8, 2, 1500, "等待自己的回合"}, {0, 7, 2, 1500, "配送尚未开放，可落格到访商店"},
                   {0, 8, 4, 1500, "背包已满"}, {0, 8, 2, 99, "金币不足"}};
    // Each row changes one condition of an otherwise valid purchase on turn 8 with two items and
    // 1500 coins. The roadblock costs 100, so 99 coins is the largest amount that still fails, and
    // four items fill the bag.
    for (const auto& r : reasons) {
        player(0)["personalTurn"] = r.turn;
        player(0)["cash"] = r.cash;
        while (player(0)["inventory"].size() < r.items) player(0)["inventory"].push_back({{"id", "x"}, {"type", "shield"}});
        while (player(0)["inventory"].size() > r.items) player(0)["inventory"].erase(player(0)["inventory"].size() - 1);
        EXPECT_EQ(match.supply_view(r.seat)["offers"][1]["reason"], r.reason);
    }
    player(0)["cash"] = 1500;
    st().calendar.set_active({{"type", "supply"}, {"group", ""}, {"id", "a"}});
    EXPECT_EQ(match.supply_view(0)["offers"][1]["price"], 80);
}

TEST_F(IslandLanding, ShopPurchaseEndsTheService) {
    arrive(3);  // passes nothing; then walk onto the shop past the start
    st().phase = "end";
    player(0)["position"] = 39;
    // From 39 two steps wrap around the 40 cells: 39 + 2 = 41, which is index 1, the shop.
    st().dice[0] = st().dice[1] = 1;
    match.move(now, 2, false);
    finish_move();
    ASSERT_EQ(match.phase(), "service");
    ASSERT_EQ(st().service["type"], "item_shop");
    EXPECT_EQ(match.service_view(0)["offers"], json::array());
    EXPECT_EQ(match.supply_view(0)["offers"][5]["available"], true);
    ASSERT_EQ(buy_item("demolition", "shop"), OK);
    EXPECT_EQ(match.phase(), "end");
    EXPECT_TRUE(st().service.empty());
    // The first purchase closed the service, so there is no shop left to buy from, even though the
    // seat has not moved.
    EXPECT_EQ(buy_item("demolition", "shop"), error("action_not_available"));
}

TEST_F(IslandLanding, CoinDiceGiftAndChanceCells) {
    arrive(6);
    // Comparing the whole event catches added or missing fields as well as wrong values. Its id
    // equals the feed's sequence, which makes it the newest event.
    EXPECT_EQ(*last_event("coin"), (json{{"id", match.feed().sequence()}, {"matchId", ID}, {"type", "coin"}, {"seat", 0},
                                         {"turnId", 1}, {"routeIndex", 6}, {"delayMs", 0}, {"amount", 60},
                                         {"before", 1500}, {"after", 1560}, {"createdMs", now}}));
    EXPECT_EQ(line(0), "玩家0 收集到 60 枚潮汐金币。");
    for (int64_t prize : {0, 1, 2}) {
        // The three draws 0, 1 and 2 pay 40, 80 and 120 coins.
        seed_where([&](jz::GameRandom& r) { return r.range(0, 2) == prize; });
        arrive(16);
        EXPECT_EQ(last_event("dice")->at("amount"), 40 * (prize + 1));
    }
    const int64_t before_gift = match.feed().sequence();
    arrive(9);
    EXPECT_EQ(event_types(before_gift), (std::vector<std::string>{"item_received", "item_received"}));
    EXPECT_EQ(match.phase(), "end");

    const struct {
        int outcome;
        const char* event;
        int64_t change;
    } chances[] = {{0, "chance", 100}, {1, "chance", 150}, {2, "item_received", 0},
                   {3, "item_received", 0}, {4, "chance_fee", -80}, {5, "chance_fee", -120}};
    for (const auto& c : chances) {
        // An emptied bag leaves room for the item outcomes and puts the received item at index 0.
        // Cash restarts at 1000 so that each change can be read on its own.
        player(0)["inventory"] = json::array();
        player(0)["cash"] = 1000;
        seed_where([&](jz::GameRandom& r) { return r.range(0, 5) == c.outcome; });
        const int64_t first = match.feed().sequence();
        arrive(4);
        EXPECT_EQ(event_types(first), (std::vector<std::string>{c.event})) << c.outcome;
        EXPECT_EQ(player(0)["cash"], 1000 + c.change) << c.outcome;
        if (c.outcome == 3) EXPECT_EQ(player(0)["inventory"][0]["type"], "rent_waiver");
        if (c.outcome >= 4) EXPECT_EQ(last_event("chance_fee")->at("targetSeat"), -1);
        EXPECT_EQ(match.phase(), "end");
    }
}

TEST_F(IslandLanding, AShortFeeOpensADebt) {
    // A fee of 120 against 100 coins takes nothing at first: the cash stays, no chance_fee event
    // appears, and the full 120 is recorded as a debt. Creditor -1 means that no seat receives it,
    // and resumePhase keeps where the turn goes on afterwards.
    player(0)["cash"] = 100;
    seed_where([](jz::GameRandom& r) { return r.range(0, 5) == 5; });
    arrive(4);
    EXPECT_EQ(match.phase(), "debt");
    EXPECT_EQ(st().pending_debt, (json{{"id", std::string(ID) + "-debt-1"}, {"debtor", 0}, {"creditor", -1},
                                       {"amount", 120}, {"routeIndex", 4}, {"cause", "chance_fee"},
                                       {"resumePhase", "end"}}));
    EXPECT_EQ(last_event("debt")->at("owed"), 120);
    EXPECT_EQ(last_event("debt")->at("targetSeat"), -1);
    EXPECT_EQ(last_event("chance_fee"), nullptr);
    EXPECT_EQ(player(0)["cash"], 100);
    EXPECT_EQ(line(), "玩家0 需要筹措 120 金币，可抵押或出售地产偿付。");
    EXPECT_EQ(st().deadline_ms, now + 30000);
}

TEST_F(IslandLanding, MalformedArgumentsAreRefusedAndChangeNothing) {
    own(2, 1);
    const json before = snapshot();
    // The shape of an argument is judged before the rules, so these values give invalid_choice
    // even though no bank is open. The 1e300 case needs its range checked while it is still a
    // real, since converting it to an integer is undefined in C++.
    for (const json& index : {json(40), json(-1), json(3.5), json("3"), json(true), json(1e300), json()}) {
        EXPECT_EQ(economy("ISLAND_MORTGAGE", index), error("invalid_choice")) << index.dump();
        EXPECT_EQ(send("ISLAND_BANK_REDEEM", {{"propertyIndex", index}}), error("invalid_choice")) << index.dump();
    }
    EXPECT_EQ(buy_item("gold", "delivery"), error("invalid_choice"));
    EXPECT_EQ(send("ISLAND_PURCHASE_ITEM", {{"itemType", 7}, {"source", "shop"}}), error("invalid_choice"));
    EXPECT_EQ(buy_item("shield", "mail"), error("invalid_choice"));
    EXPECT_EQ(buy_item("shield", "shop"), error("action_not_available"));
    EXPECT_EQ(economy("ISLAND_MORTGAGE", 2), error("action_not_available")) << "another seat's plot";
    EXPECT_EQ(economy("ISLAND_SELL", 4), error("action_not_available")) << "not a property";
    EXPECT_EQ(send("ISLAND_LEAVE_SERVICE"), error("action_not_available"));
    EXPECT_EQ(send("ISLAND_FERRY"), error("action_not_available"));
    EXPECT_EQ(send("ISLAND_SKIP"), error("action_not_available"));
    // 2.0 counts as the whole number 2. It passes the shape check and fails only because plot 2
    // belongs to seat 1.
    EXPECT_EQ(economy("ISLAND_MORTGAGE", 2.0), error("action_not_available"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
