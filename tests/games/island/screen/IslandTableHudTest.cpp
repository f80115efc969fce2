// The island table's status lines, ranked player list and camera row, as the screen shows them
// over a fake link.
#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "IslandAssetsPanel.h"
#include "IslandCameraRow.h"
#include "IslandJournalPanel.h"
#include "IslandPlayerList.h"
#include "IslandPlayerRow.h"
#include "IslandResultsPanel.h"
#include "IslandTableFixture.h"
#include "IslandTexts.h"

namespace jz::test {
namespace {

// Names count from 1 and indexes from 0, so cell 2 is "海风 3". The whole board is replaced,
// whatever the view held before.
json with_board(json view) {
    json cells = json::array();
    for (int i = 0; i < 8; ++i)
        cells.push_back({{"index", i}, {"kind", "property"}, {"name", "海风 " + std::to_string(i + 1)}, {"owner", -1},
                         {"price", 200}, {"baseRent", 20}, {"level", 0}});
    view["board"] = cells;
    return view;
}

class IslandTableHudTest : public IslandTableFixture {
protected:
    // Dereferences the list's row unchecked, so the seat must be in the last view sent.
    const IslandPlayerRow& row(int seat) const { return *screen->player_list()->row(seat); }
    QString cash(int seat) const { return QString::fromStdString(row(seat).text().cash); }
    static QString u(const char* s) { return QString::fromUtf8(s); }
};

TEST_F(IslandTableHudTest, StartingTextsThenTheViewsLines) {
    // No view has been sent yet: these are the texts the screen starts with, and the player list
    // is empty.
    EXPECT_EQ(screen->title_line()->text(), u("酷噜海岛"));
    EXPECT_EQ(screen->subtitle_line()->text(), u("JORVI ZET · 大富翁"));
    EXPECT_EQ(screen->turn_line()->text(), u("正在登岛…"));
    EXPECT_EQ(screen->detail_line()->text(), u("每次掷骰前进，购地后可升至三级。"));
    EXPECT_EQ(screen->log_line()->text(), u("经过起点 +200 · 点击草坪查看地产"));
    EXPECT_TRUE(screen->player_list()->seats().empty());

    json view = with_board(island_view("roll", 0, {{"currentSeat", 1}, {"round", 2}, {"maxRounds", 10}}));
    // A map id the screen does not know gives the general title instead of the island's name.
    view["options"]["mapId"] = "elsewhere";
    send(view);
    EXPECT_EQ(screen->title_line()->text(), u("大富翁"));
    EXPECT_EQ(screen->turn_line()->text(), u("第 2 / 10 轮   ·   Bo"));
    EXPECT_EQ(screen->dice_label()->text(), u("骰子"));
    EXPECT_EQ(screen->detail_line()->text(), u("Bo · 海风 1"));
    EXPECT_EQ(screen->player_list()->seats(), (std::vector<int>{0, 1, 2}));

    // Setup hides the bottom bar and the camera row and disables the ranking.
    send(with_board(island_view("setup")));
    // isHidden tells whether the widget itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(screen->detail_line()->isHidden());
    EXPECT_TRUE(screen->camera_row()->isHidden());
    EXPECT_FALSE(screen->leaderboard_button()->isEnabled());
}

TEST_F(IslandTableHudTest, ATappedPlotStaysDescribedUntilALocalTurnActionAndNoticesLastOneRender) {
    send(with_board(island_view("roll", 0, {{"currentSeat", 1}})));
    screen->tap_plot(2);
    EXPECT_EQ(screen->detail_line()->text(), u("海风 3 · 售价 200 · 初始租金 20"));
    // The turn passes to seat 2 and then to the local seat 0, and the plot stays described:
    // neither a new turn nor a new view clears the choice.
    send(with_board(island_view("end", 0, {{"currentSeat", 2}, {"turnId", 2}})));
    send(with_board(island_view("roll", 0, {{"currentSeat", 0}, {"turnId", 3}})));
    EXPECT_EQ(screen->detail_line()->text(), u("海风 3 · 售价 200 · 初始租金 20"));

    emit link.notice(u("还没轮到你"));
    settle();
    EXPECT_EQ(screen->log_line()->text(), u("还没轮到你"));
    frame(16);  // per-frame work leaves the notice alone
    EXPECT_EQ(screen->log_line()->text(), u("还没轮到你"));

    // The local action clears both at once: the selection goes back to -1, so the detail line
    // describes the current player again, and the notice gives way to the usual hint.
    screen->send_action("roll");
    EXPECT_EQ(screen->selected(), -1);
    EXPECT_EQ(screen->detail_line()->text(), u("Ann · 海风 1"));
    EXPECT_EQ(screen->log_line()->text(), u("点击草坪查看地产"));
}

TEST_F(IslandTableHudTest, RankedRowsAndTheWalletOriginFollowTheSeat) {
    // With no row for the seat, the origin is a fixed point. Seat 5 gets the same one below, as
    // the view has three players.
    EXPECT_EQ(screen->player_origin(0), QPointF(100, 140));
    json view = with_board(island_view("roll", 0, {{"dice", {3, 4}}}));
    view["players"][1]["character"] = 1;
    view["players"][2]["kind"] = "ai";
    // The ranks run against the seat order, so a list that ignored them would come out as 0, 1, 2.
    // The tag still follows the seat: seat 2 is P3 although it ranks first.
    view["leaderboard"] = {{{"seat", 2}, {"rank", 1}}, {{"seat", 1}, {"rank", 2}}, {{"seat", 0}, {"rank", 3}}};
    send(view);
    ASSERT_EQ(screen->player_list()->seats(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(row(2).text().name, "#1 Cy");
    EXPECT_EQ(row(2).text().tag, "P3");
    EXPECT_NE(screen->player_list()->row(2)->findChild<QWidget*>(QStringLiteral("PlayerIdentity_2")), nullptr);

    // Seat 0 stands last, and its wallet starts from its row.
    const QWidget* row = screen->player_list()->row(0);
    // The row's centre is mapped into the screen's coordinates, which player_origin uses; the
    // row's own position is relative to its parent.
    const QPointF centre = QPointF(row->mapTo(screen.get(), row->rect().center()));
    EXPECT_EQ(screen->player_origin(0), centre);
    EXPECT_GT(screen->player_origin(0).y(), screen->player_origin(2).y());
    EXPECT_EQ(screen->player_origin(5), QPointF(100, 140));
    // Saves a picture to the working directory when the variable is set; no check depends on it.
    if (qEnvironmentVariableIsSet("JZ_SHOTS")) screen->grab().toImage().save("island_table_hud.png");
}

TEST_F(IslandTableHudTest, CashEmphasisShowsForItsTimeInItsColour) {
    send(island_view("roll", 0));
    screen->cash_emphasis(0, -45);
    settle();
    // The loss is written with the minus sign U+2212, not the ASCII hyphen, so a comparison with
    // "-45" would fail.
    EXPECT_EQ(cash(0), u("1500 金币  \u221245"));
    EXPECT_EQ(row(0).cash_color(), QColor("#ffdb84"));
    // Seat 0's emphasis starts at 0 and seat 1's at 600. At 600 + 499 = 1099 ms the first still
    // shows and at 1100 it is gone, while the second, then 500 ms old, stays. Each seat thus has
    // its own time.
    frame(600);
    screen->cash_emphasis(1, 30);
    frame(499);
    EXPECT_EQ(cash(0), u("1500 金币  \u221245"));
    frame(1);
    EXPECT_EQ(cash(0), u("1500 金币"));
    EXPECT_EQ(cash(1), u("1500 金币  +30"));
    EXPECT_EQ(row(0).cash_color(), island::seat_color(0));
}

TEST_F(IslandTableHudTest, CompactRowsBelow620High) {
    // Ann has character 2 and Bo has none, so the two kinds of lower line are both on show.
    send(island_view("roll", 0, {{"players", {island_player(0, "Ann", 1500, 2), island_player(1, "Bo")}}}));
    // Exactly 620 still has the lower lines; at 600 they are gone and the row is less than 60
    // high.
    screen->resize(1280, 620);
    settle();
    EXPECT_EQ(row(0).lower_lines().front(), u("薄荷花匠"));
    EXPECT_EQ(row(1).lower_lines(), QStringList{u("正在选择角色")});
    screen->resize(1280, 600);
    settle();
    EXPECT_TRUE(row(1).lower_lines().isEmpty());
    EXPECT_LT(row(1).height(), 60);
}

TEST_F(IslandTableHudTest, OwnRowOpensTheAssetsOutsideThePreparation) {
    // The local seat is 1 here, so the assets button must sit in the second row and not simply in
    // the first.
    send(island_view("characters", 1));
    Pressable* mine = screen->player_list()->assets_button();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->parentWidget(), screen->player_list()->row(1));
    EXPECT_FALSE(mine->isEnabled());
    EXPECT_EQ(row(1).lower_lines(), QStringList{u("正在选择角色")});

    send(island_view("roll", 1, {{"selfAssets", {{"cash", 1500}, {"properties", json::array()}}}}));
    // Looked up again after the new view, so the test does not rely on the earlier button still
    // being the one in use.
    mine = screen->player_list()->assets_button();
    EXPECT_EQ(mine->toolTip(), u("查看我的本局资产"));
    EXPECT_EQ(row(1).lower_lines().back(), u("查看资产 ›"));
    QTest::mouseClick(mine, Qt::LeftButton);
    settle();
    EXPECT_FALSE(screen->assets_panel()->isHidden());
}

TEST_F(IslandTableHudTest, CameraRowHighlightsTheBoardsModeAndRestylesOnlyOnChange) {
    IslandCameraRow* row = screen->camera_row();
    using Mode = IslandCameraRow::Mode;
    EXPECT_FALSE(row->button(Mode::FollowSelf)->isEnabled());  // no own seat yet
    send(island_view("roll", 0));
    frame(16);
    EXPECT_TRUE(row->button(Mode::FollowSelf)->isEnabled());
    // The count is compared across a frame in which nothing changed; a row restyled on each frame
    // would raise it.
    const int restyles = row->restyles();
    frame(16);
    EXPECT_EQ(row->restyles(), restyles);

    struct Step {
        Mode press;
        Mode after;
    };
    // A second press on the active following mode turns following off.
    for (const Step& step : {Step{Mode::Follow, Mode::Follow}, Step{Mode::FollowSelf, Mode::FollowSelf},
                             Step{Mode::Follow, Mode::Follow}, Step{Mode::Follow, Mode::Overview},
                             Step{Mode::FollowSelf, Mode::FollowSelf}, Step{Mode::FollowSelf, Mode::Overview},
                             Step{Mode::Follow, Mode::Follow}, Step{Mode::Overview, Mode::Overview}}) {
        // The click alone is not enough: the row is read after a frame, in which it picks up the
        // board's mode. The steps run on from one another, so the fourth, Follow while already
        // following, gives Overview.
        QTest::mouseClick(row->button(step.press), Qt::LeftButton);
        frame(16);
        EXPECT_EQ(row->mode(), step.after);
        // Checks all three buttons, so a highlight left on the previous mode fails as well as one
        // missing from the new mode.
        for (Mode m : {Mode::Overview, Mode::Follow, Mode::FollowSelf})
            EXPECT_EQ(row->button(m)->findChild<QLabel*>()->palette().color(QPalette::WindowText) == QColor("#ffd23f"),
                      m == step.after);
    }
}

TEST_F(IslandTableHudTest, RankingAndHistoryButtonsOpenTheJournalOrTheResults) {
    json view = island_view("roll", 0);
    // Three full rows in seat order, with equal assets, for the journal and the results to list.
    view["leaderboard"] = json::array();
    for (int seat = 0; seat < 3; ++seat)
        view["leaderboard"].push_back({{"seat", seat}, {"rank", seat + 1}, {"netAssets", 1500}, {"cash", 1500},
                                       {"propertyValue", 0}, {"debtPrincipal", 0}, {"propertyCount", 0},
                                       {"unmortgagedCount", 0}, {"bankrupt", false}});
    send(view);
    QTest::mouseClick(screen->camera_row()->history_button(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(screen->journal_panel()->isHidden());
    // Closed before the second half, so that the match ends with no journal open.
    screen->journal_panel()->close_panel();
    settle();

    view["phase"] = "finished";
    view["winners"] = {0};
    send(view);
    // Hidden by hand first, so that the click alone can account for the panel being visible at the
    // end.
    screen->results_panel()->hide();
    QTest::mouseClick(screen->leaderboard_button(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(screen->results_panel()->isHidden());
}

TEST_F(IslandTableHudTest, ARenderAfterALanguageChangeTranslatesTheHud) {
    // A limit of 0 rounds, unlike the 10 in the first test, so the turn line is also translated in
    // that form.
    send(island_view("roll", 0, {{"round", 3}, {"maxRounds", 0}}));
    I18n::set_locale("en");
    // The same view with a higher version, sent after the switch, so the texts are checked after a
    // render in the new language.
    send(island_view("roll", 0, {{"round", 3}, {"maxRounds", 0}, {"version", 2}}));
    EXPECT_FALSE(screen->turn_line()->text().contains(u("轮")));
    // Checks that the Chinese words are gone, not what replaces them, so a change of English
    // wording does not break the test.
    EXPECT_FALSE(screen->subtitle_line()->text().contains(u("大富翁")));
    EXPECT_FALSE(screen->camera_row()->button(IslandCameraRow::Mode::Overview)->findChild<QLabel*>()->text().contains(
        u("全岛")));
    I18n::set_locale("zh_CN");
}

}  // namespace
}  // namespace jz::test
