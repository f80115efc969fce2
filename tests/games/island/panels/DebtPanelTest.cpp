// The debt panel: who sees it, the figures it shows, paying and the two-press concede, offline
// buttons, the countdown and the smaller texts on short screens.
#include <QSignalSpy>

#include "IslandDebtPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Drives an IslandDebtPanel with views in which seat 0 owes money, and checks its texts, buttons,
// signals and countdown. owing() builds such a view from cash, amount, debt id, creditor and
// plots, always with 20500 ms left. consume_view alone shows, updates or hides the panel, and
// frame() moves the countdown between views. The debt id matters because the armed state of the
// concede button is tied to it.
json owing(int cash, int amount, const std::string& id = "debt-1", int creditor = 1, json plots = json::array()) {
    return island_view("debt", 0,
                       {{"pendingDebt", {{"id", id}, {"creditor", creditor}, {"amount", amount}}},
                        {"selfAssets", {{"cash", cash}, {"properties", plots}}},
                        {"remainingMs", 20500}});
}

class DebtPanelTest : public test::PanelScreen {
protected:
    DebtPanelTest() : panel(frames, &screen) { panel.setGeometry(screen.rect()); }
    IslandDebtPanel panel;
};

TEST_F(DebtPanelTest, ShowsOnlyForTheLocalCurrentSeatInDebt) {
    panel.consume_view(owing(120, 300));
    EXPECT_TRUE(panel.isVisible());
    json other = owing(120, 300);
    other["currentSeat"] = 1;
    panel.consume_view(other);
    EXPECT_TRUE(panel.isHidden());
    json watcher = owing(120, 300);
    // Both seats are -1 and therefore equal, so comparing them is not enough: the panel must also
    // require a real local seat.
    watcher["selfSeat"] = -1;
    watcher["currentSeat"] = -1;
    panel.consume_view(watcher);
    EXPECT_TRUE(panel.isHidden());
    panel.consume_view(island_view("roll"));
    EXPECT_TRUE(panel.isHidden());
}

TEST_F(DebtPanelTest, ShortfallDisablesPayUntilTheCashIsThere) {
    QSignalSpy pay(&panel, &IslandDebtPanel::pay_requested);
    // The first plot can raise 90 by mortgage. The second is mortgaged already and adds only its
    // sale value, so sales give 150 + 60 = 210. The third holds bad values: 1e300 is capped at
    // 1'000'000'000'000 and the text counts as 0.
    json plots = json::array({{{"mortgage", 0}, {"mortgageAmount", 90}, {"saleProceeds", 150}},
                              {{"mortgage", 90}, {"mortgageAmount", 90}, {"saleProceeds", 60}},
                              {{"mortgage", 0}, {"mortgageAmount", 1e300}, {"saleProceeds", "lots"}}});
    panel.consume_view(owing(120, 300, "debt-1", 1, plots));
    EXPECT_EQ(panel.details()->text(),
              QString("应付 300 金币 · 收款方：Bo\n现金 120 · 尚差 180\n可抵押筹款 %1 / 全部出售 210\n超时将自动筹款偿付。")
                  .arg(90 + 1'000'000'000'000LL));
    EXPECT_FALSE(panel.pay_button()->isEnabled());
    EXPECT_DOUBLE_EQ(panel.pay_button()->opacity(), 0.45);
    press(panel.pay_button());
    EXPECT_EQ(pay.count(), 0);
    shot("debt");
    // Cash equal to the debt is enough, with nothing left over.
    panel.consume_view(owing(300, 300));
    EXPECT_TRUE(panel.pay_button()->isEnabled());
    press(panel.pay_button());
    EXPECT_EQ(pay.count(), 1);
}

TEST_F(DebtPanelTest, PublicFeesNameTheIsland) {
    // A creditor of -1 is no seat, so the public fee wording takes the place of a name.
    panel.consume_view(owing(10, 50, "d", -1));
    EXPECT_TRUE(panel.details()->text().startsWith("应付 50 金币 · 收款方：海岛公共费用\n"));
}

TEST_F(DebtPanelTest, ConcedeTakesTwoPressesAndNewDebtOrHideDisarms) {
    QSignalSpy concede(&panel, &IslandDebtPanel::concede_requested);
    panel.consume_view(owing(0, 300, "a"));
    EXPECT_EQ(text_of(panel.concede_button()), "认输并退出本局");
    press(panel.concede_button());
    EXPECT_TRUE(panel.armed());
    EXPECT_EQ(text_of(panel.concede_button()), "确认认输 · 放弃剩余资产");
    EXPECT_EQ(concede.count(), 0);
    // The same debt sent again must not disarm the button, or a routine update between two presses
    // would undo the first.
    panel.consume_view(owing(0, 300, "a"));
    EXPECT_TRUE(panel.armed());
    press(panel.concede_button());
    EXPECT_EQ(concede.count(), 1);

    // The amount is unchanged, so the new id alone disarms.
    panel.consume_view(owing(0, 300, "b"));
    EXPECT_FALSE(panel.armed());
    press(panel.concede_button());
    // The debt returns with the same id "b" after the panel was hidden, so here it is the hiding
    // that disarms.
    panel.consume_view(island_view("roll"));
    panel.consume_view(owing(0, 300, "b"));
    EXPECT_FALSE(panel.armed());
    EXPECT_EQ(text_of(panel.concede_button()), "认输并退出本局");
}

TEST_F(DebtPanelTest, OfflineKeepsOnlyTheAssetsButton) {
    QSignalSpy assets(&panel, &IslandDebtPanel::assets_requested);
    QSignalSpy concede(&panel, &IslandDebtPanel::concede_requested);
    // Cash of 500 covers the 300 owed, so only the lost connection can disable paying.
    panel.consume_view(owing(500, 300), false);
    EXPECT_FALSE(panel.pay_button()->isEnabled());
    EXPECT_FALSE(panel.concede_button()->isEnabled());
    EXPECT_DOUBLE_EQ(panel.concede_button()->opacity(), 0.45);
    // Online, these two presses would concede.
    press(panel.concede_button());
    press(panel.concede_button());
    EXPECT_EQ(concede.count(), 0);
    EXPECT_TRUE(panel.assets_button()->isEnabled());
    press(panel.assets_button());
    EXPECT_EQ(assets.count(), 1);
}

TEST_F(DebtPanelTest, TimerRoundsUpAndStopsAtZero) {
    panel.consume_view(owing(0, 300));
    // Seconds are rounded up: 20500 ms reads 21, 500 ms later 20000 reads 20, and 19999 still
    // reads 20. The long last frame runs past the end and stops at 0.
    EXPECT_EQ(panel.timer_line()->text(), "剩余 21 秒 · 地产操作不会延长时间");
    frame(500);
    EXPECT_EQ(panel.timer_line()->text(), "剩余 20 秒 · 地产操作不会延长时间");
    frame(1);
    EXPECT_EQ(panel.timer_line()->text(), "剩余 20 秒 · 地产操作不会延长时间");
    frame(60000);
    EXPECT_EQ(panel.timer_line()->text(), "剩余 0 秒 · 地产操作不会延长时间");
}

TEST_F(DebtPanelTest, ShortScreensGetSmallerTexts) {
    panel.consume_view(owing(120, 300));
    EXPECT_FALSE(panel.small_texts());
    EXPECT_EQ(panel.details()->font().pixelSize(), 16);
    // Centred on the 1280 × 720 screen: (1280 − 550) / 2 = 365 and (720 − 440) / 2 = 140.
    EXPECT_EQ(panel.box_rect(), QRect(365, 140, 550, 440));
    resize(&panel, {844, 440});
    EXPECT_TRUE(panel.small_texts());
    EXPECT_EQ(panel.details()->font().pixelSize(), 14);
    resize(&panel, {844, 390});
    // The width stays 550 while the height gives way to 390 − 28 = 362.
    EXPECT_EQ(panel.box_rect().size(), QSize(550, 362));
    shot("debt_phone");
    I18n::set_locale("en");
    // The details follow a change of language without a new view.
    EXPECT_TRUE(panel.details()->text().startsWith("Owed 300 coins · to: Bo\n"));
    shot("debt_phone_en");
    resize(&panel, {1280, 720});
    shot("debt_en");
}

}  // namespace
}  // namespace jz
