/*
 * Checks the items from both sides: what IslandItemTargets offers and says, and what happens when
 * the item is then used or discarded. Targets, inventory reasons and landing guidance are worked
 * out from the state without changing it; use() and send() go through the match, which spends the
 * item and marks the turn's single use. Tests put items in with hold(), and reset item_used by
 * hand when they need a second one in the same turn. Expected texts are compared word for word.
 */
#include "IslandMatchFixture.h"
#include "CommandResult.h"
#include "IslandItemTargets.h"

namespace {

using island_test::IslandMatchTest;
using jz::IslandItemTargets;
using jz::json;

using island_test::OK;
using island_test::error;

class IslandItemUse : public IslandMatchTest {
protected:
    void SetUp() override { start(3, 0, true); }
    // Puts one item of `kind` in the current seat's backpack and returns its id.
    std::string hold(const char* kind) {
        // Works for the current seat and reads the last entry. The backpack must have room: it
        // holds four, and in a full one the last entry would be an older item.
        match.give_item(st().current_seat, kind, false, {}, now);
        return player(int(st().current_seat))["inventory"].back()["id"];
    }
    json use(const std::string& id, const char* type, json target) {
        return send("ISLAND_USE_ITEM", {{"itemInstanceId", id}, {"targetType", type}, {"target", std::move(target)}});
    }
    json targets(const char* kind, int seat = 0) { return IslandItemTargets::targets(st(), seat, kind); }
    std::string summary(int seat, int steps) {
        // The preview works out path and landing without moving anyone, so many distances can be
        // asked from the same position.
        const json preview = st().preview_move(seat, steps);
        return IslandItemTargets::guidance(st(), seat, preview, steps)["landingSummary"];
    }
    std::vector<int64_t> ids(const json& list) {
        std::vector<int64_t> out;
        for (const json& t : list) out.push_back(t["id"]);
        return out;
    }
};

TEST_F(IslandItemUse, RemoteDiceTargetsCoverEveryDistanceWithGuidance) {
    // Holding plot 3 makes plot 2 the second of three in its group, hence the 2/3 and the 10
    // percent in the text.
    own(3, 0);
    st().roadblocks.push_back({{"index", 5}, {"owner", 1}, {"expiresTurn", 9}});
    const json list = targets("remote_dice");
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(ids(list), (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const json& two = list[0];
    EXPECT_EQ(two["landingSummary"], "可购买 · 地价 160 · 买入后 2/3，租金 +10%");
    EXPECT_EQ(two["purchaseGroup"], (json{{"owned", 2}, {"total", 3}, {"bonus", 10}}));
    EXPECT_EQ(two["landingSummary"], jz::I18n::render(two["landingMessage"], 0, false));
    // The target must repeat the preview's own values, so that what the player is shown matches
    // what the move will do.
    for (const char* key : {"path", "obstacles", "shieldConsumed", "landing", "name", "rent"})
        EXPECT_EQ(two[key], st().preview_move(0, 2)[key]) << key;
    EXPECT_FALSE(list[1].contains("purchaseGroup")) << "its own plot";
    // Entry i stands for distance i + 2, so from index 4 on the moves would pass the roadblock at
    // 5, and they all stop there with the prefix. Index 3 is distance 5, which ends there by
    // itself and has no prefix.
    for (size_t i = 4; i < 11; ++i) {
        EXPECT_EQ(list[i]["landing"], 5);
        EXPECT_EQ(list[i]["landingSummary"].get<std::string>().rfind("路障截停 · ", 0), 0u) << i;
    }
    EXPECT_EQ(list[3]["landingSummary"], "可购买 · 地价 160 · 买入后 2/3，租金 +10%") << "five steps reach the roadblock";
    player(0)["cash"] = 100;
    EXPECT_EQ(summary(0, 2), "金币不足 · 地价 160 · 买入后 2/3，租金 +10%");
    // Going from 38 by 4 passes the start and lands on 2. The 200 collected on the way turns 100
    // into 300, enough for the price of 160.
    player(0)["position"] = 38;
    EXPECT_EQ(summary(0, 4), "可购买 · 地价 160 · 买入后 2/3，租金 +10%") << "the start's 200 counts";
}

TEST_F(IslandItemUse, GuidanceOnOwnedAndSpecialCells) {
    player(0)["position"] = 0;
    const struct {
        const char* what;
        int owner, level, mortgage, waiver, cash, steps;
        const char* text;
    } cases[] = {
        {"own", 0, 1, 0, 0, 1500, 2, "自有地产 · 1 级 · 可升级 104"},
        {"own, short", 0, 1, 0, 0, 100, 2, "自有地产 · 1 级 · 升级金币不足 104"},
        {"own top", 0, 3, 0, 0, 1500, 2, "自有地产 · 3 级"},
        {"opponent", 1, 1, 0, 0, 1500, 2, "付租 30 · P2 的地产"},
        {"opponent, waiver", 1, 1, 0, 3, 1500, 2, "免租生效 · 本次租金 0"},
        {"own mortgaged", 0, 1, 80, 0, 1500, 2, "已抵押 · 无需付租 · 须先赎回才能升级"},
        {"opponent mortgaged", 1, 1, 80, 0, 1500, 2, "已抵押 · 无需付租"},
    };
    for (const auto& c : cases) {
        // Each case restages plot 2 completely, so no case depends on the one before it.
        own(2, c.owner, c.level, c.mortgage);
        player(0)["rentWaiver"] = c.waiver;
        player(0)["cash"] = c.cash;
        EXPECT_EQ(summary(0, c.steps), c.text) << c.what;
    }
    own(2, 0, 1);
    // Once the turn's upgrade is spent the text drops the upgrade offer, as it does for a plot at
    // level 3.
    st().upgrade_used = true;
    EXPECT_EQ(summary(0, 2), "自有地产 · 1 级");
    st().upgrade_used = false;
    own(2, 1, 1);
    EXPECT_EQ(summary(1, 2), "自有地产 · 1 级") << "not the current seat";
    EXPECT_EQ(summary(0, 6), "潮汐金币 +60");
    EXPECT_EQ(summary(0, 4), "漂流瓶 · 随机奖励或费用");
    EXPECT_EQ(summary(0, 9), "两件随机道具，满包转40金币");
    EXPECT_EQ(summary(0, 12), "到访银行 · 可按本金赎回一块已抵押地产");
    // Cells 14 and 16 are more than 12 from the start, so the traveller is moved closer first.
    player(0)["position"] = 4;
    EXPECT_EQ(summary(0, 10), "码头 · 60金币渡船至26号格");
    EXPECT_EQ(summary(0, 12), "幸运浪花 · 随机金币奖励");
    player(0)["position"] = 20;
    EXPECT_EQ(summary(0, 10), "海风步道");
    player(0)["position"] = 35;
    // Cell numbers wrap at 40: 35 + 5 is the start itself and 35 + 6 is the shop on cell 1.
    EXPECT_EQ(summary(0, 5), "经过起点领取金币与道具");
    EXPECT_EQ(summary(0, 6), "可到店选购一件道具");
    st().purchased_this_turn = true;
    EXPECT_EQ(summary(0, 6), "本回合已采购 · 到店只能离开");
}

TEST_F(IslandItemUse, RemoteDiceMovesTheChosenDistance) {
    const std::string dice = player(0)["inventory"][0]["id"];
    ASSERT_EQ(use(dice, "steps", 7), OK);
    EXPECT_EQ(match.phase(), "moving");
    EXPECT_EQ(player(0)["position"], 7);
    EXPECT_EQ(st().move["remote"], true);
    EXPECT_EQ(st().dice[0] + st().dice[1], 7);
    // The chosen 7 is split into two dice, and the split is not fixed. Each die must look like a
    // real one, and the expected line is built from the values actually drawn.
    EXPECT_GE(st().dice[0], 1);
    EXPECT_LE(st().dice[0], 6);
    const json used = match.feed().events().back();
    EXPECT_EQ(used["type"], "item_used");
    EXPECT_EQ(used["itemType"], "remote_dice");
    EXPECT_EQ(used["target"], 7);
    EXPECT_EQ(line(1), "玩家0 使用了遥控骰子。");
    EXPECT_EQ(message(1)["args"][1]["source"], "遥控骰子");
    EXPECT_EQ(line(0), "玩家0 遥控骰子 " + std::to_string(st().dice[0]) + " + " + std::to_string(st().dice[1]) +
                           "，前往假日海岸 1。");
    // One of the two starting items is spent.
    EXPECT_EQ(player(0)["inventory"].size(), 1u);
    finish_move();
    // The end phase allows a shield, so the refusal can come only from the dice already used in
    // this turn.
    st().phase = "end";
    const std::string shield = hold("shield");
    EXPECT_EQ(use(shield, "self", 0), error("action_not_available")) << "one item per personal turn";
}

TEST_F(IslandItemUse, DemolitionMeetsTheOwnersShield) {
    own(38, 1, 3);
    own(36, 2, 2);
    own(31, 2, 1);
    // Demolition offers neither this mortgaged plot nor the level 1 plot on 31.
    own(34, 2, 2, 300);
    player(1)["shield"] = 3;
    const json list = targets("demolition");
    EXPECT_EQ(ids(list), (std::vector<int64_t>{36, 38}));
    EXPECT_EQ(list[1]["shielded"], true);
    EXPECT_EQ(list[0]["shielded"], false);
    EXPECT_EQ(list[1]["level"], 3);
    const std::string card = hold("demolition");
    ASSERT_EQ(use(card, "property", 38), OK);
    // The shield takes the blow in place of the building. It is spent by that, and so is the card.
    EXPECT_EQ(cell(38)["level"], 3);
    EXPECT_EQ(player(1)["shield"], 0);
    EXPECT_EQ(match.feed().events().back()["blocked"], true);
    EXPECT_EQ(match.feed().events().back()["routeIndex"], 38);
    EXPECT_EQ(line(), "玩家1 的酷噜护盾抵消了拆迁。");
    // Lifts the limit of one item a turn, so the second card meets the same plot without a shield
    // and takes it from level 3 to 2.
    st().item_used = false;
    const std::string second = hold("demolition");
    ASSERT_EQ(use(second, "property", 38), OK);
    EXPECT_EQ(cell(38)["level"], 2);
    EXPECT_EQ(match.feed().events().back()["blocked"], false);
    // Plot 36 still stands at level 2 but is no longer offered, since its owner is out.
    player(2)["bankrupt"] = true;
    EXPECT_EQ(ids(targets("demolition")), (std::vector<int64_t>{38}));
}

TEST_F(IslandItemUse, BuildCouponSharesTheTurnsUpgrade) {
    own(2, 0, 2);
    own(3, 0, 3);
    own(5, 0, 1, 80);
    own(7, 0, 1);
    // Plot 3 is at the top level and plot 5 is mortgaged, so neither can be built on. The
    // traveller need not stand on the plot.
    EXPECT_EQ(ids(targets("build_coupon")), (std::vector<int64_t>{2, 7}));
    const std::string coupon = hold("build_coupon");
    ASSERT_EQ(use(coupon, "property", 2), OK);
    EXPECT_EQ(cell(2)["level"], 3);
    EXPECT_TRUE(st().upgrade_used);
    EXPECT_EQ(match.feed().events().back()["level"], 3);
    EXPECT_EQ(st().next_auto_ms, now + 900);
    hold("build_coupon");
    // Without this reset the reason would be the item already used, which is reported before the
    // spent upgrade.
    st().item_used = false;
    const json inventory = IslandItemTargets::inventory(st(), 0);
    EXPECT_EQ(inventory.back()["reason"], "本回合已升级");
    st().phase = "end";
    // Plot 7 is the seat's own and could be upgraded, so the refusal shows that the coupon used up
    // the turn's one upgrade.
    player(0)["position"] = 7;
    EXPECT_EQ(send("ISLAND_UPGRADE"), error("action_not_available"));
}

TEST_F(IslandItemUse, RoadblockShieldAndWaiverTargets) {
    player(0)["position"] = 0;
    const json list = targets("roadblock");
    // Plot 7, seven cells ahead, is already out of reach.
    EXPECT_EQ(ids(list), (std::vector<int64_t>{2, 3, 5}));
    EXPECT_EQ(list[2], (json{{"id", 5}, {"name", "珊瑚湾 3"}, {"distance", 5}, {"rent", 0}}));
    st().roadblocks.push_back({{"index", 3}, {"owner", 2}, {"expiresTurn", 4}});
    // From 38 the reach runs over the start. Plot 2 is 4 away, plot 3 already has a roadblock, and
    // plot 5 is 7 away and too far.
    player(0)["position"] = 38;
    EXPECT_EQ(ids(targets("roadblock")), (std::vector<int64_t>{2}));
    player(0)["personalTurn"] = 5;
    const std::string block = hold("roadblock");
    ASSERT_EQ(use(block, "property", 2), OK);
    // expiresTurn is the owner's personal turn plus 2, here 5 + 2 = 7. The shield and the waiver
    // below follow the same sum.
    EXPECT_EQ(st().roadblocks.back(), (json{{"index", 2}, {"owner", 0}, {"expiresTurn", 7}}));
    // A seat's own standing roadblock rules out a second one, whatever plots are in reach.
    EXPECT_TRUE(targets("roadblock").empty());
    hold("roadblock");
    st().item_used = false;
    EXPECT_EQ(IslandItemTargets::inventory(st(), 0).back()["reason"], "已有自有路障，或前方没有可放置地产");

    EXPECT_EQ(targets("shield"), (json{{{"id", 0}, {"name", "自己"}}}));
    const std::string shield = hold("shield");
    ASSERT_EQ(use(shield, "self", 0), OK);
    EXPECT_EQ(player(0)["shield"], 7);
    EXPECT_TRUE(targets("shield").empty());
    st().item_used = false;
    // Index 1 is still the waiver from the start, because new items are added behind it.
    const std::string waiver = player(0)["inventory"][1]["id"];
    ASSERT_EQ(use(waiver, "self", 0), OK);
    EXPECT_EQ(player(0)["rentWaiver"], 7);
    EXPECT_TRUE(targets("rent_waiver").empty());
}

TEST_F(IslandItemUse, InventoryReasonsFirstThatApplies) {
    own(38, 1, 3);
    // A case can match several reasons, and the order decides: whose turn, then phase or
    // bankruptcy, then an item already used, then what the item itself needs.
    const struct {
        const char* what;
        int seat;
        const char* phase;
        bool used, bankrupt;
        const char* kind;
        const char* reason;
    } cases[] = {
        {"another seat", 1, "roll", false, false, "shield", "等待自己的回合"},
        {"moving", 0, "moving", false, false, "shield", "仅掷骰前或结束前可操作"},
        {"bankrupt", 0, "roll", false, true, "shield", "仅掷骰前或结束前可操作"},
        {"used", 0, "end", true, false, "shield", "本回合已使用过一件道具"},
        {"dice in end", 0, "end", false, false, "remote_dice", "仅掷骰前可用"},
        {"no coupon target", 0, "roll", false, false, "build_coupon", "没有可升级的自有地产"},
        {"no demolition target", 0, "roll", false, false, "demolition", "没有可拆迁的对手地产"},
        {"dice in roll", 0, "roll", false, false, "remote_dice", ""},
        {"demolition", 0, "end", false, false, "demolition", ""},
    };
    for (const auto& c : cases) {
        st().phase = c.phase;
        st().item_used = c.used;
        player(0)["bankrupt"] = c.bankrupt;
        player(c.seat)["inventory"] = json::array({{{"id", "x"}, {"type", c.kind}}});
        // Demolition needs a built opponent plot when it should be available, and none when the
        // missing target is the expected reason.
        if (std::string(c.kind) == "demolition" && c.reason[0] == 0) own(38, 1, 3);
        else if (std::string(c.kind) == "demolition") own(38, -1, 0);
        const json record = IslandItemTargets::inventory(st(), c.seat)[0];
        EXPECT_EQ(record["reason"], c.reason) << c.what;
        EXPECT_EQ(record["available"], c.reason[0] == 0) << c.what;
        // Discarding has looser rules: an item already used this turn does not stop it.
        EXPECT_EQ(record["discardAvailable"], c.seat == 0 && !c.bankrupt && std::string(c.phase) != "moving") << c.what;
    }
    player(0)["bankrupt"] = false;
    st().phase = "roll";
    player(0)["shield"] = 2;
    player(0)["rentWaiver"] = 2;
    player(0)["inventory"] = json::array({{{"id", "a"}, {"type", "shield"}}, {{"id", "b"}, {"type", "rent_waiver"}}});
    const json both = IslandItemTargets::inventory(st(), 0);
    EXPECT_EQ(both[0]["reason"], "酷噜护盾已激活");
    EXPECT_EQ(both[1]["reason"], "免租已激活");
    EXPECT_EQ(IslandItemTargets::inventory(st(), 7), json::array());
}

TEST_F(IslandItemUse, DiscardIsFreeAndWorksAtTheShop) {
    const std::string first = player(0)["inventory"][0]["id"];
    ASSERT_EQ(send("ISLAND_DISCARD_ITEM", {{"itemInstanceId", first}, {"targetType", "self"}, {"target", 0}}), OK);
    EXPECT_EQ(player(0)["inventory"].size(), 1u);
    EXPECT_EQ(line(), "玩家0 丢弃了一件道具。");
    // Discarding does not spend the turn's item use, nor does it report an item as used.
    EXPECT_FALSE(st().item_used);
    EXPECT_NE(match.feed().events().back()["type"], "item_used");

    while (player(0)["inventory"].size() < 4) hold("shield");
    player(0)["position"] = 1;
    st().phase = "service";
    st().service = {{"id", "s"}, {"type", "item_shop"}, {"routeIndex", 1}, {"resumePhase", "end"}};
    // Four items fill the backpack, so the shop refuses until one is discarded. Discarding during
    // the visit is what makes the later purchase work.
    EXPECT_EQ(send("ISLAND_PURCHASE_ITEM", {{"itemType", "shield"}, {"source", "shop"}}), error("action_not_available"));
    const std::string last = player(0)["inventory"][3]["id"];
    EXPECT_EQ(send("ISLAND_DISCARD_ITEM", {{"itemInstanceId", last}, {"targetType", "self"}, {"target", 1}}),
              error("invalid_choice"));
    // The number 0.0 counts as 0, while the 1 above is refused.
    ASSERT_EQ(send("ISLAND_DISCARD_ITEM", {{"itemInstanceId", last}, {"targetType", "self"}, {"target", 0.0}}), OK);
    ASSERT_EQ(send("ISLAND_PURCHASE_ITEM", {{"itemType", "shield"}, {"source", "shop"}}), OK);
    EXPECT_EQ(player(0)["inventory"].size(), 4u);
}

TEST_F(IslandItemUse, RefusalsInOrderChangeNothing) {
    own(38, 1, 3);
    const std::string dice = player(0)["inventory"][0]["id"];
    const std::string card = hold("demolition");
    const json before = snapshot();
    auto item = [&](const char* type, json payload) { return send(type, std::move(payload)); };
    const json base{{"itemInstanceId", card}, {"targetType", "property"}, {"target", 38}};
    // Copies the valid command and changes one field, so each refusal has a single cause.
    auto with = [&](const char* key, json value) {
        json p = base;
        p[key] = std::move(value);
        return p;
    };
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("itemInstanceId", 7)), error("invalid_choice"));
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("itemInstanceId", std::string(65, 'a'))), error("invalid_choice"));
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("targetType", 1)), error("invalid_choice"));
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("itemInstanceId", "item-99")), error("invalid_choice"));
    // Calls the match directly to pass an action name other than using or discarding.
    EXPECT_EQ(match.item_command(member(0), "sell", card, "property", 38, ID, 1, "z", now), error("invalid_choice"));
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("targetType", "self")), error("action_not_available"));
    // A fraction, a text, a number far too large for an integer, cells off the board on both
    // sides, and a plot that is no demolition target.
    for (const json& target : {json(3.5), json("5"), json(1e300), json(41), json(-1), json(2)})
        EXPECT_EQ(item("ISLAND_USE_ITEM", with("target", target)), error("action_not_available")) << target.dump();
    EXPECT_EQ(item("ISLAND_USE_ITEM", {{"itemInstanceId", dice}, {"targetType", "steps"}, {"target", 13}}),
              error("action_not_available"));
    EXPECT_EQ(item("ISLAND_DISCARD_ITEM", with("targetType", "property")), error("invalid_choice"));
    EXPECT_EQ(send("ISLAND_USE_ITEM", base, 1), error("not_your_turn"));
    st().phase = "moving";
    EXPECT_EQ(item("ISLAND_USE_ITEM", base), error("action_not_available"));
    // The unknown item was an invalid choice during roll. Here the phase is the reason given, so
    // the phase is checked before the item is looked up.
    EXPECT_EQ(item("ISLAND_USE_ITEM", with("itemInstanceId", "item-99")), error("action_not_available"));
    st().phase = "finished";
    EXPECT_EQ(item("ISLAND_USE_ITEM", base), error("action_not_available")) << "no round_over here";
    // Phase and bankruptcy are put back before the comparison, so a difference from the snapshot
    // could come only from a refused command.
    st().phase = "roll";
    player(0)["bankrupt"] = true;
    EXPECT_EQ(item("ISLAND_DISCARD_ITEM", with("targetType", "self")), error("action_not_available"));
    player(0)["bankrupt"] = false;
    EXPECT_EQ(snapshot(), before);
    // The unchanged command goes through, which proves that the refusals came from the altered
    // fields and states.
    ASSERT_EQ(item("ISLAND_USE_ITEM", base), OK);
}

}  // namespace
