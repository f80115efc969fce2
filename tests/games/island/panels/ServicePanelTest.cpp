// The service panel: when it shows on site and in delivery mode, the shop's six offers, the bank
// and the pier, offline offers, and what each button emits.
#include <QSignalSpy>

#include "FakeItemPictures.h"
#include "IslandServicePanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Feeds match views to IslandServicePanel and checks when it shows, what it offers and which
// signals its buttons emit. A view in the service phase opens the shop, bank or pier for the
// player whose turn it is, while open_delivery opens the same panel away from a shop. Buttons send
// requests, and consume_view decides from the next view whether the panel stays. Prices and
// availability are read from the view, so these helpers build the complete offers. The fixture's
// fake picture source records what the panel asks for.
json supply(bool delivery) {
    json offers = json::array();
    for (const char* type : {"remote_dice", "roadblock", "rent_waiver", "shield", "build_coupon", "demolition"})
        offers.push_back({{"itemType", type}, {"price", 100}, {"available", std::string(type) != "shield"},
                          {"reason", std::string(type) == "shield" ? "金币不足" : ""}});
    return {{"deliveryAvailable", delivery}, {"nextDeliveryTurn", 4}, {"purchasedThisTurn", false}, {"offers", offers}};
}

// The seat in current decides whose visit it is, while the view is still seen from seat 0.
// selfService carries the details of the place; the shop's goods come from selfSupply, so a shop
// can be given an empty offer list and still show six items. Delivery is off here, which must not
// hide a shop on site. The inventory of one item gives the "1/4" in the shop's status line.
json at_service(const std::string& type, json self_service, int current = 0) {
    return island_view("service", 0,
                       {{"currentSeat", current},
                        {"service", {{"id", "s1"}, {"type", type}, {"routeIndex", 1}, {"resumePhase", "end"}}},
                        {"selfService", self_service}, {"selfSupply", supply(false)},
                        {"selfInventory", json::array({{{"id", "item-1"}, {"type", "shield"}}})}});
}

// pictures must stay declared before panel, because members are built in that order and the panel
// receives the pointer. The panel is destroyed before the base class's screen, so the screen does
// not try to delete it as its child.
class ServicePanelTest : public test::PanelScreen {
protected:
    ServicePanelTest() : pictures(std::make_shared<test::FakeItemPictures>()), panel(pictures, &screen) {
        panel.setGeometry(screen.rect());
    }
    // Hidden widgets are skipped, because findChildren returns them too. A null result means that
    // no such button is shown, and tests use it to check absence; text_of and press need a real
    // widget.
    Pressable* find(const QString& name) const {
        QCoreApplication::processEvents();  // new rows show on the next turn of the event loop
        for (Pressable* w : panel.findChildren<Pressable*>(name))
            if (!w->isHidden()) return w;
        return nullptr;
    }
    QStringList texts() const {
        QStringList out;
        for (Caption* c : panel.body()->findChildren<Caption*>()) out << c->text();
        return out;
    }
    std::shared_ptr<test::FakeItemPictures> pictures;
    IslandServicePanel panel;
};

TEST_F(ServicePanelTest, ShopShowsOnSiteWithSixOffers) {
    QSignalSpy purchase(&panel, &IslandServicePanel::purchase_requested);
    QSignalSpy leave(&panel, &IslandServicePanel::leave_requested);
    // The visit belongs to seat 1 here, so seat 0 sees no panel; the same view for seat 0 opens
    // it.
    panel.consume_view(at_service("item_shop", {{"type", "item_shop"}, {"cash", 800}, {"offers", json::array()}}, 1));
    EXPECT_TRUE(panel.isHidden());
    panel.consume_view(at_service("item_shop", {{"type", "item_shop"}, {"cash", 800}, {"offers", json::array()}}));
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title()->text(), "海风道具商店");
    EXPECT_EQ(panel.status_line()->text(), "背包 1/4 · 每回合限购一件，不占使用额度\n上下滑动可查看全部六件商品");
    EXPECT_EQ(panel.findChildren<Pressable*>(QRegularExpression("^Purchase_")).size(), 6);
    // One picture is asked for per offer, so building the list does not request any of them twice.
    EXPECT_EQ(pictures->asked.size(), 6u);
    EXPECT_EQ(text_of(find("Purchase_remote_dice")), "遥控骰子 · 100 金币");
    // The shield is the one offer marked unavailable, so it stays visible but dimmed and its
    // reason is shown.
    EXPECT_FALSE(find("Purchase_shield")->isEnabled());
    EXPECT_DOUBLE_EQ(find("Purchase_shield")->opacity(), 0.45);
    EXPECT_TRUE(texts().contains("金币不足"));
    EXPECT_TRUE(find("ServiceInventory"));
    EXPECT_EQ(text_of(panel.leave_button()), "离开商店");
    shot("service_shop");
    press(find("Purchase_roadblock"));
    ASSERT_EQ(purchase.count(), 1);
    // The second argument tells the receiver where the purchase was made: "shop" here, "delivery"
    // in the delivery test, with the same buttons.
    EXPECT_EQ(purchase[0], QVariantList({"roadblock", "shop"}));
    press(panel.leave_button());
    EXPECT_EQ(leave.count(), 1);
    panel.consume_view(island_view("end"));
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(ServicePanelTest, DeliveryStaysForItsTurnWhileItCanBeBought) {
    QSignalSpy purchase(&panel, &IslandServicePanel::purchase_requested);
    QSignalSpy leave(&panel, &IslandServicePanel::leave_requested);
    json roll = island_view("roll", 0, {{"selfSupply", supply(false)}});
    // A request to open is ignored while the supply says that delivery is not available.
    panel.open_delivery(roll);
    EXPECT_TRUE(panel.isHidden());
    roll["selfSupply"] = supply(true);
    panel.open_delivery(roll);
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title()->text(), "海风配送");
    EXPECT_EQ(text_of(panel.leave_button()), "关闭配送");
    press(find("Purchase_demolition"));
    EXPECT_EQ(purchase[0], QVariantList({"demolition", "delivery"}));
    // Neither the press nor an unchanged view closes the panel; it waits for a view that shows the
    // purchase or a new situation.
    panel.consume_view(roll);
    EXPECT_TRUE(panel.isVisible());
    // Leaving a delivery just closes the panel and emits nothing, as no visit has to be ended; in
    // the shop, bank and pier the same button emits leave_requested.
    press(panel.leave_button());
    EXPECT_TRUE(panel.isHidden());
    EXPECT_EQ(leave.count(), 0);

    json moved = roll;
    moved["phase"] = "moving";
    json other_turn = roll;
    other_turn["turnId"] = 2;
    json bought = roll;
    bought["selfSupply"]["deliveryAvailable"] = false;
    // Any one of three changes ends the delivery: another phase, another turn or a supply that is
    // no longer available. The panel is opened again in each round, so every change is tested from
    // a shown panel.
    for (const json& next : {moved, other_turn, bought}) {
        panel.open_delivery(roll);
        ASSERT_TRUE(panel.isVisible());
        panel.consume_view(next);
        EXPECT_TRUE(panel.isHidden()) << next.dump();
    }
}

TEST_F(ServicePanelTest, BankOffersRedemptionAtPrincipal) {
    QSignalSpy bank(&panel, &IslandServicePanel::bank_requested);
    // Regular redemption costs 110% of the principal, so 80 becomes 88 and 500 becomes 550. The
    // second plot costs more than the 300 in cash, and the view itself marks it unavailable.
    json offers = json::array({{{"propertyIndex", 6}, {"name", "珊瑚湾"}, {"price", 80}, {"regularPrice", 88},
                                {"available", true}, {"reason", ""}},
                               {{"propertyIndex", 9}, {"name", "椰林"}, {"price", 500}, {"regularPrice", 550},
                                {"available", false}, {"reason", "金币不足"}}});
    panel.consume_view(at_service("bank", {{"type", "bank"}, {"cash", 300}, {"offers", offers}}));
    EXPECT_EQ(panel.title()->text(), "海岛银行");
    EXPECT_EQ(panel.status_line()->text(),
              "余额 300 · 本次可按本金赎回一块地产\n只限到访时已抵押的地产；普通赎回为本金的 110%");
    EXPECT_EQ(text_of(find("BankRedeem_6")), "珊瑚湾 · 本金 80（普通 88）");
    EXPECT_FALSE(find("BankRedeem_9")->isEnabled());
    EXPECT_FALSE(find("ServiceInventory"));
    EXPECT_EQ(text_of(panel.leave_button()), "离开银行");
    shot("service_bank");
    press(find("BankRedeem_6"));
    ASSERT_EQ(bank.count(), 1);
    // The signal carries the property index 6, not the position of the row, which would be 0.
    EXPECT_EQ(bank[0][0].toInt(), 6);

    // With no offers, the body explains the empty list instead of staying blank.
    panel.consume_view(at_service("bank", {{"type", "bank"}, {"cash", 300}, {"offers", json::array()}}));
    EXPECT_TRUE(texts().contains("当前没有可按本金赎回的地产。"));
}

TEST_F(ServicePanelTest, PierOffersTheFerryOrStaying) {
    QSignalSpy ferry(&panel, &IslandServicePanel::ferry_requested);
    QSignalSpy leave(&panel, &IslandServicePanel::leave_requested);
    panel.consume_view(at_service("ferry", {{"type", "ferry"}, {"cash", 90}, {"destination", 26}, {"price", 60},
                                            {"available", true}, {"reason", ""}}));
    EXPECT_EQ(panel.title()->text(), "环岛码头");
    EXPECT_EQ(panel.status_line()->text(), "余额 90 · 支付 60 金币直达另一侧码头\n不领取起点奖励，不触发路障或抵达格服务");
    EXPECT_EQ(text_of(find("TakeFerry")), "乘船至 26 号码头 · 60 金币");
    EXPECT_EQ(text_of(panel.leave_button()), "留在原地");
    // Both buttons are pressed on one view: asking for the ferry does not lock or close the panel,
    // so the player can still choose to stay.
    press(find("TakeFerry"));
    press(panel.leave_button());
    EXPECT_EQ(ferry.count(), 1);
    EXPECT_EQ(leave.count(), 1);
}

TEST_F(ServicePanelTest, OfflineDisablesEveryOfferButNotLeaving) {
    QSignalSpy leave(&panel, &IslandServicePanel::leave_requested);
    // The second argument reports the connection as lost. Offers that the view marks as available
    // are then disabled and dimmed too, and the status line gives the reason instead of the shop
    // text. Leaving still emits its signal.
    panel.consume_view(at_service("item_shop", {{"type", "item_shop"}, {"cash", 800}}), false);
    EXPECT_EQ(panel.status_line()->text(), "连接已断开，重连后才能操作");
    for (Pressable* offer : panel.findChildren<Pressable*>(QRegularExpression("^Purchase_"))) {
        EXPECT_FALSE(offer->isEnabled());
        EXPECT_DOUBLE_EQ(offer->opacity(), 0.45);
    }
    EXPECT_TRUE(panel.leave_button()->isEnabled());
    press(panel.leave_button());
    EXPECT_EQ(leave.count(), 1);
    shot("service_offline");
}

TEST_F(ServicePanelTest, UnchangedViewsKeepTheBodyAndLanguageRebuildsIt) {
    json view = at_service("item_shop", {{"type", "item_shop"}, {"cash", 800}});
    panel.consume_view(view);
    const int built = panel.rebuild_count();
    // The remaining time changes constantly during play. If it caused a rebuild, the rows would be
    // replaced over and over, possibly under the pointer.
    view["remainingMs"] = 999;
    panel.consume_view(view);
    EXPECT_EQ(panel.rebuild_count(), built);
    // The language is not part of the view, so the panel has to rebuild on its own, and exactly
    // once, from the last view it was given.
    I18n::set_locale("en");
    EXPECT_EQ(panel.rebuild_count(), built + 1);
    EXPECT_EQ(text_of(find("Purchase_remote_dice")), "Remote Dice · 100 coins");
    shot("service_shop_en");
    resize(&panel, {844, 390});
    // The box is centred, (844 - 580) / 2 = 132, and on this low window its height is 390 - 2 × 14
    // = 362.
    EXPECT_EQ(panel.box_rect(), QRect(132, 14, 580, 362));
    shot("service_phone_en");
}

TEST_F(ServicePanelTest, DrawnThumbnailsShowEveryKind) {
    DrawnItemPictures drawn;
    for (const char* type : {"remote_dice", "roadblock", "rent_waiver", "shield", "build_coupon", "demolition"}) {
        const QImage picture = drawn.preview(type, 56).toImage();
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) opaque += qAlpha(picture.pixel(x, y)) > 200;
        EXPECT_GT(opaque, 200) << type;
        // Equal cache keys mean that both calls return the same pixmap data, so a thumbnail is
        // drawn once and then reused.
        EXPECT_EQ(drawn.preview(type, 56).cacheKey(), drawn.preview(type, 56).cacheKey()) << type;
    }
    // An empty picture source is allowed. The shop is a local child of the screen and is destroyed
    // at the end of the test, before the screen.
    IslandServicePanel shop({}, &screen);
    shop.setGeometry(screen.rect());
    shop.consume_view(at_service("item_shop", {{"type", "item_shop"}, {"cash", 800}}));
    panel.hide();
    shot("service_drawn");
}

}  // namespace
}  // namespace jz
