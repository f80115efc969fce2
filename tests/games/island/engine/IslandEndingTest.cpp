/*
 * Follows a match from a rent that cannot be paid to its final ranking. Arriving short of cash
 * opens the debt phase with a pending_debt; it is closed by raising money and paying, or by
 * conceding, which hands over what is left and makes the seat bankrupt. A sole survivor, the round
 * limit or an early finish then leads to the finished phase. IslandStanding supplies the net
 * assets and the leaderboard, which are also checked directly. Tests call start() again when they
 * need a new match.
 */
#include "IslandMatchFixture.h"
#include "CommandResult.h"
#include "IslandStanding.h"

namespace {

using island_test::IslandMatchTest;
using jz::IslandStanding;
using jz::json;

using island_test::OK;
using island_test::error;

class IslandEnding : public IslandMatchTest {
protected:
    // Three humans and no AI, with play already under way; FinishEarly passes false to stay in the
    // stages before it.
    void SetUp() override { start(3, 0, true); }
    // Seat 0 lands on seat 1's cell 17 staged to rent 300.
    void rent_of_300(int64_t cash) {
        // Level 3 charges five times the base rent, so 60 gives 300. Cash must be set before
        // arrive(), because it is on arrival that the rent is paid or turned into a debt.
        own(17, 1, 3);
        cell(17)["baseRent"] = 60;
        player(0)["cash"] = cash;
        arrive(17);
    }
    std::vector<std::string> sources(size_t count) const {
        std::vector<std::string> out;
        for (size_t i = 0; i < count; ++i) out.push_back(message(count - 1 - i)["source"]);
        return out;
    }
};

TEST_F(IslandEnding, ADebtIsPaidAfterRaisingTheMoney) {
    own(2, 0);
    rent_of_300(250);
    ASSERT_EQ(match.phase(), "debt");
    EXPECT_EQ(st().pending_debt["amount"], 300);
    EXPECT_EQ(st().pending_debt["creditor"], 1);
    EXPECT_EQ(st().pending_debt["cause"], "rent");
    // A refused payment must leave no entry in the memo. That is what lets the same request id
    // "pay" be sent again below and succeed once the money is there.
    const size_t memo = match.request_memo().size();
    EXPECT_EQ(send("ISLAND_PAY_DEBT", {}, 0, "pay"), error("action_not_available"));
    EXPECT_EQ(match.request_memo().size(), memo);
    EXPECT_EQ(send("ISLAND_REDEEM", {{"propertyIndex", 2}}), error("action_not_available"));
    // The mortgage brings 80, so 250 becomes 330, enough for the 300 with 30 left. Seat 1 rises
    // from 1500 to 1800.
    ASSERT_EQ(send("ISLAND_MORTGAGE", {{"propertyIndex", 2}}), OK);
    ASSERT_EQ(send("ISLAND_PAY_DEBT", {}, 0, "pay"), OK);
    const json rent = *last_event("rent");
    EXPECT_EQ(rent["amount"], 300);
    EXPECT_EQ(rent["owed"], 300);
    EXPECT_EQ(rent["before"], 330);
    EXPECT_EQ(rent["after"], 30);
    EXPECT_EQ(rent["targetSeat"], 1);
    EXPECT_EQ(rent["bankrupt"], false);
    EXPECT_EQ(rent["routeIndex"], 17);
    EXPECT_EQ(player(1)["cash"], 1800);
    EXPECT_TRUE(st().pending_debt.empty());
    EXPECT_EQ(match.phase(), "end");
}

TEST_F(IslandEnding, ConcedingPaysWhatIsLeftAndReturnsEverything) {
    own(2, 0, 2, 100);
    own(3, 0);
    player(0)["shield"] = 3;
    // No waiver may be running, or the arrival would charge nothing and no debt would open.
    player(0)["rentWaiver"] = 0;
    // Two roadblocks with different owners: conceding must remove seat 0's own and leave seat 2's
    // standing.
    st().roadblocks.push_back({{"index", 5}, {"owner", 0}, {"expiresTurn", 3}});
    st().roadblocks.push_back({{"index", 7}, {"owner", 2}, {"expiresTurn", 3}});
    rent_of_300(120);
    ASSERT_EQ(send("ISLAND_CONCEDE"), OK);
    const json rent = *last_event("rent");
    // The event keeps both figures: 120 really changed hands, 300 was due. The creditor gets just
    // the 120.
    EXPECT_EQ(rent["amount"], 120);
    EXPECT_EQ(rent["owed"], 300);
    EXPECT_EQ(rent["before"], 120);
    EXPECT_EQ(rent["after"], 0);
    EXPECT_EQ(rent["bankrupt"], true);
    EXPECT_EQ(player(1)["cash"], 1620);
    EXPECT_EQ(player(0)["bankrupt"], true);
    EXPECT_EQ(player(0)["cash"], 0);
    EXPECT_EQ(player(0)["inventory"], json::array());
    EXPECT_EQ(player(0)["shield"], 0);
    EXPECT_EQ(st().roadblocks.size(), 1u);
    for (int index : {2, 3}) {
        EXPECT_EQ(cell(index)["owner"], -1);
        EXPECT_EQ(cell(index)["level"], 0);
        EXPECT_EQ(cell(index)["mortgage"], 0);
    }
    EXPECT_EQ(line(), "玩家0 的海岛旅行结束，地产归还。");
    EXPECT_EQ(match.phase(), "end");
    // Going bankrupt does not pass the turn. Two travellers remain, so the match goes on, and seat
    // 0 stays current although its own commands are refused.
    EXPECT_EQ(st().current_seat, 0);
    // A bankrupt seat gets round_over for turn and property commands but action_not_available for
    // items.
    EXPECT_EQ(send("ISLAND_END_TURN"), error("round_over"));
    EXPECT_EQ(send("ISLAND_MORTGAGE", {{"propertyIndex", 3}}), error("round_over"));
    EXPECT_EQ(send("ISLAND_USE_ITEM", {{"itemInstanceId", "item-1"}, {"targetType", "steps"}, {"target", 2}}),
              error("action_not_available"));
}

TEST_F(IslandEnding, RaisingMortgagesOutsideCompleteGroupsFirstThenSellsInRouteOrder) {
    // Plots 7, 8 and 10 form a complete group, while plot 2 is a single plot of another one.
    for (int index : {7, 8, 10}) own(index, 0);
    own(2, 0);
    player(0)["cash"] = 0;
    // The debt is written straight into the state, without an arrival, so that its amount, cause
    // and creditor can be chosen freely. Creditor -1 stands for no seat.
    st().phase = "debt";
    st().pending_debt = {{"id", "d"}, {"debtor", 0}, {"creditor", -1}, {"amount", 150}, {"routeIndex", 4},
                         {"cause", "chance_fee"}, {"resumePhase", "end"}};
    match.raise_money(now);
    EXPECT_EQ(cell(2)["mortgage"], 80) << "outside the complete group";
    EXPECT_EQ(cell(7)["mortgage"], 97) << "equal rents: the lower route index";
    EXPECT_EQ(cell(8)["mortgage"], 0);
    // Raising stops as soon as it is enough: 80 + 97 = 177 covers 150, so plot 8 stays untouched.
    EXPECT_EQ(player(0)["cash"], 177 - 150);
    EXPECT_EQ(last_event("chance_fee")->at("bankrupt"), false);
    EXPECT_EQ(match.phase(), "end");

    start(3, 0, true);
    for (int index : {7, 8, 10}) own(index, 0);
    own(2, 0);
    cell(10)["level"] = 2;  // the dearest rent of the group goes last
    player(0)["cash"] = 0;
    st().phase = "debt";
    // An amount of 5000 cannot be reached, so everything is mortgaged, then everything is sold,
    // and the seat still ends bankrupt.
    st().pending_debt = {{"id", "d"}, {"debtor", 0}, {"creditor", 1}, {"amount", 5000}, {"routeIndex", 4},
                         {"cause", "rent"}, {"resumePhase", "end"}};
    match.raise_money(now);
    std::vector<int64_t> order;
    // Sales are stored as negative indexes, so one list shows both the order of the plots and that
    // no sale comes before the last mortgage.
    for (const json& e : match.feed().events())
        if (e["type"] == "mortgage" || e["type"] == "sell") order.push_back(e["routeIndex"].get<int64_t>() * (e["type"] == "sell" ? -1 : 1));
    EXPECT_EQ(order, (std::vector<int64_t>{2, 7, 8, 10, -2, -7, -8, -10}));
    EXPECT_EQ(player(0)["bankrupt"], true);
    EXPECT_EQ(last_event("rent")->at("bankrupt"), true);
}

TEST_F(IslandEnding, RankingComparesNetAssetsCashAndUnmortgagedPlots) {
    start(4, 0, true);
    player(0)["cash"] = 1000;
    player(1)["cash"] = 1000;
    player(2)["cash"] = 840;
    own(2, 2);  // 840 + 160: same net assets, less cash
    player(3)["cash"] = 5000;
    // The 5000 would top the table; being bankrupt puts the seat last all the same.
    player(3)["bankrupt"] = true;
    json board = IslandStanding::leaderboard(st());
    std::vector<std::array<int64_t, 2>> seats_and_ranks;
    for (const json& e : board) seats_and_ranks.push_back({e["seat"], e["rank"]});
    // Seats 0 and 1 are equal in all three measures and share rank 1. The next rank is 3, not 2,
    // because two seats stand before it.
    EXPECT_EQ(seats_and_ranks, (std::vector<std::array<int64_t, 2>>{{0, 1}, {1, 1}, {2, 3}, {3, 4}}));
    // The whole record is compared, so a field added to or dropped from the leaderboard fails
    // here.
    EXPECT_EQ(board[2], (json{{"seat", 2}, {"netAssets", 1000}, {"cash", 840}, {"propertyValue", 160},
                              {"debtPrincipal", 0}, {"propertyCount", 1}, {"unmortgagedCount", 1},
                              {"bankrupt", false}, {"rank", 3}}));
    own(3, 1, 1, 80);
    player(1)["cash"] = 920;  // 920 + 160 − 80 = 1000, no unmortgaged plot
    player(0)["cash"] = 920;
    own(5, 0, 1, 80);
    own(7, 0, 1, 0);
    player(0)["cash"] = 920 - 195;  // 725 + 160 − 80 + 195 = 1000 with one unmortgaged plot
    // Net assets are now 1000 for seats 0, 1 and 2, so cash decides: 920, then 840, then 725. Seat
    // 0 is last of them although it has an unmortgaged plot and seat 1 has none, because plots are
    // compared after cash.
    board = IslandStanding::leaderboard(st());
    EXPECT_EQ(board[0]["seat"], 1) << "more cash";
    EXPECT_EQ(board[1]["seat"], 2);
    EXPECT_EQ(board[2]["seat"], 0);
    EXPECT_EQ(board[2]["rank"], 3);
}

TEST_F(IslandEnding, TheLastTravellerWinsAtOnceInEitherMode) {
    st().options["mode"] = "rounds";
    // A limit of 50 rounds is far away, so the finish can come only from the lack of opponents.
    st().options["maxRounds"] = 50;
    player(1)["bankrupt"] = true;
    rent_of_300(10);
    ASSERT_EQ(send("ISLAND_CONCEDE"), OK);
    EXPECT_EQ(match.phase(), "finished");
    EXPECT_EQ(st().winner, 2);
    EXPECT_EQ(st().winners, (std::vector<int64_t>{2}));
    // Both times go to 0, so a finished match has no deadline or automatic step left.
    EXPECT_EQ(st().deadline_ms, 0);
    EXPECT_EQ(st().next_auto_ms, 0);
    EXPECT_EQ(line(), "玩家2 成为酷噜海岛首富！");
    const json finished = *last_event("finished");
    EXPECT_EQ(finished["seat"], 2);
    EXPECT_EQ(finished["reason"], "最后一位海岛旅人");
    EXPECT_EQ(finished["reasonMessage"], jz::I18n::message("最后一位海岛旅人"));
    EXPECT_EQ(send("ISLAND_END_TURN"), error("round_over"));

    start(3, 0, true);
    // With both others already out, conceding leaves no traveller at all. A winner is still named,
    // and it is seat 0.
    player(1)["bankrupt"] = player(2)["bankrupt"] = true;
    rent_of_300(10);
    ASSERT_EQ(send("ISLAND_CONCEDE"), OK);
    EXPECT_EQ(st().winner, 0) << "nobody left";
}

TEST_F(IslandEnding, TheRoundLimitRanksByNetAssets) {
    st().options["mode"] = "rounds";
    st().options["maxRounds"] = 10;
    st().round_number = 10;
    // Seat 2 is the last of three in round 10, so ending its turn would open round 11. The match
    // finishes instead, and turn_id stays as it was because no new turn begins.
    st().current_seat = 2;
    st().phase = "end";
    player(1)["cash"] = 2000;
    const int64_t turn = st().turn_id;
    ASSERT_EQ(send("ISLAND_END_TURN"), OK);
    EXPECT_EQ(match.phase(), "finished");
    EXPECT_EQ(st().turn_id, turn);
    EXPECT_EQ(st().winner, 1);
    EXPECT_EQ(line(), "10 轮结束！玩家1 以 2000 净资产获胜。");
    const json finished = *last_event("finished");
    // Braces make a JSON array, so this expects the list [1] and not the number 1.
    EXPECT_EQ(finished["winners"], json{1});
    EXPECT_EQ(finished["reasonMessage"]["source"], "%s · 净资产 %d%s");
    // The third argument is the suffix for a shared win, and it is empty with one winner. The tie
    // below fills it.
    EXPECT_EQ(finished["reasonMessage"]["args"][2], "");

    start(3, 0, true);
    st().options["mode"] = "rounds";
    st().options["maxRounds"] = 10;
    st().round_number = 10;
    st().current_seat = 2;
    st().phase = "end";
    // Puts seat 2 out of the running, so seats 0 and 1 tie at 1500. Both are in winners, while
    // winner holds the first of them.
    player(2)["cash"] = 100;
    ASSERT_EQ(send("ISLAND_END_TURN"), OK);
    EXPECT_EQ(st().winners, (std::vector<int64_t>{0, 1}));
    EXPECT_EQ(st().winner, 0);
    EXPECT_EQ(line(), "10 轮结束！玩家0、玩家1 以 1500 净资产并列获胜。");
    EXPECT_EQ(jz::I18n::render(last_event("finished")->at("reasonMessage"), 0, false), "10 轮结束 · 净资产 1500 · 并列获胜");
}

TEST_F(IslandEnding, FinishEarly) {
    // Covers two stages before play: straight after start(), and after begin_characters(). In both
    // the call must change nothing, not even the version.
    for (bool configure : {true, false}) {
        start(3, 0, false);
        if (!configure) ASSERT_EQ(match.begin_characters(ID, "b", now), OK);
        const int64_t version = match.version();
        match.finish_early(now);
        EXPECT_EQ(match.version(), version);
    }
    start(3, 0, true);
    player(0)["position"] = 20;
    st().dice[0] = st().dice[1] = 1;
    // Leaves the match in the middle of a move from 20 to 22. An offer and a bank visit are added
    // on top, to check that finishing clears the three together.
    match.move(now, 2, false);
    st().pending_property = 22;
    st().service = {{"type", "bank"}};
    player(1)["cash"] = 1600;
    int64_t version = match.version();
    match.finish_early(now);
    // However much is cleared, the finish counts as one change, and a second call further down
    // adds none.
    EXPECT_EQ(match.version(), version + 1);
    EXPECT_EQ(match.phase(), "finished");
    EXPECT_TRUE(st().move.empty());
    EXPECT_TRUE(st().service.empty());
    EXPECT_EQ(st().pending_property, -1);
    EXPECT_EQ(st().deadline_ms, 0);
    EXPECT_EQ(st().next_auto_ms, 0);
    EXPECT_EQ(line(), "提前结束！玩家1 以 1600 净资产获胜。");
    version = match.version();
    match.finish_early(now);
    EXPECT_EQ(match.version(), version);

    start(2, 0, true);
    own(2, 0);
    // The open debt is settled before the ranking: 250 + 80 covers the 300, so seat 1 reaches 1800
    // and wins.
    rent_of_300(250);
    match.finish_early(now);
    EXPECT_EQ(cell(2)["mortgage"], 80) << "money raised first";
    EXPECT_EQ(player(1)["cash"], 1800);
    EXPECT_EQ(match.phase(), "finished");
    EXPECT_EQ(st().winner, 1);

    start(2, 0, true);
    // With nothing to mortgage, settling the debt makes seat 0 bankrupt. Seat 1 is then the last
    // one left, and that reason replaces the early finish.
    rent_of_300(250);
    match.finish_early(now);
    EXPECT_EQ(player(0)["bankrupt"], true);
    EXPECT_EQ(last_event("finished")->at("reason"), "最后一位海岛旅人");
}

TEST_F(IslandEnding, AssetSummaryOfEachSeat) {
    own(2, 0, 1, 80);
    own(3, 0, 2);
    own(7, 1);
    json summary = IslandStanding::asset_summary(st(), 0);
    EXPECT_EQ(summary["cash"], 1500);
    // Plot 3 at level 2 is worth its price plus the upgrade, 160 + 104 = 264. The mortgage is
    // taken off only in the net figure: 1500 + 424 - 80 = 1844.
    EXPECT_EQ(summary["propertyValue"], 160 + 264);
    EXPECT_EQ(summary["debtPrincipal"], 80);
    EXPECT_EQ(summary["netAssets"], 1500 + 424 - 80);
    EXPECT_EQ(summary["total"], summary["netAssets"]);
    EXPECT_EQ(IslandStanding::assets(st(), 0), 1844);
    EXPECT_EQ(summary["propertyCount"], 2);
    ASSERT_EQ(summary["properties"].size(), 2u);
    const json& first = summary["properties"][0];
    // While mortgaged the plot earns no rent and does not count towards its group: groupOwned is 1
    // although the seat has plots 2 and 3. Redeeming costs the 80 plus 10 percent, 88.
    EXPECT_EQ(first, (json{{"index", 2}, {"name", "珊瑚湾 1"}, {"level", 1}, {"rent", 0}, {"value", 160},
                           {"mortgage", 80}, {"mortgageAmount", 80}, {"redeemCost", 88}, {"saleProceeds", 32},
                           {"groupOwned", 1}, {"groupTotal", 3}, {"groupBonus", 0}, {"canMortgage", false},
                           {"canRedeem", true}, {"canSell", true}}));
    EXPECT_EQ(summary["properties"][1]["canMortgage"], true);
    ASSERT_EQ(summary["groups"].size(), 1u);
    const json& group = summary["groups"][0];
    EXPECT_EQ(group["groupId"], "bay_house");
    EXPECT_EQ(group["name"], "珊瑚湾");
    EXPECT_EQ(group["nextOwned"], 2);
    EXPECT_EQ(group["members"].size(), 3u);
    EXPECT_EQ(group["members"][2], (json{{"index", 5}, {"name", "珊瑚湾 3"}, {"owner", -1}, {"level", 0},
                                         {"mortgage", 0}, {"price", 160}, {"rent", 0}}));
    EXPECT_EQ(IslandStanding::asset_summary(st(), 0, false)["groups"], json::array());

    const struct {
        const char* phase;
        int64_t cash;
        // In debt a seat may raise money but not spend it on redeeming, and during an offer none
        // of the three is open. The 87 is one short of the 88 needed.
        bool mortgage, redeem, sell;
    } flags[] = {{"roll", 1500, true, true, true}, {"end", 1500, true, true, true}, {"debt", 1500, true, false, true},
                 {"offer", 1500, false, false, false}, {"roll", 87, true, false, true}};
    for (const auto& f : flags) {
        st().phase = f.phase;
        player(0)["cash"] = f.cash;
        const json props = IslandStanding::asset_summary(st(), 0)["properties"];
        // Index 1 is the unmortgaged plot 3 and index 0 the mortgaged plot 2, so each flag is read
        // where the plot itself allows the action.
        EXPECT_EQ(props[1]["canMortgage"], f.mortgage) << f.phase;
        EXPECT_EQ(props[0]["canRedeem"], f.redeem) << f.phase << f.cash;
        EXPECT_EQ(props[0]["canSell"], f.sell) << f.phase;
    }
    st().phase = "roll";
    // Seat 1 is not the current seat, so its free plot 7 may be neither mortgaged nor sold.
    const json other = IslandStanding::asset_summary(st(), 1)["properties"][0];
    EXPECT_FALSE(other["canMortgage"].get<bool>() || other["canSell"].get<bool>());
    // Seats outside the match, above and below, give an empty object.
    EXPECT_EQ(IslandStanding::asset_summary(st(), 3), json::object());
    EXPECT_EQ(IslandStanding::asset_summary(st(), -1), json::object());
}

TEST_F(IslandEnding, DebtCommandsOutsideTheirPlace) {
    // No debt is open yet, so both commands are refused in the current player's own turn.
    for (const char* type : {"ISLAND_PAY_DEBT", "ISLAND_CONCEDE"}) EXPECT_EQ(send(type), error("action_not_available"));
    rent_of_300(100);
    // Taken after the debt opens, so the final comparison shows that the refusals left no trace.
    const json before = snapshot();
    for (const char* type : {"ISLAND_PAY_DEBT", "ISLAND_CONCEDE"}) {
        EXPECT_EQ(send(type, {}, 1), error("not_your_turn"));
        EXPECT_EQ(send(type, {{"turnId", 2}}), error("stale_action"));
    }
    // Ending the turn must not be a way around the debt.
    EXPECT_EQ(send("ISLAND_END_TURN"), error("action_not_available"));
    EXPECT_EQ(snapshot(), before);
}

}  // namespace
