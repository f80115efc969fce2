// The island table screen over a fake link: which views it takes, the action row, turn actions
// and refusals, the automatic end of turn, the panels' requests and the way back to the room.
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "Caption.h"
#include "IslandTableFixture.h"
#include "FrameClock.h"
#include "I18nService.h"
#include "IslandAssetsPanel.h"
#include "IslandDebtPanel.h"
#include "IslandEndConfirmation.h"
#include "IslandGrowthPanel.h"
#include "IslandInventoryPanel.h"
#include "IslandMarketPanel.h"
#include "IslandCharacterPicker.h"
#include "IslandServicePanel.h"
#include "IslandSetupPanel.h"
#include "IslandTableView.h"
#include "IslandViewSamples.h"
#include "ManualClock.h"
#include "PlainBoardSurface.h"
#include "Pressable.h"

namespace jz::test {
namespace {

class IslandTableViewTest : public IslandTableFixture {};

TEST_F(IslandTableViewTest, TakesOnlyWellFormedViewsOfTheAdoptedIslandMatch) {
    send(turn_view("roll"));
    ASSERT_EQ(screen->view()["phase"], "roll");
    // The refused views below are compared with this whole copy, so even a partly applied one
    // would show up.
    const json good = screen->view();

    json other_match = turn_view("end");
    other_match["matchId"] = "m2";
    json other_game = turn_view("end");
    other_game["game"] = "mahjong";
    json no_phase = turn_view("end");
    no_phase.erase("phase");
    json bad_players = turn_view("end");
    bad_players["players"] = "all";
    // The first four differ from a good "end" view in one field each; the last two are not objects
    // at all. All must be dropped without touching the held view.
    for (const json& bad : {other_match, other_game, no_phase, bad_players, json("text"), json::array()}) {
        send(bad);
        EXPECT_EQ(screen->view(), good) << bad.dump().substr(0, 80);
    }
    EXPECT_NE(button("RollButton"), nullptr);
    // The board drew the held view's cells.
    EXPECT_EQ(static_cast<PlainBoardSurface*>(screen->board())->cell_count(), 20);
}

TEST_F(IslandTableViewTest, ActionRowFollowsThePhase) {
    struct Case {
        std::string phase;
        bool host;
        QStringList names;
    };
    // The names are compared as an ordered list, so each row here fixes the order of the buttons
    // as well as their presence.
    const std::vector<Case> cases = {
        {"roll", false, {"RollButton", "InventoryButton", "PropertiesButton"}},
        {"moving", false, {"MovingButton", "InventoryButton", "PropertiesButton"}},
        {"service", false, {"LeaveServiceButton", "InventoryButton", "PropertiesButton"}},
        {"debt", false, {"PayDebtButton", "InventoryButton", "PropertiesButton"}},
        {"auction", false, {"InventoryButton", "PropertiesButton"}},
        {"setup", true, {}},
        {"characters", true, {}},
        {"finished", false, {"IslandResultsButton", "ReturnToRoomButton"}},
        {"finished", true, {"IslandResultsButton", "EndButton"}},
    };
    // The host flag is set before the view goes out, because the finished row differs for host and
    // guest.
    for (const Case& c : cases) {
        link.host = c.host;
        send(turn_view(c.phase, 1500, {{"turnId", static_cast<int>(link.sent.size()) + 10}}));
        EXPECT_EQ(screen->action_names(), c.names) << c.phase;
    }
    // The loop ended on the host's finished view, so both buttons are read from that row.
    EXPECT_EQ(text_of(button("IslandResultsButton")), QString::fromUtf8("查看结果"));
    EXPECT_EQ(text_of(button("EndButton")), QString::fromUtf8("结束并回房间"));
}

TEST_F(IslandTableViewTest, OfferReadsAuctionWithTheMarketAndBuyNeedsThePrice) {
    // Cash of 200 exactly meets the price of 200, which is enough to enable the purchase.
    send(turn_view("offer", 200, {{"pendingProperty", 0}, {"market", {{"enabled", true}, {"canOffer", true}}}}));
    EXPECT_EQ(text_of(button("SkipButton")), QString::fromUtf8("交给拍卖"));
    EXPECT_EQ(text_of(button("BuyButton")), QString::fromUtf8("购买 · 200"));
    EXPECT_TRUE(button("BuyButton")->isEnabled());
    EXPECT_NE(button("MarketButton"), nullptr);
    press("SkipButton");
    EXPECT_EQ(actions("skip"), 1);

    // One coin short leaves the buy button in the row but disabled. Without the market record,
    // skipping no longer hands the plot to an auction and the label changes with it.
    send(turn_view("offer", 199, {{"pendingProperty", 0}, {"turnId", 2}}));
    EXPECT_EQ(text_of(button("SkipButton")), QString::fromUtf8("暂不购买"));
    EXPECT_FALSE(button("BuyButton")->isEnabled());
}

TEST_F(IslandTableViewTest, UpgradeOnlyForOwnUnmortgagedPlotBelowTopLevel) {
    struct Case {
        json cell;
        bool used;
        bool shown;
    };
    // Only the first case may show the button. Each of the others breaks one condition: upgrade
    // already used this turn, mortgaged, level 3 reached, owned by seat 1, or a cell that is a
    // shop.
    const std::vector<Case> cases = {
        {cell(0, 0), false, true},
        {cell(0, 0), true, false},
        {cell(0, 0, {{"mortgage", 1}}), false, false},
        {cell(0, 0, {{"level", 3}}), false, false},
        {cell(0, 1), false, false},
        {cell(0, 0, {{"kind", "shop"}}), false, false},
    };
    // A fresh turn id for each case keeps one case's turn state out of the next.
    int turn = 1;
    for (const Case& c : cases) {
        json view = turn_view("end", 1500, {{"upgradeUsed", c.used}, {"turnId", turn++}});
        view["board"][0] = c.cell;
        send(view);
        EXPECT_EQ(button("UpgradeButton") != nullptr, c.shown) << c.cell.dump();
    }
    // Cash of 119 against a cost of 120: lack of money disables the button, while the failed
    // conditions above remove it altogether.
    send(turn_view("end", 119, {{"board", board(cell(0, 0))}, {"turnId", turn++}}));
    ASSERT_NE(button("UpgradeButton"), nullptr);
    EXPECT_EQ(text_of(button("UpgradeButton")), QString::fromUtf8("升级 · 120"));
    EXPECT_FALSE(button("UpgradeButton")->isEnabled());
}

TEST_F(IslandTableViewTest, OneActionInFlightAndRefusalsShowInTheLogLine) {
    send(turn_view("roll"));
    press("RollButton");
    EXPECT_TRUE(screen->waiting());
    EXPECT_FALSE(button("RollButton")->isEnabled());
    // Calling send_action directly goes round the disabled button. The count staying at 1 shows
    // that the method itself refuses a second action while one is waiting.
    screen->send_action("roll");
    EXPECT_EQ(actions("roll"), 1);

    // A later refusal comes back as a notice and frees the row.
    emit link.notice(QString::fromUtf8("还没轮到你"));
    settle();
    EXPECT_FALSE(screen->waiting());
    EXPECT_EQ(screen->log_line()->text(), QString::fromUtf8("还没轮到你"));

    // Here the refusal is the answer to the send itself, so the row is free again at once, with no
    // notice or new view needed.
    link.answer = {{"ok", false}, {"error", "not_your_turn"}};
    press("RollButton");
    EXPECT_FALSE(screen->waiting());
    EXPECT_EQ(screen->log_line()->text(), QString::fromUtf8("error:not_your_turn"));
    EXPECT_TRUE(button("RollButton")->isEnabled());
}

TEST_F(IslandTableViewTest, NoTurnButtonsForAnotherSeatOrABankruptSeat) {
    // The local player sits at seat 0, so seat 1 being current makes this somebody else's turn.
    // The button stays in the row and is disabled.
    send(turn_view("end", 1500, {{"currentSeat", 1}}));
    EXPECT_FALSE(button("EndTurnButton")->isEnabled());
    json bankrupt = turn_view("end", 1500, {{"turnId", 2}});
    // It is the local seat's turn again, which leaves bankruptcy as the reason for the disabled
    // button.
    bankrupt["players"][0]["bankrupt"] = true;
    send(bankrupt);
    EXPECT_FALSE(button("EndTurnButton")->isEnabled());
}

TEST_F(IslandTableViewTest, AutomaticEndLeavesAfterTwoSecondsOncePerTurn) {
    // The setting is in place before the view arrives, since the arrival of an "end" view is what
    // arms the countdown.
    link.settings["island_auto_end"] = true;
    send(turn_view("end", 1500, {{"turnId", 5}}));
    ASSERT_TRUE(screen->auto_end_pending());
    // The countdown lasts 2000 ms and its label rounds up: 1984 ms left after this frame reads 2
    // s, and 984 ms left after the next reads 1 s.
    frame(16);
    EXPECT_EQ(screen->timer_line()->text(), QString::fromUtf8("自动结束 2 s"));
    EXPECT_NE(button("CancelAutoEnd"), nullptr);
    frame(1000);
    EXPECT_EQ(screen->timer_line()->text(), QString::fromUtf8("自动结束 1 s"));
    EXPECT_EQ(actions("end_turn"), 0);
    // 16 + 1000 + 984 makes exactly 2000 ms, so the action goes out on this frame and not a moment
    // earlier.
    frame(984);
    EXPECT_EQ(actions("end_turn"), 1);

    // Cancelled by a plot tap: a later view of the same turn does not arm it again.
    send(turn_view("end", 1500, {{"turnId", 6}}));
    ASSERT_TRUE(screen->auto_end_pending());
    screen->tap_plot(3);
    EXPECT_FALSE(screen->auto_end_pending());
    // The tap opened the growth panel. It is hidden so that an open panel cannot be what keeps the
    // countdown from arming below.
    screen->growth_panel()->hide();
    // A newer version with the same turn id 6: the cancellation belongs to the turn, not to the
    // view that was on show.
    send(turn_view("end", 1400, {{"turnId", 6}, {"version", 9}}));
    EXPECT_FALSE(screen->auto_end_pending());
    // Well over two seconds pass, yet the count stays at the single end sent for turn 5.
    frame(3000);
    EXPECT_EQ(actions("end_turn"), 1);

    // Off by default.
    link.settings["island_auto_end"] = false;
    // Turn 7 has had no cancellation, so the setting alone decides here.
    send(turn_view("end", 1500, {{"turnId", 7}}));
    EXPECT_FALSE(screen->auto_end_pending());
}

TEST_F(IslandTableViewTest, TimerShowsThePhasesTimeLeftOnlyInTimedPhases) {
    const struct {
        const char* phase;
        const char* text;
    } cases[] = {{"roll", "13 s"}, {"auction", "13 s"}, {"characters", "13 s"}, {"moving", ""}, {"setup", ""}, {"finished", ""}};
    // 14000 ms minus the 1500 ms frame leaves 12500, which rounds up to 13 s. The untimed phases
    // receive the same remainingMs and must still leave the line empty.
    for (const auto& c : cases) {
        send(turn_view(c.phase, 1500, {{"remainingMs", 14000}, {"version", 3}}));
        frame(1500);
        EXPECT_EQ(screen->timer_line()->text(), QString::fromUtf8(c.text)) << c.phase;
    }
    // Never below zero once the deadline has passed.
    send(turn_view("roll", 1500, {{"remainingMs", 500}, {"version", 4}}));
    // This frame goes 1500 ms beyond the deadline, and the line stops at zero instead of counting
    // negative.
    frame(2000);
    EXPECT_EQ(screen->timer_line()->text(), QStringLiteral("0 s"));
}

TEST_F(IslandTableViewTest, AnAuctionOrTradeClosesTheAssetsAndBackpackPanels) {
    for (const char* phase : {"auction", "trade"}) {
        // Returning to "roll" first lets both panels be opened again for the second phase.
        send(turn_view("roll", 1500, {{"version", 1}}));
        press("InventoryButton");
        ASSERT_FALSE(screen->inventory_panel()->isHidden());
        // The assets panel is shown directly, so that both panels are open at once when the view
        // changes.
        screen->assets_panel()->show();
        send(turn_view(phase, 1500, {{"version", 2}}));
        EXPECT_TRUE(screen->inventory_panel()->isHidden()) << phase;
        EXPECT_TRUE(screen->assets_panel()->isHidden()) << phase;
    }
}

TEST_F(IslandTableViewTest, LostConnectionShowsItsLineAndReleasesWaits) {
    link.settings["island_auto_end"] = true;
    send(turn_view("end", 1500, {{"turnId", 3}}));
    ASSERT_TRUE(screen->auto_end_pending());
    // Losing the link drops the armed countdown as well as disabling the row; otherwise an action
    // would go out with nobody to take it.
    emit link.connection_changed(QStringLiteral("reconnecting"));
    settle();
    EXPECT_FALSE(screen->auto_end_pending());
    EXPECT_FALSE(screen->connection_line()->isHidden());
    EXPECT_EQ(screen->connection_line()->text(), QString::fromUtf8("连接已断开，正在重连…"));
    EXPECT_FALSE(button("EndTurnButton")->isEnabled());
    // Longer than the two-second countdown, to prove that it was dropped and not merely hidden.
    frame(3000);
    EXPECT_EQ(actions("end_turn"), 0);

    // No new view follows the reconnection: the held one is enough to enable the row again.
    emit link.connection_changed(QStringLiteral("online"));
    settle();
    EXPECT_TRUE(screen->connection_line()->isHidden());
    EXPECT_TRUE(button("EndTurnButton")->isEnabled());
}

TEST_F(IslandTableViewTest, PlotTapsSelectUnlessAPanelIsOpen) {
    send(turn_view("roll", 1500, {{"pendingDebt", {{"id", "d1"}, {"debtor", 0}, {"amount", 100}}}}));
    screen->debt_panel()->show();
    // With the debt panel open the tap is swallowed, and -1 stands for no selected plot.
    screen->tap_plot(4);
    EXPECT_EQ(screen->selected(), -1);
    EXPECT_TRUE(screen->growth_panel()->isHidden());
    screen->debt_panel()->hide();
    // The same tap on the same plot now selects it and opens the growth panel, so the panel alone
    // made the difference.
    screen->tap_plot(4);
    EXPECT_EQ(screen->selected(), 4);
    EXPECT_FALSE(screen->growth_panel()->isHidden());
}

TEST_F(IslandTableViewTest, APlotTapCompletesTheBackpacksPropertyTarget) {
    // The item lists plot 5 as its one target, and that id is the index tapped on the board below.
    const json roadblock = {{"id", "item-3"}, {"type", "roadblock"}, {"available", true}, {"reason", ""},
                            {"discardAvailable", true}, {"targets", {{{"id", 5}, {"name", "珊瑚湾"}}}}};
    send(turn_view("roll", 1500, {{"selfInventory", {roadblock}}}));
    press("InventoryButton");
    auto* use = screen->inventory_panel()->findChild<Pressable*>(QStringLiteral("Use_roadblock"));
    ASSERT_NE(use, nullptr);
    QTest::mouseClick(use, Qt::LeftButton);
    settle();
    // Using an item with a property target sends nothing yet; the backpack waits for a plot to be
    // chosen.
    ASSERT_TRUE(screen->inventory_panel()->selecting_property());
    // While the backpack is choosing, the tap supplies the target. It must not also select the
    // plot or open the growth panel, as an ordinary tap would.
    screen->tap_plot(5);
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(link.sent.size(), 1u);
    EXPECT_EQ(link.sent[0], (json{"island_item", "use_item", "item-3", "property", 5}));
    EXPECT_EQ(screen->selected(), -1);
    EXPECT_TRUE(screen->growth_panel()->isHidden());
}

TEST_F(IslandTableViewTest, PanelRequestsBecomeIslandCommands) {
    link.host = true;
    send(turn_view("roll"));
    // The signals are emitted on the panels directly, so this covers the path from a panel's
    // request to the link's command and not the panels' own buttons.
    emit screen->assets_panel()->management_requested(QStringLiteral("sell"), 7);
    emit screen->service_panel()->bank_requested(12);
    emit screen->service_panel()->purchase_requested(QStringLiteral("shield"), QStringLiteral("shop"));
    emit screen->inventory_panel()->submitted(QStringLiteral("use_item"), QStringLiteral("it-1"), QStringLiteral("cell"), 5);
    emit screen->market_panel()->requested(QStringLiteral("auction_bid"), json{{"amount", 30}});
    emit screen->setup_panel()->options_changed(json{{"mode", "rounds"}});
    emit screen->setup_panel()->confirmed();
    emit screen->character_picker()->character_selected(3);
    emit screen->growth_panel()->upgrade_requested();
    link.held = json::object();  // each turn action waits for a view; free the row between them
    emit link.notice(QString());
    emit screen->service_panel()->leave_requested();
    emit link.notice(QString());
    emit screen->debt_panel()->pay_requested();
    // The commands stand in the order of the signals, each as an array of command name and
    // arguments. A nested list such as {{"mode", "rounds"}} becomes a JSON object, because its
    // single element is a pair that starts with a string.
    const std::vector<json> expected = {
        {"island_economy", "sell", 7},
        {"island_economy", "bank_redeem", 12},
        {"island_purchase", "shield", "shop"},
        {"island_item", "use_item", "it-1", "cell", 5},
        {"island_market", "auction_bid", {{"amount", 30}}},
        {"island_configure", {{"mode", "rounds"}}},
        {"island_begin"},
        {"island_character", 3},
        {"island_action", "upgrade"},
        {"island_action", "leave_service"},
        {"island_action", "pay_debt"},
    };
    EXPECT_EQ(link.sent, expected);

    // A refused panel request reports in the same log line as a refused turn action.
    link.answer = {{"ok", false}, {"error", "invalid_choice"}};
    emit screen->market_panel()->requested(QStringLiteral("auction_pass"), json::object());
    EXPECT_EQ(screen->log_line()->text(), QString::fromUtf8("error:invalid_choice"));
}

TEST_F(IslandTableViewTest, HostConfirmingTheEndSendsEndAndTheMatchEndingLeaves) {
    link.host = true;
    send(turn_view("characters"));
    emit screen->end_confirmation()->confirmed();
    EXPECT_EQ(actions("end"), 1);
    // The spy starts after the confirmation, so the one departure it counts comes from the match
    // ending.
    QSignalSpy left(screen.get(), &IslandTableView::return_to_lobby);
    emit link.game_ended();
    settle();
    EXPECT_EQ(left.count(), 1);
    // The host leaves because the match is over, so the link is not marked as staying, unlike the
    // guest's return in the next test.
    EXPECT_FALSE(link.staying);
}

TEST_F(IslandTableViewTest, GuestReturnsToTheRoomWhileTheMatchGoesOn) {
    send(turn_view("finished"));
    QSignalSpy left(screen.get(), &IslandTableView::return_to_lobby);
    press("ReturnToRoomButton");
    EXPECT_TRUE(link.staying);
    EXPECT_EQ(left.count(), 1);
    // Nothing is sent: a guest's return is a local matter and does not end the match for the
    // others.
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(IslandTableViewTest, ActionRowFitsPhoneAndDesktopWindowsInBothLanguages) {
    for (const char* locale : {"zh_CN", "en"}) {
        I18n::set_locale(locale);
        for (const QSize size : {QSize(844, 390), QSize(1280, 720)}) {
            screen->resize(size);
            // An offer with the market open puts the skip, buy and market buttons in the row
            // together. The width serves as a turn id that differs between the two sizes.
            send(turn_view("offer", 1500, {{"pendingProperty", 0}, {"market", {{"enabled", true}, {"canOffer", true}}},
                                            {"turnId", size.width()}}));
            settle();
            for (const QString& name : screen->action_names()) {
                // The position is mapped up to the screen, since a button's own coordinates are
                // relative to its parent and would prove nothing about the window.
                const QRect at(button(name.toLatin1().constData())->mapTo(screen.get(), QPoint(0, 0)),
                               button(name.toLatin1().constData())->size());
                EXPECT_TRUE(screen->rect().contains(at)) << name.toStdString() << " " << locale;
            }
            // Pictures are saved only when JZ_SHOTS names a folder, one for each locale and width,
            // for example island_table_en_844.png.
            const QString folder = qEnvironmentVariable("JZ_SHOTS");
            if (!folder.isEmpty())
                screen->grab().save(QStringLiteral("%1/island_table_%2_%3.png").arg(folder, locale).arg(size.width()));
        }
    }
    // The locale is set through a static call and outlasts this test, while other tests compare
    // Chinese texts.
    I18n::set_locale("zh_CN");
}

// A portrait desktop window turns to landscape for the table and gets its size back after.
TEST(IslandTableWindow, PortraitWindowTurnsForTheTableAndBack) {
    I18nService i18n;
    ManualClock clock;
    FrameClock frames(clock);
    FakeIslandLink link;
    QWidget window;
    window.resize(800, 1280);
    // The window is the screen's parent, and it starts 800 wide and 1280 high, so showing it must
    // swap the two sides.
    auto* screen = new IslandTableView(link, frames, &window);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(1280, 800));
    // Only the screen is resized here; the hint depends on the screen's own shape, 400 by 700
    // being taller than wide.
    screen->resize(400, 700);
    EXPECT_FALSE(screen->portrait_hint()->isHidden());
    screen->resize(700, 400);
    EXPECT_TRUE(screen->portrait_hint()->isHidden());
    // Destroying the screen is what gives the window its size back. It is deleted by hand while
    // the window still lives, which also removes it from the parent's children, so it is not
    // deleted twice.
    delete screen;
    EXPECT_EQ(window.size(), QSize(800, 1280));
}

TEST_F(IslandTableViewTest, FacilityTapsExplainTheFacilityForTheRuleSet) {
    struct Case {
        const char* ruleset;
        int index;
        const char* text;
    };
    // Cell 12 appears under two rule sets: p1 answers that the facility is being prepared, p2
    // explains the bank. The shop at cell 1 has the same text under p1 and all.
    const std::vector<Case> cases = {
        {"p1", 12, "设施筹备中。"},
        {"p1", 14, "设施筹备中。"},
        {"p1", 1, "海风道具商店：实际落格后可选购一件道具，与本回合配送共用采购额度。"},
        {"all", 1, "海风道具商店：实际落格后可选购一件道具，与本回合配送共用采购额度。"},
        {"p2", 12, "银行：实际落格后可按本金赎回一块到访时已抵押的地产。"},
        {"all", 26, "双码头：实际落格后可花费 60 金币直达另一站；不触发起点奖励、路障或抵达格服务。"},
    };
    for (const Case& c : cases) {
        json view = turn_view("roll", 1500, {{"turnId", c.index}});
        view["options"]["ruleset"] = c.ruleset;
        send(view);
        screen->tap_facility(c.index);
        settle();
        QWidget* dialog = screen->facility_dialog();
        ASSERT_NE(dialog, nullptr);
        QStringList texts;
        // Every label in the dialog is collected, so the check does not depend on where the text
        // or the title sits.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << c.ruleset << " " << c.index;
        EXPECT_TRUE(texts.contains(QString::fromUtf8("海岛设施")));
        EXPECT_EQ(dialog->size(), QSize(560, 180));
    }
    // At 500 wide the usual 560 no longer fits, and the dialog shrinks to the screen's width less
    // 32, which is 468.
    screen->resize(500, 390);
    screen->tap_facility(1);
    settle();
    EXPECT_EQ(screen->facility_dialog()->width(), 500 - 32);
    QTest::mouseClick(screen->facility_dialog()->findChild<Pressable*>(), Qt::LeftButton);
    // The closed dialog is gone once pending events are handled, and the screen must then report
    // null and not a stale pointer.
    settle();
    EXPECT_EQ(screen->facility_dialog(), nullptr);
}

}  // namespace
}  // namespace jz::test
