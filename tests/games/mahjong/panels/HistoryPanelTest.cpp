// The history panel and the share card over a stored history: which cards open, the order of the
// hands, summaries, wildcard marks, exports started twice or abandoned, clearing, the caption and
// the rendered picture.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "FakeDevice.h"
#include "DeviceContext.h"
#include "I18n.h"
#include "HistorySamples.h"
#include "MahjongHistory.h"
#include "HandTile.h"
#include "HistoryPanel.h"
#include "MahjongShareCard.h"
#include "Caption.h"
#include "Pressable.h"
#include "ModalHost.h"
#include "ModalScripts.h"

namespace jz {
namespace {

using namespace test::history;

// A global that test_now() reads through MahjongHistory::unix_now. It stands still unless a test
// moves it and outlives each test, so SetUp sets it back to the same second.
int64_t g_now = 1767139200;
int64_t test_now() { return g_now; }

// The least a screen offers its panels: its area, toasts and closing.
class PanelHost : public QWidget, public ModalHost {
public:
    JorviZetApp* app() const override { return nullptr; }
    QSize size() const override { return QWidget::size(); }
    SafeInsets safe() const override { return {}; }
    bool is_landscape() const override { return true; }
    // Counts the call even for a null panel. The call can come from inside the panel's own click
    // handling, as on the second tap of Clear, so the panel is left to deleteLater and goes when
    // settle() sends the deferred deletes.
    void close_modal(JZModal* panel) override {
        ++closed;
        if (panel) panel->deleteLater();
    }
    void toast(const QString& text) override { toasts << text; }

    QStringList toasts;
    int closed = 0;
};

// Searches the whole tree below the widget but not the widget itself, and takes hidden captions
// too, so text in a folded card is found as well.
QStringList texts_in(QWidget* widget) {
    QStringList out;
    for (Caption* caption : widget->findChildren<Caption*>())
        if (!caption->text().isEmpty()) out << caption->text();
    return out;
}

class HistoryPanelTest : public test::FakeDevice {
protected:
    void SetUp() override {
        test::FakeDevice::SetUp();
        // The hook is static and would reach into later tests, which is why TearDown puts it back
        // to null.
        MahjongHistory::unix_now = &test_now;
        g_now = 1767139200;
        // open() asks ModalScripts for the panel by the name "history", so the registration has to
        // come before the first open().
        HistoryPanel::register_modal();
        host.resize(1280, 720);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    void TearDown() override {
        MahjongHistory::unix_now = nullptr;
        test::FakeDevice::TearDown();
    }
    // An empty match_id asks for no particular session. The cast is unchecked and relies on
    // "history" standing for HistoryPanel.
    HistoryPanel* open(const std::string& match_id = {}) {
        ModalArgs args;
        args.match_id = match_id;
        return static_cast<HistoryPanel*>(host.add_modal(&host, ModalScripts::by_name("history"), args));
    }
    // processEvents() alone leaves deleteLater() requests waiting when no exec() loop runs, so
    // they are sent explicitly, for all objects. After this call a panel closed through the host
    // is gone.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Turns of the event loop until `done` holds, at most two seconds.
    template <typename Done>
    static bool wait_for(Done done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 2000) settle();
        // Asked once more after the loop, so a condition met in the last turn before the time
        // limit still counts.
        return done();
    }
    // A failed assertion here returns from tap() alone; the calling test records the failure and
    // runs on.
    static void tap(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    QStringList saved_pictures() {
        return QDir(QDir(device().pictures_folder).filePath("JorviZet")).entryList({"*.png"}, QDir::Files);
    }
    // isVisibleTo(panel) tells whether the details would show if the panel did, so the answer
    // depends on the folding of the cards and not on the panel's own state on screen.
    static std::vector<QWidget*> open_details(HistoryPanel* panel) {
        std::vector<QWidget*> out;
        for (QWidget* details : panel->findChildren<QWidget*>("SessionDetails"))
            if (details->isVisibleTo(panel)) out.push_back(details);
        return out;
    }

    I18n i18n;
    PanelHost host;
};

TEST_F(HistoryPanelTest, EmptyHistoryShowsOnlyTheTwoLineText) {
    HistoryPanel* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->findChild<Caption*>("EmptyText"), nullptr);
    // A null result means that the widget was never built, which is stricter than being hidden.
    EXPECT_EQ(panel->findChild<QWidget*>("Summary"), nullptr);
    EXPECT_EQ(panel->findChild<QWidget*>("SessionList"), nullptr);
    EXPECT_EQ(panel->findChild<QWidget*>("Clear"), nullptr);
    EXPECT_TRUE(texts_in(panel).contains("还没有战局记录\n打完一局麻将后会自动记录在这里"));
}

TEST_F(HistoryPanelTest, OpensTheAskedSessionOrTheNewest) {
    for (const char* match : {"m-old", "m-mid", "m-new"}) {
        ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished(match, 1), "Room"));
        // The sessions fall on 1767139200, 1767139201 and 1767139202, so "newest" has one clear
        // answer: m-new.
        ++g_now;
    }
    struct Case {
        std::string match_id;
        int open_index;  // in stored order (newest first); -1: none
    };
    // m-mid was recorded second of three and lies at index 1. An unknown id opens nothing and does
    // not fall back to the newest, while an empty id opens index 0, m-new.
    for (const Case& c : {Case{"m-mid", 1}, Case{"m-unknown", -1}, Case{"", 0}}) {
        SCOPED_TRACE(c.match_id);
        HistoryPanel* panel = open(c.match_id);
        const auto cards = panel->findChildren<QWidget*>("SessionDetails");
        ASSERT_EQ(cards.size(), 3);
        const auto opened = open_details(panel);
        if (c.open_index < 0) {
            EXPECT_TRUE(opened.empty());
        } else {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], cards[c.open_index]);
        }
        // Deleted at once, without waiting for the event loop, so the next case starts on a host
        // with no panel left over.
        delete panel;
    }
}

TEST_F(HistoryPanelTest, ListsHandsNewestFirstAndTheCardOldestFirst) {
    json robbed = win_result();
    robbed["is_rob_gang"] = true;
    robbed["loser_seat"] = 2;
    robbed["winner_seat"] = 0;
    // Listed by seat: seat 0, the local player, takes the 2000 that seat 2, Leo, pays. The head of
    // hand 2 must therefore read +2000.
    robbed["score_changes"] = {2000, 0, -2000, 0};
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 1, draw_result()), ""));
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 2, robbed), ""));
    json wild = win_result();
    // Holds 102 twice, the tile this test expects to be marked as wild, next to five tiles that
    // must stay plain.
    wild["winner_hand"] = {102, 102, 103, 104, 310, 310, 310};
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 3, wild), ""));

    // The wildcard is one static value shared with a running table. 205 differs from the 102
    // marked in the stored hand, so a table setting that leaks into the history would show, and so
    // would one left changed.
    HandTile::wildcard = 205;
    HistoryPanel* panel = open();
    EXPECT_EQ(HandTile::wildcard, 205);  // the table's own setting is put back

    QStringList heads;
    // Joining the captions with "|" checks their order along with their text; startsWith below
    // leaves the later captions of each head open.
    for (Pressable* head : panel->findChildren<Pressable*>("HandHead")) heads << texts_in(head).join("|");
    ASSERT_EQ(heads.size(), 3);
    EXPECT_TRUE(heads[0].startsWith("第 3 局|AI 1 胡牌（你 点炮）· 3 番"));
    EXPECT_TRUE(heads[1].startsWith("第 2 局|你 胡牌（Leo 点炮，抢杠）· 3 番|+2000"));
    EXPECT_TRUE(heads[2].startsWith("第 1 局|流局"));

    // Same order as the heads: details[0] belongs to hand 3 with the wild tiles, details[2] to
    // hand 1, the draw.
    const auto details = panel->findChildren<QWidget*>("HandDetails");
    ASSERT_EQ(details.size(), 3);
    EXPECT_TRUE(texts_in(details[2]).contains("流局：牌墙已摸完"));
    EXPECT_TRUE(texts_in(details[0]).contains("东北麻将 · 南风圈 第 3 局"));
    EXPECT_TRUE(texts_in(details[0]).contains("Leo(庄) 0"));
    int marked = 0, tiles = 0;
    for (HandTile* tile : details[0]->findChildren<HandTile*>()) {
        ++tiles;
        EXPECT_EQ(tile->has_wild_mark(), tile->tile_id() == 102);
        marked += tile->has_wild_mark();
    }
    // The 7 is the length of the winner_hand set above. Of all eleven tiles the two 102s alone
    // carry the mark.
    EXPECT_EQ(tiles, 3 + 7 + 1);
    EXPECT_EQ(marked, 2);

    tap(panel->findChildren<Pressable*>("HandHead")[0]);
    settle();
    host.grab().save(QDir::current().filePath("history_panel.png"));  // for a look by eye

    // at(0) is the newest session, here the single one. The card is built without a parent, so the
    // unique_ptr owns it.
    std::unique_ptr<QWidget> card(MahjongShareCard::build(MahjongHistory::load_all(DeviceContext::current().data_path()).at(0)));
    QStringList lines;
    for (const QString& text : texts_in(card.get()))
        if (text.startsWith("第 ")) lines << text;
    // The reverse of the panel's order: the card tells the session from its first hand on.
    EXPECT_EQ(lines, (QStringList{"第 1 局", "第 2 局", "第 3 局"}));
}

TEST_F(HistoryPanelTest, QuickSecondShareTapMakesNoSecondPicture) {
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 1), "Room"));
    HistoryPanel* panel = open();
    Pressable* share = panel->findChild<Pressable*>("Share");
    tap(share);
    tap(share);
    // The export ends in later turns of the event loop, so it is still running after both taps and
    // the second one meets it.
    EXPECT_TRUE(panel->exporting());
    ASSERT_TRUE(wait_for([&] { return !panel->exporting(); }));
    // The name carries the second of the halted clock, so two exports could land on one file. The
    // single opening and the two toasts checked next are what rule out a second run.
    EXPECT_EQ(saved_pictures(), QStringList{"mahjong_1767139200.png"});
    EXPECT_EQ(opener->shown.size(), 1);
    EXPECT_EQ(host.toasts, (QStringList{"正在生成图片…", "已保存到 图片/JorviZet"}));

    const QImage picture(QDir(QDir(device().pictures_folder).filePath("JorviZet")).filePath(saved_pictures()[0]));
    std::unique_ptr<QWidget> card(MahjongShareCard::build(MahjongHistory::load_all(DeviceContext::current().data_path()).at(0)));
    EXPECT_EQ(picture.width(), MahjongShareCard::WIDTH);
    // The picture is as tall as a freshly built card asks to be, so its height follows the content
    // while the width is fixed.
    EXPECT_EQ(picture.height(), card->minimumSizeHint().height());
    EXPECT_GT(picture.height(), 600);
    picture.save(QDir::current().filePath("history_card.png"));
    EXPECT_EQ(picture.pixelColor(450, 5), QColor(0x26, 0x2a, 0x52));  // the navy header band

    // A panel closed while its export runs: nothing happens afterwards.
    tap(panel->findChild<Pressable*>("Save"));
    delete panel;
    settle();
    // More turns than the panel's deletion needs, to give a late callback of the abandoned export
    // the chance to run.
    for (int i = 0; i < 10; ++i) settle();
    EXPECT_EQ(opener->shown.size(), 1);
    // Two toasts from the share and one from the start of this save; a fourth would mean that the
    // export had reported after its panel was gone.
    EXPECT_EQ(host.toasts.size(), 3);
}

TEST_F(HistoryPanelTest, ClearingTakesTwoTaps) {
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 1), "Room"));
    HistoryPanel* panel = open();
    Pressable* clear = panel->findChild<Pressable*>("Clear");
    tap(clear);
    EXPECT_TRUE(texts_in(clear).contains("再点一次确认清空"));
    // The first tap changes the button's caption and nothing else: the session is still stored and
    // the panel still open.
    EXPECT_EQ(MahjongHistory::load_all(DeviceContext::current().data_path()).size(), 1u);
    EXPECT_EQ(host.closed, 0);
    tap(clear);
    EXPECT_TRUE(MahjongHistory::load_all(DeviceContext::current().data_path()).empty());
    EXPECT_EQ(host.toasts, QStringList{"战局记录已清空"});
    EXPECT_EQ(host.closed, 1);
    // Carries out the deleteLater() of the closed panel before another one opens on the same host.
    settle();
    HistoryPanel* again = open();
    EXPECT_NE(again->findChild<Caption*>("EmptyText"), nullptr);
}

TEST_F(HistoryPanelTest, CaptionNamesTheHandsAndTheStandings) {
    json first = win_result();
    first["score_changes"] = {-2000, 4000, 0, -2000};
    json second = win_result();
    // Totals by seat: -2000 + 2000 = 0, 4000 - 2000 = 2000, 0, and -2000. The caption runs from
    // the highest to the lowest, and the tie at 0 keeps seat order, 你 before Leo.
    second["score_changes"] = {2000, -2000, 0, 0};
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 1, first), ""));
    ASSERT_TRUE(MahjongHistory::record(DeviceContext::current().data_path(), finished("m-1", 2, second), ""));
    const json session = MahjongHistory::load_all(DeviceContext::current().data_path()).at(0);
    EXPECT_EQ(MahjongShareCard::caption(session), "酷噜派对麻将战局 · 共 2 局：AI 1 +2000，你 0，Leo 0，AI 2 -2000");
    I18n::set_locale("en");
    EXPECT_EQ(MahjongShareCard::caption(session), "Kulu Party mahjong · 2 hands: AI 1 +2000, You 0, Leo 0, AI 2 -2000");
    // The locale is shared by the whole process, so the tests that compare Chinese text need it
    // back.
    I18n::set_locale("zh_CN");
}

}  // namespace
}  // namespace jz
