// The journal: the history page's event cards from the effect, the ranking page with its winner
// banner and ties, the reduced-motion switch, the bottom button, and rebuilding only when phase,
// records or language changed.
#include <QSignalSpy>

#include "JsonRead.h"
#include "IslandEventJournal.h"
#include "IslandJournalPanel.h"
#include "PanelScreen.h"
#include "Toggle.h"

namespace jz {
namespace {

using test::island_view;

// Drives a real journal panel with a stub journal and hand-made views, then finds the built
// widgets by object name and checks their texts, colours, visibility and rebuild counts. The
// journal supplies the event records, titles, seat labels and the reduced-motion state, while the
// view supplies phase, players, winners and leaderboard. open_for picks the page and hands over
// the journal's address; consume_view then feeds later views to the open panel. Because the panel
// reads the same journal object again, a test can edit the records between two views and expect
// the change on the page.
class FakeJournal : public IslandEventJournal {
public:
    json history_entries() const override { return entries; }
    bool reduced_motion() const override { return reduced; }
    // Decides the sign of an amount: a listed type shows as spent, any other as gained. So
    // bank_redeem with 80 gives "−80 金币", while coin with 60 gives "+60 金币".
    bool is_payment(const std::string& type) const override {
        return type == "rent" || type == "bank_redeem" || type == "buy" || type == "purchase";
    }
    // An empty result makes the panel fall back to its general title, which the item_used record
    // relies on to get "海岛事件".
    std::optional<std::string> title(const std::string& type) const override {
        if (type == "rent") return "支付租金";
        if (type == "bank_redeem") return "银行赎回";
        return std::nullopt;
    }
    // Labels count from one and the seat is not range-checked, so seat 0 gives "P1" and seat 7
    // gives "P8".
    QString who(int seat) const override { return QStringLiteral("P%1").arg(seat + 1); }
    QString describe(const json& event) const override { return QString::fromStdString(read_string(event, "type")); }

    json entries = json::array();
    bool reduced = false;
};

// Only the net assets depend on the seat, falling by 100 each: seat 0 has 2000, seat 2 has 1800.
// The other amounts are the same for each seat, so expected texts can be written out in full.
json leaderboard_entry(int seat, int rank, bool bankrupt = false) {
    return {{"seat", seat},       {"rank", rank},         {"bankrupt", bankrupt}, {"netAssets", 2000 - 100 * seat},
            {"cash", 1200},       {"propertyValue", 900}, {"debtPrincipal", 100}, {"propertyCount", 3},
            {"unmortgagedCount", 2}};
}

// The panel is a member and also a Qt child of the screen. It is destroyed before the base fixture
// and leaves its parent then, so the screen does not delete it a second time.
class JournalPanelTest : public test::PanelScreen {
protected:
    JournalPanelTest() : panel(&screen) { panel.setGeometry(screen.rect()); }
    // Runs pending Qt events before searching and returns null when no child has the name. Hidden
    // widgets are found too, so tests that care about visibility ask for it separately.
    template <typename W = QWidget>
    W* find(const QString& name) const {
        QCoreApplication::processEvents();
        return panel.findChild<W*>(name);
    }
    // Collects captions in child order, hidden ones included, so a comparison with a whole list
    // also proves that nothing extra was built.
    QStringList texts(const QWidget* in) const {
        QStringList out;
        for (Caption* c : in->findChildren<Caption*>()) out << c->text();
        return out;
    }
    FakeJournal journal;
    // Declared after the journal so that it is destroyed first and never outlives the object it
    // points to.
    IslandJournalPanel panel;
};

TEST_F(JournalPanelTest, EmptyHistoryInvitesTheJourney) {
    panel.open_for(island_view("roll"), &journal, "history");
    EXPECT_EQ(panel.heading()->text(), "海岛旅行手记");
    EXPECT_EQ(panel.subtitle()->text(), "最近 0 条事件");
    EXPECT_EQ(texts(panel.cards()), QStringList({"旅程刚刚开始，新的海岛故事会出现在这里。"}));
    EXPECT_EQ(text_of(panel.continue_button()), "继续旅行");
}

TEST_F(JournalPanelTest, HistoryShowsTheNewest64WithSymbolsAndAmounts) {
    // Ids run downwards, so the newest record is at index 0 and the three replacements below keep
    // ids 70, 69 and 68 in place.
    for (int id = 70; id >= 1; --id) journal.entries.push_back({{"id", id}, {"type", "turn"}, {"seat", id % 3}});
    // This record has no title, no amount and a seat that no player holds, so it exercises the
    // fallbacks together.
    journal.entries[0] = {{"id", 70}, {"type", "item_used"}, {"seat", 7}};
    journal.entries[1] = {{"id", 69}, {"type", "bank_redeem"}, {"seat", 1}, {"amount", 80}, {"before", 300}, {"after", 220}};
    journal.entries[2] = {{"id", 68}, {"type", "coin"}, {"seat", 2}, {"amount", 60}};
    panel.open_for(island_view("roll"), &journal, "history");
    EXPECT_EQ(panel.subtitle()->text(), "最近 64 条事件");
    // Of 70 records the newest 64 stay: ids 70 down to 7. Id 6 is the first one dropped, so both
    // sides of the limit are checked.
    EXPECT_TRUE(find("EventCard_70"));
    EXPECT_TRUE(find("EventCard_7"));
    EXPECT_FALSE(find("EventCard_6"));

    QWidget* used = find("EventCard_70");
    EXPECT_EQ(used->findChild<Caption*>("EventSymbol")->text(), "✦");
    EXPECT_EQ(used->findChild<Caption*>("EventTitle")->text(), "海岛事件");
    QWidget* redeem = find("EventCard_69");
    // The expected sign is the typographic minus, not the ASCII hyphen; the two do not compare
    // equal.
    EXPECT_EQ(redeem->findChild<Caption*>("EventSymbol")->text(), "−");
    EXPECT_EQ(redeem->findChild<Caption*>("EventTitle")->text(), "银行赎回");
    EXPECT_EQ(redeem->findChild<Caption*>("EventAmount")->text(), "−80 金币");
    EXPECT_EQ(redeem->findChild<Caption*>("EventAmount")->color(), QColor("#ffbc9b"));
    EXPECT_TRUE(texts(redeem).contains("余额 300 → 220"));
    EXPECT_EQ(find("EventCard_68")->findChild<Caption*>("EventAmount")->text(), "+60 金币");
    EXPECT_EQ(find("EventCard_68")->findChild<Caption*>("EventAmount")->color(), QColor("#a2e8bb"));
    EXPECT_EQ(find("EventCard_68")->findChild<Caption*>("EventSymbol")->text(), "+");
    // Seat 7 is out of range and takes the fallback yellow; seat n takes colour n mod 6.
    EXPECT_EQ(find("EventCard_69")->findChild<Caption*>("EventSymbol")->color(), QColor("#58b5ff"));
    shot("journal_history");
}

TEST_F(JournalPanelTest, PagesSwitchAndShorterHistoriesLeaveNoOldCards) {
    for (int id = 5; id >= 1; --id) journal.entries.push_back({{"id", id}, {"type", "turn"}, {"seat", 0}});
    panel.open_for(island_view("roll", 0, {{"leaderboard", json::array({leaderboard_entry(0, 1)})}}), &journal, "history");
    EXPECT_TRUE(find("EventCard_5")->isVisibleTo(&panel));
    panel.open_for(island_view("roll", 0, {{"leaderboard", json::array({leaderboard_entry(0, 1)})}}), &journal, "ranking");
    // The lookup also finds hidden widgets, so a null result means the history cards are gone from
    // the panel, not just covered by the other page.
    EXPECT_FALSE(find("EventCard_5"));
    EXPECT_TRUE(find("RankCard_0"));
    // Drops ids 5, 4 and 3 from the front, leaving 2 and 1 for the shorter history.
    journal.entries.erase(journal.entries.begin(), journal.entries.begin() + 3);
    panel.open_for(island_view("roll"), &journal, "history");
    EXPECT_FALSE(find("RankCard_0"));
    EXPECT_FALSE(find("EventCard_5"));
    EXPECT_TRUE(find("EventCard_2")->isVisibleTo(&panel));
    EXPECT_EQ(panel.subtitle()->text(), "最近 2 条事件");
}

TEST_F(JournalPanelTest, FinishedTieCrownsBothAndBankruptNeverShines) {
    json view = island_view("finished", 0,
                            {{"winners", {0, 1}},
                             {"leaderboard", json::array({leaderboard_entry(0, 1), leaderboard_entry(1, 1),
                                                          leaderboard_entry(2, 3, true)})}});
    // No page is named here, and the panel opens on the ranking; the running match below does the
    // same.
    panel.open_for(view, &journal);
    EXPECT_EQ(panel.heading()->text(), "海岛荣誉榜");
    QWidget* banner = find("WinnerBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(texts(banner), QStringList({"本局并列首富", "Ann、Bo"}));
    for (const char* name : {"RankCard_0", "RankCard_1"}) {
        EXPECT_TRUE(find(name)->property("champion").toBool()) << name;
        EXPECT_EQ(find(name)->findChild<Caption*>("RankBadge")->text(), "#1");
    }
    // The last part of the name line marks the viewer's own card, since the view's own seat
    // defaults to 0.
    EXPECT_EQ(texts(find("RankCard_0")),
              QStringList({"#1", "P1 · Ann · 你", "净资产 2000 金币", "现金 1200 · 地产 900 · 抵押负债 100", "地产 3 块 · 未抵押 2 块"}));
    EXPECT_FALSE(find("RankCard_2")->property("champion").toBool());
    EXPECT_TRUE(texts(find("RankCard_2")).contains("旅程结束"));
    EXPECT_EQ(text_of(panel.continue_button()), "查看海岛");
    shot("journal_ranking");

    // Seat 1 is now the sole winner, while bankrupt seat 2 is given rank 1 as well. Rank 1 alone
    // must therefore not earn the champion look.
    view["winners"] = {1};
    view["leaderboard"][1]["rank"] = 1;
    view["leaderboard"][0]["rank"] = 2;
    view["leaderboard"][2]["rank"] = 1;
    panel.consume_view(view);
    EXPECT_EQ(texts(find("WinnerBanner")).first(), "本局海岛首富");
    EXPECT_FALSE(find("RankCard_2")->property("champion").toBool());
}

TEST_F(JournalPanelTest, RunningRankingHasNoBanner) {
    panel.open_for(island_view("roll", 0, {{"leaderboard", json::array({leaderboard_entry(0, 1)})}}), &journal);
    EXPECT_EQ(panel.heading()->text(), "海岛首富榜");
    EXPECT_FALSE(find("WinnerBanner"));
    EXPECT_TRUE(panel.motion_row()->isHidden());
}

TEST_F(JournalPanelTest, MotionSwitchFollowsTheEffectAndEmitsOnlyForTheUser) {
    // The spy is attached before opening, so a signal sent while the switch is being set from the
    // journal would be counted.
    QSignalSpy changed(&panel, &IslandJournalPanel::reduced_motion_changed);
    journal.reduced = true;
    panel.open_for(island_view("roll"), &journal, "history");
    EXPECT_FALSE(panel.motion_row()->isHidden());
    EXPECT_TRUE(panel.motion_switch()->is_on());
    EXPECT_EQ(changed.count(), 0);
    press(panel.motion_switch());
    ASSERT_EQ(changed.count(), 1);
    // The switch started on, so one press must report false.
    EXPECT_FALSE(changed[0][0].toBool());
}

TEST_F(JournalPanelTest, RebuildsOnlyWhenPhaseRecordsOrLanguageChange) {
    journal.entries = json::array({{{"id", 1}, {"type", "rent"}, {"seat", 0}, {"amount", 30}}});
    json view = island_view("roll");
    panel.open_for(view, &journal, "history");
    const int built = panel.rebuild_count();
    // The remaining time changes with nearly every view; if it triggered a rebuild, the page would
    // be built again and again while being read.
    view["remainingMs"] = 12;
    panel.consume_view(view);
    EXPECT_EQ(panel.rebuild_count(), built);
    journal.entries.push_back({{"id", 2}, {"type", "turn"}, {"seat", 1}});
    panel.consume_view(view);
    EXPECT_EQ(panel.rebuild_count(), built + 1);
    // The language change alone must rebuild the page, without a new view being fed in.
    I18n::set_locale("en");
    EXPECT_EQ(panel.rebuild_count(), built + 2);
    EXPECT_EQ(panel.heading()->text(), "Island travel journal");
    EXPECT_EQ(find("EventCard_1")->findChild<Caption*>("EventAmount")->text(), "−30 coins");
    shot("journal_history_en");
    resize(&panel, {844, 390});
    // On the 844 by 390 screen the box is centred: (844 − 680) / 2 = 82 at the sides, and 390 − 2
    // × 12 = 366 high.
    EXPECT_EQ(panel.box_rect(), QRect(82, 12, 680, 366));
    shot("journal_phone_en");
}

TEST_F(JournalPanelTest, UntrustedRecordsNeverBreakThePage) {
    // The number and the string are not objects and are left out. The third record is an object
    // with wrongly typed fields and still counts, hence one event.
    journal.entries = json::array({7, "x", {{"id", "a"}, {"type", 3}, {"seat", -9}, {"amount", "lots"}}});
    panel.open_for(island_view("roll"), &journal, "history");
    EXPECT_EQ(panel.subtitle()->text(), "最近 1 条事件");
    // Seat 9 has no player and "x" is no seat, so seat 0 is the one winner the banner can name.
    json view = island_view("finished", 0, {{"winners", {9, "x", 0}}, {"leaderboard", {1, json::object()}}});
    panel.open_for(view, &journal);
    EXPECT_EQ(texts(find("WinnerBanner")).last(), "Ann");
    resize(&panel, {844, 390});
    shot("journal_phone");
}

}  // namespace
}  // namespace jz
