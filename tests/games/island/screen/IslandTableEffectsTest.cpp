// The island table's effects and sheets: the dice throw stepped by the screen's frames, the event
// cards with their suspension when the connection goes, the activity bar in the header, the
// backpack's target rings, the reduced-motion switch, language changes and the sound sheet.
#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "IslandActivityBar.h"
#include "IslandDiceEffect.h"
#include "IslandEventEffect.h"
#include "IslandInventoryPanel.h"
#include "IslandJournalPanel.h"
#include "IslandMarketPanel.h"
#include "IslandTableFixture.h"
#include "JZModal.h"
#include "PlainBoardSurface.h"
#include "TableModalHost.h"

namespace jz::test {
namespace {

// The stand-in board that also counts how often its building animations were stopped.
class CountingBoard final : public IslandBoardSurface {
public:
    // Tests compare the exact count, so a repeated stop for the same loss would show as 2.
    int suspended = 0;
    bool reduced = false;
    json targets;
    void consume_view(const json&) override {}
    void set_selected(int) override {}
    void show_item_targets(const json& indices) override { targets = indices; }
    void suspend_construction() override { ++suspended; }
    void set_reduced_motion(bool on) override { reduced = on; }
    void reset_camera() override {}
    void set_follow(bool, bool) override {}
    bool following() const override { return false; }
    bool follow_self() const override { return false; }
    int self_seat() const override { return -1; }
};

// Coins differ in nothing but their id, which is what tells an event already seen from a new one.
json coin(int64_t id) {
    return {{"id", id}, {"matchId", "m1"}, {"type", "coin"}, {"seat", 0}, {"routeIndex", 5}, {"amount", 20},
            {"before", 100}, {"after", 120}, {"ageMs", 0}};
}

// Keeps eventSequence equal to the id of the last event, or 0 for an empty list. Callers pass a
// higher version with each later view of the same test.
json with_events(const std::string& phase, json events, int version) {
    return turn_view(phase, 1500, {{"events", events}, {"eventSequence", events.empty() ? json(0) : events.back()["id"]},
                                   {"version", version}});
}

// A throw by seat 1, not the local seat. The id tells one throw from the next, so a test that
// wants a second throw passes a new one.
json throw_view(int id, std::vector<int> dice) {
    return turn_view("moving", 1500, {{"dice", dice}, {"move", {{"id", id}, {"matchId", "m1"}, {"seat", 1},
                                                {"durationMs", 3200}, {"remainingMs", 3200}, {"pacing", "full"}}}});
}

const json BAY = {{"type", "tourism"}, {"group", "bay_house"}, {"startRound", 4}, {"endRound", 5}};

class IslandTableEffectsTest : public IslandTableFixture {
protected:
    // A fresh screen on `board` at 1280 × 720 (the fixture's stand-in board otherwise).
    void reopen(IslandBoardSurface* board) {
        // The new screen is built before the assignment destroys the old one, and both use the
        // same link and frame clock. What the link holds, such as its settings, therefore carries
        // over to the new screen.
        screen = std::make_unique<IslandTableView>(link, frames, nullptr, board);
        screen->resize(1280, 720);
        screen->show();
        settle();
    }
    void run(int ms) {
        // Steps in whole 16 ms frames and so rounds up: run(1000) is 63 frames, or 1008 ms.
        for (int t = 0; t < ms; t += 16) frame(16);
    }
};

TEST_F(IslandTableEffectsTest, TheThrowHidesItsValuesUntilTheRevealOnTheScreensFrames) {
    send(throw_view(7, {3, 4}));
    const IslandDiceEffect& dice = screen->dice_effect();
    EXPECT_TRUE(dice.is_concealing());
    EXPECT_TRUE(dice.shown());
    EXPECT_FLOAT_EQ(dice.timing().end_at, IslandDiceTiming::END_AT);
    run(1000);
    EXPECT_TRUE(dice.is_concealing());
    // The tolerance takes in the 8 ms by which the 63 frames overshoot one second.
    EXPECT_NEAR(dice.elapsed(), 1.0f, 0.05f);
    run(1000);
    // 126 frames have passed, 2016 ms in all, and the values are out.
    EXPECT_FALSE(dice.is_concealing());
    EXPECT_EQ(dice.dice_values(), (std::vector<int>{3, 4}));
    // 88 more frames bring the total to 3424 ms, by which time the dice have left the screen.
    run(1400);
    EXPECT_FALSE(dice.shown());
    // A view that is not a throw cancels one in progress.
    send(throw_view(8, {6, 6}));
    EXPECT_TRUE(dice.is_concealing());
    // No frame runs between the two views, so the view itself ends the throw and not the passing
    // of time.
    send(turn_view("end"));
    EXPECT_FALSE(dice.is_concealing());
    EXPECT_FALSE(dice.shown());
}

TEST_F(IslandTableEffectsTest, LosingTheConnectionClosesTheCardAndStopsTheBuilding) {
    auto* board = new CountingBoard;
    reopen(board);
    // A view without events goes first, so that coin 1 reaches the screen as something that
    // happened since.
    send(with_events("roll", json::array(), 1));
    send(with_events("end", json::array({coin(1)}), 2));
    frame(16);
    ASSERT_TRUE(screen->event_effect()->queue().showing());
    // Emitted on the link directly, with no new view, so closing the card cannot depend on one
    // arriving.
    emit link.connection_changed(QStringLiteral("reconnecting"));
    settle();
    EXPECT_FALSE(screen->event_effect()->queue().showing());
    EXPECT_EQ(board->suspended, 1);
    // Back online, the next view's new events show again.
    emit link.connection_changed(QStringLiteral("online"));
    send(with_events("end", json::array({coin(1), coin(2)}), 3));
    frame(16);
    EXPECT_TRUE(screen->event_effect()->queue().showing());
    // Coming back online and showing a card again do not stop the building a second time.
    EXPECT_EQ(board->suspended, 1);
}

TEST_F(IslandTableEffectsTest, SetupAndCharacterViewsShowNoEventCard) {
    send(with_events("roll", json::array(), 1));
    send(with_events("end", json::array({coin(1)}), 2));
    frame(16);
    ASSERT_TRUE(screen->event_effect()->queue().showing());
    // The same coin is still in the list; the phase alone closes the card, and without waiting for
    // a frame.
    send(with_events("characters", json::array({coin(1)}), 3));
    EXPECT_FALSE(screen->event_effect()->queue().showing());
}

TEST_F(IslandTableEffectsTest, TheActivityBarSharesTheHeaderWithTheTurnLine) {
    auto* turn = screen->findChild<QLabel*>(QStringLiteral("TurnLine"));
    ASSERT_NE(turn, nullptr);
    const int left = turn->x();
    json without = turn_view("roll");
    // Under this ruleset the bar is hidden and the turn line has the header to itself, which gives
    // the full width that the later sizes are measured against.
    without["options"]["ruleset"] = "p1";
    send(without);
    EXPECT_TRUE(screen->activity_bar()->isHidden());
    const int whole = turn->width();

    send(turn_view("roll", 1500, {{"nextEvent", BAY}, {"version", 2}}));
    ASSERT_FALSE(screen->activity_bar()->isHidden());
    // The turn line keeps 43% of the full width, cut to a whole number and capped at 320. The cap
    // takes over at a width of 745, where 0.43 * 745 = 320.35.
    EXPECT_EQ(turn->width(), std::min(320, int(0.43 * whole)));
    EXPECT_EQ(screen->activity_bar()->x(), left + turn->width() + 12);
    EXPECT_EQ(screen->activity_bar()->height(), turn->height());
    EXPECT_FALSE(screen->activity_bar()->compact());

    // On the narrower screen the two are stacked: the turn line is 22 high and the bar starts at
    // 24 or lower, as wide as the line and still inside their parent.
    screen->resize(1099, 720);
    EXPECT_TRUE(screen->activity_bar()->compact());
    EXPECT_EQ(turn->height(), 22);
    EXPECT_GE(screen->activity_bar()->y(), 24);
    EXPECT_LE(screen->activity_bar()->geometry().bottom(), turn->parentWidget()->height());
    EXPECT_EQ(screen->activity_bar()->width(), turn->width());
}

TEST_F(IslandTableEffectsTest, TheBackpacksTargetsAreRingedOnTheBoard) {
    // Two targets, cells 5 and 9; the board is expected to get their ids in this order.
    const json roadblock = {{"id", "item-3"}, {"type", "roadblock"}, {"available", true}, {"reason", ""},
                            {"discardAvailable", true}, {"targets", {{{"id", 5}, {"name", "珊瑚湾"}}, {{"id", 9}, {"name", "礁石"}}}}};
    send(turn_view("roll", 1500, {{"selfInventory", {roadblock}}}));
    press("InventoryButton");
    auto* use = screen->inventory_panel()->findChild<Pressable*>(QStringLiteral("Use_roadblock"));
    ASSERT_NE(use, nullptr);
    QTest::mouseClick(use, Qt::LeftButton);
    settle();
    // The cast holds because this test keeps the fixture's screen, which is given no board of its
    // own. It would be wrong after reopen with a CountingBoard.
    auto* board = static_cast<PlainBoardSurface*>(screen->board());
    EXPECT_EQ(board->item_targets(), (std::vector<int>{5, 9}));
    // Tapping one of the ringed cells ends the choice, so both rings go and not just the tapped
    // one.
    screen->tap_plot(9);
    EXPECT_TRUE(board->item_targets().empty());
}

TEST_F(IslandTableEffectsTest, ReducedMotionReachesTheEffectsBoardAndMarketAndIsKeptForTheRun) {
    auto* board = new CountingBoard;
    reopen(board);
    send(turn_view("roll"));
    EXPECT_FALSE(board->reduced);
    // Emits the panel's signal in place of a click on its switch, so this checks what the screen
    // does with the change and not the switch itself.
    emit screen->journal_panel()->reduced_motion_changed(true);
    // The link outlives the screen, so a setting stored there is still present for the next one.
    EXPECT_EQ(link.settings["island_reduced_motion"], true);
    EXPECT_TRUE(board->reduced);
    EXPECT_TRUE(screen->event_effect()->reduced_motion());
    EXPECT_TRUE(screen->market_panel()->reduced_motion);

    // A later screen of the same run starts reduced, and every view tells the board again.
    auto* next = new CountingBoard;
    // The link is the same, so the stored setting is all that tells this screen to start reduced.
    // The board is checked after a view has been sent.
    reopen(next);
    EXPECT_TRUE(screen->event_effect()->reduced_motion());
    send(turn_view("end", 1500, {{"version", 2}}));
    EXPECT_TRUE(next->reduced);
    EXPECT_TRUE(screen->market_panel()->reduced_motion);
}

TEST_F(IslandTableEffectsTest, ALanguageChangeRedrawsTheHeldViewInTheNewLanguage) {
    send(turn_view("roll", 1500, {{"nextEvent", BAY}}));
    const QString chinese = screen->activity_bar()->text();
    ASSERT_TRUE(chinese.contains(QString::fromUtf8("旅游旺季")));
    // No view is sent after the switch, so the new texts have to come from the view the screen
    // already holds.
    I18n::set_locale("en");
    settle();
    EXPECT_NE(screen->activity_bar()->text(), chinese);
    EXPECT_FALSE(screen->activity_bar()->text().contains(QString::fromUtf8("旅游旺季")));
    EXPECT_NE(text_of(button("RollButton")), QString::fromUtf8("掷骰子"));
    EXPECT_EQ(text_of(screen->findChild<Pressable*>(QStringLiteral("SoundSettings"))),
              QStringLiteral("Sound"));
    EXPECT_NE(text_of(screen->findChild<Pressable*>(QStringLiteral("ReturnToRoom"))), QString::fromUtf8("返回房间"));
    I18n::set_locale("zh_CN");
    settle();
    // Equal to the first text, so switching there and back leaves nothing of the other language
    // behind.
    EXPECT_EQ(screen->activity_bar()->text(), chinese);
    EXPECT_EQ(text_of(button("RollButton")), QString::fromUtf8("掷骰子"));

    // A roll in flight stays in flight through a language change: no second roll goes out.
    press("RollButton");
    ASSERT_TRUE(screen->waiting());
    I18n::set_locale("en");
    settle();
    EXPECT_TRUE(screen->waiting());
    EXPECT_FALSE(button("RollButton")->isEnabled());
    // Calls the screen directly, past the disabled button, to show that waiting blocks the action
    // itself. The count of 1 is the roll from the press.
    screen->send_action("roll");
    EXPECT_EQ(actions("roll"), 1);
    I18n::set_locale("zh_CN");
}

TEST_F(IslandTableEffectsTest, TheSoundSheetOpensOverEverythingAndClosesThroughTheHost) {
    send(turn_view("roll"));
    auto* sound = screen->findChild<Pressable*>(QStringLiteral("SoundSettings"));
    ASSERT_NE(sound, nullptr);
    QTest::mouseClick(sound, Qt::LeftButton);
    settle();
    TableModalHost& host = screen->modal_host();
    ASSERT_EQ(host.open_panels().size(), 1u);
    // Taken from the host's list while the sheet is open; it is not used again after the close
    // below.
    JZModal* sheet = host.open_panels()[0];
    EXPECT_FALSE(host.modal_layer()->isHidden());
    EXPECT_EQ(host.modal_layer()->geometry(), screen->rect());
    // Topmost of the screen's children, above every panel and effect.
    EXPECT_EQ(screen->children().last(), host.modal_layer());
    // The reduced surface: the screen's shape, no further panels, no insets.
    EXPECT_TRUE(host.is_landscape());
    EXPECT_FALSE(host.offers(ModalHost::Offer::OpenModal));
    EXPECT_EQ(host.safe().top, 0);
    // Taller than wide, so the host stops reporting landscape, and the layer takes the new size
    // while the sheet stays open.
    screen->resize(700, 900);
    EXPECT_FALSE(host.is_landscape());
    EXPECT_EQ(host.modal_layer()->size(), QSize(700, 900));

    // A toast through the host is a notice; closing with no panel does nothing.
    host.toast(QStringLiteral("saved"));
    EXPECT_EQ(screen->log_line()->text(), QStringLiteral("saved"));
    // A null panel must leave the open sheet alone, so the count is still 1 afterwards.
    host.close_modal(nullptr);
    EXPECT_EQ(host.open_panels().size(), 1u);
    host.close_modal(sheet);
    // Also runs the deletions Qt has deferred, so the checks below see the host after any such
    // cleanup.
    settle();
    EXPECT_TRUE(host.open_panels().empty());
    EXPECT_TRUE(host.modal_layer()->isHidden());
}

TEST_F(IslandTableEffectsTest, TheTopBarLeadsBackToTheRoomMidMatch) {
    send(turn_view("roll"));
    // The spy has to exist before the click, since it records only signals emitted after it is
    // attached.
    QSignalSpy back(screen.get(), &IslandTableView::return_to_lobby);
    auto* leave = screen->findChild<Pressable*>(QStringLiteral("ReturnToRoom"));
    ASSERT_NE(leave, nullptr);
    QTest::mouseClick(leave, Qt::LeftButton);
    settle();
    // Leaving is expected to mark the link as staying as well as to ask once for the lobby.
    EXPECT_TRUE(link.staying);
    EXPECT_EQ(back.count(), 1);
}

}  // namespace
}  // namespace jz::test
