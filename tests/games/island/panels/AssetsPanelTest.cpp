// The assets panel: when it opens, the figures, group goals with members and locating, the plot
// buttons by the host's flags, offline, and the two-press sale.
#include <QKeyEvent>
#include <QSignalSpy>

#include "IslandAssetsPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Builds host views as JSON, feeds them to an IslandAssetsPanel and checks its captions, buttons,
// signals and geometry. plot() makes one property row, assets() wraps rows and groups into
// selfAssets, and standing() puts both into a view for seat 0. In plot(), `flags` set to false
// closes mortgage, redeem and sell together, while `mortgaged` picks which of mortgage and redeem
// may be open. Tests call open_for first and pass later states through consume_view. Widgets are
// looked up by object name through find(), so those names are part of what is tested.
json plot(int index, const std::string& name, bool mortgaged = false, bool flags = true) {
    return {{"index", index}, {"name", name}, {"level", 1}, {"rent", 30}, {"value", 160},
            {"mortgage", mortgaged ? 80 : 0}, {"mortgageAmount", 80}, {"redeemCost", 88}, {"saleProceeds", 112},
            {"groupOwned", 1}, {"groupTotal", 2}, {"groupBonus", 0}, {"canMortgage", flags && !mortgaged},
            {"canRedeem", flags && mortgaged}, {"canSell", flags}};
}

// The figures agree with each other: 1500 cash + 440 property − 80 debt = 1860. Only propertyCount
// follows the argument, so an empty list still reads 1860 but counts 0 plots.
json assets(json properties, json groups) {
    return {{"total", 1860}, {"cash", 1500}, {"propertyValue", 440}, {"propertyCount", properties.size()},
            {"debtPrincipal", 80}, {"properties", properties}, {"groups", groups}};
}

// One group for each hint: coral is one plot short of a 25% bonus, palm is a single plot that has
// no bonus to reach, and mint is complete. The members cover the owner cases: the local seat 0,
// nobody (-1) and the other seat 2.
json sample_groups() {
    return json::array(
        {{{"groupId", "coral"}, {"name", "珊瑚"}, {"effectiveOwned", 1}, {"total", 2}, {"bonus", 0}, {"missingForNext", 1},
          {"nextBonus", 25},
          {"members", json::array({{{"index", 1}, {"name", "珊瑚湾"}, {"owner", 0}, {"mortgage", 0}, {"price", 160}},
                                   {{"index", 3}, {"name", "珊瑚礁"}, {"owner", -1}, {"mortgage", 0}, {"price", 160}}})}},
         {{"groupId", "palm"}, {"name", "椰林"}, {"effectiveOwned", 1}, {"total", 1}, {"bonus", 0}, {"missingForNext", 0},
          {"nextBonus", 0}, {"members", json::array({{{"index", 6}, {"name", "椰林"}, {"owner", 0}, {"mortgage", 80}, {"price", 195}}})}},
         {{"groupId", "mint"}, {"name", "薄荷"}, {"effectiveOwned", 2}, {"total", 2}, {"bonus", 25}, {"missingForNext", 0},
          {"nextBonus", 0},
          {"members", json::array({{{"index", 8}, {"name", "薄荷园"}, {"owner", 2}, {"mortgage", 0}, {"price", 230}}})}}});
}

// By default plot 1 is free and plot 6 mortgaged, so one view offers both an open mortgage button
// and an open redeem button.
json standing(json properties = json::array({plot(1, "珊瑚湾"), plot(6, "椰林", true)}), const std::string& phase = "roll") {
    json view = island_view(phase, 0, {{"selfAssets", assets(properties, sample_groups())}});
    // Seventeen letters, long enough to show that an owner's name is cut to twelve in the member
    // lines.
    view["players"][2]["name"] = "ABCDEFGHIJKLMNOPQ";
    return view;
}

class AssetsPanelTest : public test::PanelScreen {
protected:
    AssetsPanelTest() : panel(&screen) { panel.setGeometry(screen.rect()); }
    // Returns the first match that is not hidden itself, or null, so a lookup can also prove
    // absence. Events run first so that pending show and layout work is done. Anything but a
    // Pressable needs its type given, as in find<QWidget>.
    template <typename W = Pressable>
    W* find(const QString& name) const {
        QCoreApplication::processEvents();
        for (W* w : panel.findChildren<W*>(name))
            if (!w->isHidden()) return w;
        return nullptr;
    }
    QStringList texts(const QWidget* in) const {
        QStringList out;
        for (Caption* c : in->findChildren<Caption*>()) out << c->text();
        return out;
    }
    IslandAssetsPanel panel;
};

TEST_F(AssetsPanelTest, OpensOnlyWithAnOwnStanding) {
    // Each refused view fails for one reason: this one has assets but is still in setup, the next
    // has no selfAssets, and the third has assets but no local seat.
    panel.open_for(island_view("setup", 0, {{"selfAssets", assets(json::array(), json::array())}}));
    EXPECT_TRUE(panel.isHidden());
    panel.open_for(island_view("roll"));
    EXPECT_TRUE(panel.isHidden());
    panel.open_for(island_view("roll", -1, {{"selfAssets", assets(json::array(), json::array())}}));
    EXPECT_TRUE(panel.isHidden());

    panel.open_for(standing());
    ASSERT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.title()->text(), "Ann · 本局资产");
    // A view of another match closes the panel, even though its assets are the same.
    json other = standing();
    other["matchId"] = "m2";
    panel.consume_view(other);
    EXPECT_TRUE(panel.isHidden());
    panel.open_for(standing());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&panel, &escape);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(AssetsPanelTest, NoPlotsShowsFiguresWithoutGoals) {
    panel.open_for(island_view("roll", 0, {{"selfAssets", assets(json::array(), json::array())}}));
    for (const char* key : {"Asset_total", "Asset_cash", "Asset_propertyValue", "Asset_propertyCount", "Asset_debtPrincipal"})
        EXPECT_TRUE(find<QWidget>(key)) << key;
    EXPECT_TRUE(texts(find<QWidget>("Asset_total")).contains("1860 金币"));
    EXPECT_TRUE(texts(find<QWidget>("Asset_propertyCount")).contains("0 处"));
    EXPECT_FALSE(panel.goals()->isVisible());
    EXPECT_TRUE(find<QWidget>("NoProperties"));
    EXPECT_EQ(panel.figure_columns(), 2);
    // The same five figures go from two columns to one at a width of 440.
    resize(&panel, {440, 800});
    EXPECT_EQ(panel.figure_columns(), 1);
}

TEST_F(AssetsPanelTest, DebtHidesGoalsAndTheHostFlagsDecideTheButtons) {
    json view = standing(json::array({plot(1, "珊瑚湾"), plot(6, "椰林", true)}), "debt");
    // Plot 6 is mortgaged, so plot() had set this flag to true. Clearing it shows that the panel
    // follows the flag and does not work out the right to redeem from the mortgage.
    view["selfAssets"]["properties"][1]["canRedeem"] = false;
    panel.open_for(view);
    EXPECT_FALSE(panel.goals()->isVisible());
    EXPECT_TRUE(find("mortgage_1")->isEnabled());
    EXPECT_TRUE(find("sell_1")->isEnabled());
    EXPECT_FALSE(find("redeem_6")->isEnabled());
    // A disabled button still names its price: redeemCost 88 is money paid, mortgageAmount 80
    // money received.
    EXPECT_EQ(text_of(find("redeem_6")), "赎回 −88");
    EXPECT_EQ(text_of(find("mortgage_1")), "抵押 +80");

    panel.consume_view(standing(json::array({plot(1, "珊瑚湾", false, false)}), "roll"));
    EXPECT_FALSE(find("mortgage_1")->isEnabled());
    EXPECT_DOUBLE_EQ(find("sell_1")->opacity(), 0.45);
}

TEST_F(AssetsPanelTest, OfflineDisablesEveryPlotButtonUntilTheNextView) {
    panel.open_for(standing());
    panel.set_online(false);
    // The view's flags still allow one action on each plot besides the sale, so being offline must
    // override them.
    for (const char* name : {"mortgage_1", "sell_1", "redeem_6", "sell_6"}) EXPECT_FALSE(find(name)->isEnabled()) << name;
    panel.set_online(true);
    // The buttons are checked after a fresh view, not straight after the connection returns.
    panel.consume_view(standing());
    EXPECT_TRUE(find("mortgage_1")->isEnabled());
    EXPECT_TRUE(find("redeem_6")->isEnabled());
}

TEST_F(AssetsPanelTest, SaleTakesTwoPressesOnTheSamePlot) {
    QSignalSpy manage(&panel, &IslandAssetsPanel::management_requested);
    panel.open_for(standing());
    press(find("sell_1"));
    EXPECT_EQ(text_of(find("sell_1")), "确认出售 +112");
    press(find("sell_1"));
    ASSERT_EQ(manage.count(), 1);
    EXPECT_EQ(manage[0], QVariantList({"sell", 1}));

    // The completed sale has disarmed plot 1, so this press arms it again. Pressing plot 6 moves
    // the arm there, and the third press moves it back to plot 1, so nothing more is sent.
    press(find("sell_1"));
    press(find("sell_6"));
    press(find("sell_1"));
    EXPECT_EQ(manage.count(), 1);
    EXPECT_EQ(panel.armed_sale(), 1);
    // A view with the same plots keeps the arm, while opening the panel again clears it to -1.
    panel.consume_view(standing());
    EXPECT_EQ(text_of(find("sell_1")), "确认出售 +112");
    panel.open_for(standing());
    EXPECT_EQ(panel.armed_sale(), -1);
    // Mortgage and redeem need no confirmation and are sent on the first press.
    press(find("mortgage_1"));
    EXPECT_EQ(manage.last(), QVariantList({"mortgage", 1}));
    press(find("redeem_6"));
    EXPECT_EQ(manage.last(), QVariantList({"redeem", 6}));
}

TEST_F(AssetsPanelTest, GoalsExplainTheNextBonusAndLocateMembers) {
    QSignalSpy located(&panel, &IslandAssetsPanel::property_selected);
    panel.open_for(standing());
    const std::vector<std::pair<const char*, QString>> hints = {
        {"Group_coral", "再增加 1 块有效持有 → 租金 +25%"},
        {"Group_palm", "独立地产，没有集齐加成"},
        {"Group_mint", "完整持有 · 保持未抵押可收取组合租金"}};
    for (const auto& [group, hint] : hints) EXPECT_TRUE(texts(find<QWidget>(group)).contains(hint)) << group;
    EXPECT_TRUE(texts(find<QWidget>("Group_coral")).contains("珊瑚 · 有效 1/2 · 租金 +0%"));

    press(find("Expand_coral"));
    EXPECT_EQ(panel.expanded_group(), "coral");
    EXPECT_EQ(text_of(find("Expand_coral")), "收起");
    EXPECT_TRUE(texts(find<QWidget>("Group_coral")).contains("珊瑚湾 · 第1格\n我的地产"));
    EXPECT_TRUE(texts(find<QWidget>("Group_coral")).contains("珊瑚礁 · 第3格\n无主 · 地价 160"));
    press(find("Expand_mint"));
    // Opening mint has closed coral, so the locate button of coral's plot 1 is gone.
    EXPECT_FALSE(find("Locate_1"));
    // Seat 2 is shown as P3, counted from one, with the first 12 of the name's 17 letters.
    EXPECT_TRUE(texts(find<QWidget>("Group_mint")).contains("薄荷园 · 第8格\nP3 · ABCDEFGHIJKL"));
    press(find("Expand_palm"));
    EXPECT_TRUE(texts(find<QWidget>("Group_palm")).contains("椰林 · 第6格\n我的地产 · 已抵押"));
    shot("assets");
    // Locating reports the board index and closes the panel.
    press(find("Locate_6"));
    ASSERT_EQ(located.count(), 1);
    EXPECT_EQ(located[0][0].toInt(), 6);
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(AssetsPanelTest, PhoneAndEnglishShots) {
    panel.open_for(standing());
    resize(&panel, {844, 390});
    // The box keeps its width of 620 and is centred, (844 − 620) / 2 = 112, while the height
    // shrinks to 390 − 2 × 16 = 358.
    EXPECT_EQ(panel.box_rect(), QRect(112, 16, 620, 358));
    shot("assets_phone");
    I18n::set_locale("en");
    EXPECT_EQ(panel.title()->text(), "Ann · assets this match");
    shot("assets_phone_en");
    resize(&panel, {1280, 720});
    shot("assets_en");
}

}  // namespace
}  // namespace jz
