// The market panel: when it opens and hides, the auction's texts, tags and bids, a trade seen by
// each seat, composing an offer, the busy state, deadlines on this device's clock, the gavel pulse
// and the compact layout.
#include <QComboBox>
#include <QSignalSpy>
#include <QSpinBox>

#include "FakeItemPictures.h"
#include "IslandMarketPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Feeds hand-made auction, trade and roll views into one market panel and checks its mode, visible
// texts, enabled buttons and outgoing requests. The builders nest: a board and a market block go
// into a view, which tests then adjust for the case at hand. Views enter through open_for or
// consume_view, and presses leave through the requested signal as an action name with a JSON
// payload. After a request the panel stays busy until another view arrives or release_wait is
// called, so tests that press twice on purpose must feed a view in between. Time passes only
// through frame, which keeps countdown results exact.
json board() {
    json cells = json::array();
    for (int i = 0; i < 12; ++i) cells.push_back({{"index", i}, {"kind", "walkway"}, {"name", "小路"}, {"owner", -1}});
    // Replaces the walkway cell at the same index, so index and array position stay equal. Price
    // and base rent are the same for each plot, which lets tests expect 160 and 30 throughout.
    auto plot = [&](int i, const std::string& name, int owner, int level, int mortgage = 0) {
        cells[i] = {{"index", i}, {"kind", "property"}, {"name", name}, {"owner", owner}, {"level", level},
                    {"price", 160}, {"baseRent", 30}, {"mortgage", mortgage}, {"group", "coral"}};
    };
    // Seat 0 owns plots 1, 3 and 8, but 3 is mortgaged and must not be offered for trade. Plot 5
    // belongs to seat 1, and plot 6 has no owner because it is the one put up for auction.
    plot(1, "珊瑚湾", 0, 1);
    plot(3, "珊瑚礁", 0, 2, 80);
    plot(5, "椰林", 1, 2);
    plot(6, "薄荷园", -1, 0);
    plot(8, "灯塔角", 0, 3);
    return cells;
}

// The market is enabled by default; a test that needs it off changes the finished view.
json market(json auction = json::object(), json trade = json::object(), bool can_offer = false) {
    return {{"enabled", true}, {"canOffer", can_offer}, {"auction", auction}, {"trade", trade}};
}

// A high seat of -1 means nobody has bid yet. The bidder's own time is separate from the 45
// seconds left for the whole auction, so the two countdowns can be checked apart.
json auction_view(int self, int amount, int high, int bidder, json passed = json::array(), int bidder_ms = 7000) {
    json auction = {{"id", "m1-market-1"}, {"propertyIndex", 6}, {"amount", amount}, {"highSeat", high},
                    {"bidderSeat", bidder}, {"passed", passed}, {"bidderRemainingMs", bidder_ms}};
    return island_view("auction", self, {{"board", board()}, {"market", market(auction)}, {"remainingMs", 45000}});
}

json trade_view(int self, json trade) {
    // Empty braces build a JSON null here, not an empty object, so the panel must also cope with a
    // null auction.
    return island_view("trade", self, {{"board", board()}, {"market", market({}, trade)}, {"remainingMs", 20000}});
}

// Seat 0 gives plot 1 and asks seat 1 for 200 coins; -1 stands for no property on that side.
json trade_record() {
    return {{"id", "m1-market-2"}, {"fromSeat", 0}, {"toSeat", 1}, {"giveProperty", 1}, {"takeProperty", -1},
            {"giveCash", 0}, {"takeCash", 200}, {"targetHuman", true}};
}

json compose_view(json extra = json::object()) {
    json view = island_view("roll", 0, {{"board", board()}, {"market", market({}, {}, true)}, {"remainingMs", 30000}});
    // Each extra key replaces the whole top-level value without merging, so passing a market here
    // would also drop the permission to offer.
    for (auto& [key, value] : extra.items()) view[key] = value;
    return view;
}

class MarketPanelTest : public test::PanelScreen {
protected:
    // The pictures are declared before the panel and so exist when its constructor receives them.
    MarketPanelTest() : pictures(std::make_shared<test::FakeItemPictures>()), panel(frames, pictures, &screen) {
        panel.setGeometry(screen.rect());
    }
    // Skips widgets that are themselves hidden, so a null result can mean either missing or
    // hidden. A widget inside a hidden parent still counts as found, because isHidden looks at its
    // own flag.
    template <typename W = Pressable>
    W* find(const QString& name) const {
        QCoreApplication::processEvents();
        for (W* w : panel.findChildren<W*>(name))
            if (!w->isHidden()) return w;
        return nullptr;
    }
    QStringList texts() const {
        QCoreApplication::processEvents();
        QStringList out;
        for (Caption* c : panel.findChildren<Caption*>())
            if (!c->isHidden()) out << c->text();
        return out;
    }
    std::shared_ptr<test::FakeItemPictures> pictures;
    IslandMarketPanel panel;
};

TEST_F(MarketPanelTest, OpensOnAuctionsAndTradesAndHidesAfter) {
    panel.consume_view(island_view("roll", 0, {{"market", market()}}));
    EXPECT_TRUE(panel.isHidden());
    panel.consume_view(auction_view(2, 0, -1, 0));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.mode(), "auction");
    // Closing is remembered for this auction: a higher bid with the same id must not bring the
    // panel back, but an explicit open_for does.
    press(find("CloseMarket"));
    EXPECT_TRUE(panel.isHidden());
    panel.consume_view(auction_view(2, 10, 0, 1));
    EXPECT_TRUE(panel.isHidden());
    panel.open_for(auction_view(2, 10, 0, 1), true);
    EXPECT_TRUE(panel.isVisible());
    panel.consume_view(island_view("end", 2, {{"market", market()}}));
    EXPECT_TRUE(panel.isHidden());

    // The earlier close applied to the auction, so a trade opens the panel by itself, even with an
    // empty trade record.
    panel.consume_view(island_view("trade", 2, {{"market", market()}}));
    EXPECT_TRUE(panel.isVisible());
    json off = auction_view(2, 0, -1, 0);
    // The enabled flag outranks the phase: an auction view with the market off hides the panel.
    off["market"]["enabled"] = false;
    panel.consume_view(off);
    EXPECT_TRUE(panel.isHidden());
    // The panel was hidden by the flag and not closed by the player, so the next auction view
    // shows it again without open_for.
    panel.consume_view(auction_view(2, 0, -1, 0));
    panel.consume_view(island_view("finished", 2, {{"market", market()}}));
    EXPECT_TRUE(panel.isHidden());

    panel.open_for(compose_view(), true);
    EXPECT_EQ(panel.mode(), "compose");
    json spent = compose_view();
    // Losing the permission to offer closes the compose page, although the phase is still roll.
    spent["market"]["canOffer"] = false;
    panel.consume_view(spent);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(MarketPanelTest, AuctionShowsTheBidTheSeatsAndOnlyTheBiddersButtons) {
    QSignalSpy requested(&panel, &IslandMarketPanel::requested);
    panel.consume_view(auction_view(1, 0, -1, 1));
    EXPECT_EQ(panel.title()->text(), "海岛拍卖");
    EXPECT_TRUE(texts().contains("当前报价 0 金币"));
    // With no high seat the line says nobody has bid; 7000 and 45000 ms read as 7 and 45 seconds.
    EXPECT_TRUE(texts().contains("最高出价：尚无人出价\n轮到 P2 · Bo\n每位 7 秒 · 全场最多 45 秒"));
    EXPECT_TRUE(texts().contains("参考地价 160 · 初始租金 30"));

    json view = auction_view(1, 120, 2, 1, {0});
    // With 150 coins the bidder can afford 120 + 10 = 130 but not 120 + 50 = 170, so exactly one
    // of the two bid buttons is enabled.
    view["players"][1]["cash"] = 150;
    panel.consume_view(view);
    EXPECT_TRUE(texts().contains("最高出价：P3 · Cy\n轮到 P2 · Bo\n每位 7 秒 · 全场最多 45 秒"));
    EXPECT_EQ(text_of(find<QWidget>("AuctionSeat_0")), "P1 · 已弃拍");
    EXPECT_EQ(text_of(find<QWidget>("AuctionSeat_1")), "P2 · 竞价中");
    EXPECT_EQ(text_of(find<QWidget>("AuctionSeat_2")), "P3 · 领先");
    EXPECT_EQ(text_of(find("AuctionBid10")), "出价 130");
    EXPECT_EQ(text_of(find("AuctionBid50")), "出价 170");
    EXPECT_TRUE(find("AuctionBid10")->isEnabled());
    EXPECT_FALSE(find("AuctionBid50")->isEnabled());
    shot("market_auction");
    press(find("AuctionBid10"));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toString(), "auction_bid");
    // The payload carries the full new price, 130, and not the step of 10.
    EXPECT_EQ(requested[0][1].value<json>(), json({{"marketId", "m1-market-1"}, {"amount", 130}}));
    // Feeding the same view again ends the wait started by the bid; without it the pass would send
    // nothing.
    panel.consume_view(view);
    press(find("AuctionPass"));
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested[1][1].value<json>(), json({{"marketId", "m1-market-1"}}));

    // Seat 0 is watching while seat 1 bids, so the buttons are still there but disabled.
    panel.consume_view(auction_view(0, 120, 2, 1));
    for (const char* name : {"AuctionPass", "AuctionBid10", "AuctionBid50"}) EXPECT_FALSE(find(name)->isEnabled()) << name;
    // The bidder time of 6900 makes the market record differ from the view before, so the seats
    // are built anew and the bankrupt one drops out.
    json bankrupt = auction_view(0, 120, 2, 1, json::array(), 6900);
    bankrupt["players"][0]["bankrupt"] = true;
    panel.consume_view(bankrupt);
    EXPECT_FALSE(find<QWidget>("AuctionSeat_0"));
}

TEST_F(MarketPanelTest, TradeIsSeenByEachSeatAsItsRoleAllows) {
    QSignalSpy requested(&panel, &IslandMarketPanel::requested);
    // Seat 2 takes no part and the trade record is empty, so the panel shows a waiting text and no
    // buttons.
    panel.consume_view(trade_view(2, json::object()));
    EXPECT_TRUE(texts().contains("伙伴正在协商"));
    EXPECT_TRUE(panel.footer()->findChildren<Pressable*>().isEmpty());

    // Leaving the trade phase hides the panel, so the next view opens it afresh for the seat that
    // must answer.
    panel.consume_view(island_view("end", 1, {{"market", market()}}));
    panel.consume_view(trade_view(1, trade_record()));
    EXPECT_TRUE(find("RejectTrade"));
    EXPECT_TRUE(find("AcceptTrade"));
    EXPECT_FALSE(find("CancelTrade"));
    EXPECT_TRUE(texts().contains("交付：珊瑚湾 · 1 级"));
    EXPECT_TRUE(texts().contains("地产估值 160"));
    EXPECT_TRUE(texts().contains("不含地产"));
    // Both sides show the same 200 coins, once as received by seat 0 and once as paid by seat 1.
    EXPECT_TRUE(texts().contains("支付 0 金币 · 收到 200 金币"));
    EXPECT_TRUE(texts().contains("支付 200 金币 · 收到 0 金币"));
    // Both start with 1500, so seat 0 ends at 1500 + 200 = 1700 and seat 1 at 1500 − 200 = 1300.
    EXPECT_EQ(find<Caption>("TradeBalance_0")->text(), "交易后余额 1700");
    EXPECT_EQ(find<Caption>("TradeBalance_1")->text(), "交易后余额 1300");
    shot("market_trade");
    press(find("AcceptTrade"));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toString(), "trade_accept");
    EXPECT_EQ(requested[0][1].value<json>(), json({{"marketId", "m1-market-2"}}));

    // The seat that made the offer may withdraw it but not accept it.
    panel.consume_view(trade_view(0, trade_record()));
    EXPECT_FALSE(find("AcceptTrade"));
    press(find("CancelTrade"));
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested.last()[0].toString(), "trade_cancel");
}

TEST_F(MarketPanelTest, ComposeChoosesPartnersAndSendsTheOfferAsComposed) {
    QSignalSpy requested(&panel, &IslandMarketPanel::requested);
    json view = compose_view();
    view["players"][1]["kind"] = "ai";
    view["players"][1]["name"] = "深蓝潜航员";
    // A player without the online key still counts as a partner; only an explicit false, as in the
    // test below, rules one out.
    view["players"][2].erase("online");
    panel.open_for(view, true);
    EXPECT_EQ(panel.title()->text(), "发起交易");
    auto* partner = find<QComboBox>("TradePartner");
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->count(), 2);
    EXPECT_EQ(partner->currentText(), "P2 · 深蓝潜航员");
    auto* give = find<QComboBox>("GiveProperty");
    QStringList items;
    for (int i = 0; i < give->count(); ++i) items << give->itemText(i);
    // Plot 3 is missing because it is mortgaged, and plots 5 and 6 because seat 0 does not own
    // them.
    EXPECT_EQ(items, QStringList({"不含地产", "珊瑚湾 · 1 级", "灯塔角 · 3 级"}));
    EXPECT_EQ(find<QSpinBox>("TakeCash")->maximum(), 1500);
    EXPECT_EQ(find<QSpinBox>("GiveCash")->singleStep(), 10);
    // An empty offer cannot be sent, and neither can one that gives a plot and asks for nothing;
    // the 120 coins set below complete it.
    EXPECT_FALSE(find("SendTrade")->isEnabled());

    give->setCurrentIndex(2);
    EXPECT_FALSE(find("SendTrade")->isEnabled());
    find<QSpinBox>("TakeCash")->setValue(120);
    ASSERT_TRUE(find("SendTrade")->isEnabled());
    shot("market_compose");

    // A view that changes nothing of what the panel shows keeps the composition.
    json same = view;
    // Version and logs are not shown on the page. If they caused a rebuild, the player's half-made
    // offer would be lost with each view.
    same["version"] = 7;
    same["logs"] = {"x"};
    panel.consume_view(same);
    EXPECT_EQ(find<QComboBox>("GiveProperty")->currentIndex(), 2);

    press(find("SendTrade"));
    // The second press comes while the panel is waiting and must not send the offer twice.
    press(find("SendTrade"));
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested[0][0].toString(), "trade_offer");
    // The payload names cell 8, not list position 2, and -1 stands for the side without property.
    EXPECT_EQ(requested[0][1].value<json>(),
              json({{"toSeat", 1}, {"giveProperty", 8}, {"takeProperty", -1}, {"giveCash", 0}, {"takeCash", 120}}));
    EXPECT_TRUE(panel.busy());
    panel.release_wait();
    EXPECT_FALSE(panel.busy());
    // Ending the wait also starts the composition over, so the first entry, no property, is
    // selected again.
    EXPECT_EQ(find<QComboBox>("GiveProperty")->currentIndex(), 0);

    find<QComboBox>("GiveProperty")->setCurrentIndex(1);
    // A new partner clears what was chosen for the old one: the plot picked just above is back to
    // -1 in the offer.
    find<QComboBox>("TradePartner")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.offer(), json({{"toSeat", 2}, {"giveProperty", -1}, {"takeProperty", -1}, {"giveCash", 0}, {"takeCash", 0}}));
    EXPECT_EQ(find<QComboBox>("GiveProperty")->currentIndex(), 0);
}

TEST_F(MarketPanelTest, NoPartnerMeansNoSendButton) {
    json view = compose_view();
    // One candidate is bankrupt and the other offline, which leaves nobody to trade with and no
    // send button at all.
    view["players"][1]["bankrupt"] = true;
    view["players"][2]["online"] = false;
    panel.open_for(view, true);
    EXPECT_TRUE(texts().contains("暂无可交易的伙伴"));
    EXPECT_FALSE(find("SendTrade"));
}

TEST_F(MarketPanelTest, OfflineAndBusyPressesSendNothing) {
    QSignalSpy requested(&panel, &IslandMarketPanel::requested);
    // The second argument is the connection state. It is seat 0's turn, so being offline is the
    // only reason for the disabled button.
    panel.consume_view(auction_view(0, 0, -1, 0), false);
    EXPECT_FALSE(find("AuctionPass")->isEnabled());
    EXPECT_DOUBLE_EQ(find("AuctionPass")->opacity(), 0.45);
    panel.consume_view(auction_view(0, 0, -1, 0), true);
    press(find("AuctionPass"));
    press(find("AuctionPass"));
    EXPECT_EQ(requested.count(), 1);
    EXPECT_FALSE(find("AuctionBid10")->isEnabled());
}

TEST_F(MarketPanelTest, DeadlinesCountDownOnThisDevice) {
    // Counted before the first view, so the later total of two covers the two auction views and
    // proves that the countdown frames rebuild nothing.
    const int built = panel.rebuild_count();
    panel.consume_view(auction_view(0, 0, -1, 0, json::array(), 6500));
    // Seconds are rounded up: 6500 ms left reads 7 s.
    EXPECT_EQ(panel.timer_line()->text(), "本轮竞价 7 s · 全场 45 s");
    frame(6000);
    // 6500 − 6000 leaves 500 ms, shown as 1 s, so the button stays usable until the time has
    // really run out.
    EXPECT_EQ(panel.timer_line()->text(), "本轮竞价 1 s · 全场 39 s");
    EXPECT_TRUE(find("AuctionPass")->isEnabled());
    frame(600);
    // Another 600 ms passes the bidder's deadline, which stops at 0, while the whole auction has
    // 38400 ms left and shows 39 s. The button goes dead without a new view.
    EXPECT_EQ(panel.timer_line()->text(), "本轮竞价 0 s · 全场 39 s");
    EXPECT_FALSE(find("AuctionPass")->isEnabled());
    // The aged bidder time is part of the market record: every auction view rebuilds.
    panel.consume_view(auction_view(0, 0, -1, 0, json::array(), 6400));
    EXPECT_EQ(panel.rebuild_count(), built + 2);

    panel.consume_view(island_view("end", 1, {{"market", market()}}));
    // 19001 ms is one past a full second, so rounding up must give 20 s.
    panel.consume_view(island_view("trade", 1, {{"board", board()}, {"market", market({}, trade_record())}, {"remainingMs", 19001}}));
    EXPECT_EQ(panel.timer_line()->text(), "20 s");
    frame(30000);
    EXPECT_EQ(panel.timer_line()->text(), "0 s");
    EXPECT_FALSE(find("AcceptTrade")->isEnabled());
}

TEST_F(MarketPanelTest, RaisedBidPulsesTheGavelUnlessMotionIsReduced) {
    // The first view of an auction has no earlier bid to compare with, so it must not pulse.
    panel.consume_view(auction_view(0, 0, -1, 1));
    EXPECT_FALSE(panel.pulsing());
    panel.consume_view(auction_view(0, 10, 1, 2));
    EXPECT_TRUE(panel.pulsing());
    // Half a second is enough for the pulse to finish.
    frame(500);
    EXPECT_FALSE(panel.pulsing());
    panel.reduced_motion = true;
    panel.consume_view(auction_view(0, 20, 2, 0));
    EXPECT_FALSE(panel.pulsing());
}

TEST_F(MarketPanelTest, CompactScreensHideTheHeadlineOutsideAuctions) {
    panel.open_for(compose_view(), true);
    // On the 1280 by 720 screen the box is centred: (1280 − 780) / 2 = 250 and 720 − 2 × 20 = 680.
    EXPECT_EQ(panel.box_rect(), QRect(250, 20, 780, 680));
    EXPECT_TRUE(find<QWidget>("MarketHero"));
    resize(&panel, {844, 390});
    EXPECT_TRUE(panel.compact());
    EXPECT_FALSE(find<QWidget>("MarketHero"));
    shot("market_compose_phone");
    // An auction view takes over from the open compose page, and its headline stays even on the
    // small screen, with the picture at 78 pixels.
    panel.consume_view(auction_view(0, 0, -1, 0));
    EXPECT_TRUE(find<QWidget>("MarketHero"));
    EXPECT_EQ(find<QWidget>("MarketHero")->findChild<PictureRect*>()->height(), 78);
    shot("market_auction_phone");
    I18n::set_locale("en");
    EXPECT_EQ(panel.title()->text(), "Island auction");
    shot("market_auction_phone_en");
    resize(&panel, {1280, 720});
    shot("market_auction_en");
}

}  // namespace
}  // namespace jz
