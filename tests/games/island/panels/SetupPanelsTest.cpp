// The setup cover and the end confirmation: what host, guests and an offline device see, what
// each press emits, and when the dialogs close or lay out differently.
#include <QKeyEvent>
#include <QSignalSpy>

#include "IslandEndConfirmation.h"
#include "IslandSetupPanel.h"
#include "PanelScreen.h"

namespace jz {
namespace {

using test::island_view;

// Checks the setup panel and the end confirmation by feeding them views and pressing their
// buttons. Both follow the same cycle: a view sets what is shown and enabled, a press emits a
// signal and locks the controls, and a later view frees them or closes the dialog. The flags
// passed along with a view say whether this device is the host and whether it is online. Each
// fixture holds its dialog as a member over the shared screen, so the dialog is destroyed before
// its parent.
class SetupPanelTest : public test::PanelScreen {
protected:
    SetupPanelTest() : panel(&screen) { panel.setGeometry(screen.rect()); }
    json setup_view(const std::string& pacing) {
        json view = island_view("setup");
        view["options"]["pacing"] = pacing;
        return view;
    }
    IslandSetupPanel panel;
};

TEST_F(SetupPanelTest, GuestFollowsEveryHostChoiceWithEveryControlDisabled) {
    QSignalSpy changed(&panel, &IslandSetupPanel::options_changed);
    // The choice goes back to quick at the end, so a mark that was set once and never cleared
    // would be noticed.
    for (const char* pacing : {"quick", "full", "quick"}) {
        panel.consume_view(setup_view(pacing), false);
        // One side is a std::string so that the text is compared; two character pointers would
        // compare addresses.
        EXPECT_EQ(panel.choice("Pacing_quick")->property("selected").toBool(), pacing == std::string("quick"));
        EXPECT_EQ(panel.choice("Pacing_full")->property("selected").toBool(), pacing == std::string("full"));
        for (const char* name : {"Pacing_quick", "Pacing_full", "Map_kuloo_island"})
            EXPECT_FALSE(panel.choice(name)->isEnabled()) << name;
        EXPECT_FALSE(panel.confirm_button()->isEnabled());
        EXPECT_EQ(text_of(panel.confirm_button()), "等待房主确认");
        EXPECT_EQ(panel.status_line()->text(), "等待房主确认 · 设置实时同步，之后一起选择角色。");
    }
    // Following the host's choice must not emit anything, or a guest would send the options back
    // as a change of its own.
    EXPECT_EQ(changed.count(), 0);
    shot("setup_guest");
}

TEST_F(SetupPanelTest, HostChangeEmitsTheWholeRecordAndWaitsForAnswer) {
    QSignalSpy changed(&panel, &IslandSetupPanel::options_changed);
    QSignalSpy confirmed(&panel, &IslandSetupPanel::confirmed);
    panel.consume_view(setup_view("quick"), true);
    EXPECT_EQ(panel.status_line()->text(), "全部功能已开启 · 确认后一起选择角色。");
    EXPECT_EQ(text_of(panel.confirm_button()), "确认配置，选择角色");
    shot("setup_host");

    // The selected pacing and the only map send nothing.
    press(panel.choice("Pacing_quick"));
    press(panel.choice("Map_kuloo_island"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(panel.choice("Map_kuloo_island")->property("selected").toBool());

    press(panel.choice("Pacing_full"));
    ASSERT_EQ(changed.count(), 1);
    // The signal carries all options with just the pacing replaced, so the receiver can store the
    // record as it is and the other settings survive.
    json expected = setup_view("quick")["options"];
    expected["pacing"] = "full";
    EXPECT_EQ(changed[0][0].value<json>(), expected);
    // After sending a change, the panel waits for the answer. Presses on a choice or on confirm
    // are dropped meanwhile, so a second change cannot overtake the first and nothing is confirmed
    // while the options are unsettled.
    EXPECT_TRUE(panel.busy());
    press(panel.choice("Pacing_quick"));
    press(panel.confirm_button());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(confirmed.count(), 0);
    EXPECT_FALSE(panel.choice("Pacing_quick")->isEnabled());

    // release_wait ends the wait without a new view, so the host can act again when no changed
    // options arrive.
    panel.release_wait();
    EXPECT_TRUE(panel.choice("Pacing_quick")->isEnabled());
    press(panel.confirm_button());
    EXPECT_EQ(confirmed.count(), 1);
    // Confirming locks the panel in the same way, and here it is the next view that unlocks it.
    EXPECT_FALSE(panel.confirm_button()->isEnabled());
    panel.consume_view(setup_view("full"), true);
    EXPECT_TRUE(panel.confirm_button()->isEnabled());
    EXPECT_TRUE(panel.choice("Pacing_full")->property("selected").toBool());
}

TEST_F(SetupPanelTest, MissingPacingMarksFullAndOfflineDisablesAll) {
    json view = island_view("setup");
    // Without a pacing value the panel marks full, so one of the two choices is still shown as
    // selected.
    view["options"].erase("pacing");
    panel.consume_view(view, true, false);
    EXPECT_TRUE(panel.choice("Pacing_full")->property("selected").toBool());
    EXPECT_FALSE(panel.choice("Pacing_quick")->property("selected").toBool());
    EXPECT_EQ(panel.status_line()->text(), "连接已断开，重连后恢复设置。");
    EXPECT_FALSE(panel.choice("Pacing_quick")->isEnabled());
    EXPECT_FALSE(panel.confirm_button()->isEnabled());
    EXPECT_DOUBLE_EQ(panel.confirm_button()->opacity(), 0.5);
    shot("setup_offline");
    // The same view with the connection back restores full opacity; nothing else has to change in
    // the match.
    panel.consume_view(view, true, true);
    EXPECT_DOUBLE_EQ(panel.confirm_button()->opacity(), 1.0);
}

TEST_F(SetupPanelTest, BoxIsCentredAndPanelHidesOutsideSetup) {
    panel.consume_view(setup_view("quick"), true);
    // The box is centred at (1280 - 720) / 2 = 280 and (720 - 650) / 2 = 35. On the phone size it
    // keeps its width of 720, so x is 62, but its height shrinks to 390 - 2 × 12 = 366.
    EXPECT_EQ(panel.box_rect(), QRect(280, 35, 720, 650));
    EXPECT_EQ(panel.level(), 35);
    resize(&panel, {844, 390});
    EXPECT_EQ(panel.box_rect(), QRect(62, 12, 720, 366));
    shot("setup_phone");
    for (const char* phase : {"characters", "roll", "finished"}) {
        // The setup view comes first in each round, so the panel is showing again before the next
        // phase has to hide it.
        panel.consume_view(setup_view("quick"), true);
        panel.consume_view(island_view(phase), true);
        EXPECT_TRUE(panel.isHidden()) << phase;
    }
}

TEST_F(SetupPanelTest, UntrustedOptionsNeverBreakThePanel) {
    // Options may be null, a text, a list or a record with values of the wrong type. Reading a
    // field from these without checking its type would make nlohmann::json throw, so the panel
    // must check first and still open.
    for (json options : {json(nullptr), json("x"), json::array({1}), json{{"pacing", 7}, {"mapId", json::array()}}}) {
        json view = island_view("setup");
        view["options"] = options;
        panel.consume_view(view, true);
        EXPECT_TRUE(panel.isVisible());
    }
}

TEST_F(SetupPanelTest, LanguageChangeRetranslatesMapStatusAndConfirm) {
    panel.consume_view(setup_view("quick"), true);
    // No new view is sent: the panel renews its texts from the last one, including the map's name
    // and its line of details.
    I18n::set_locale("en");
    EXPECT_EQ(panel.status_line()->text(), "All features on · confirm, then everyone picks a character.");
    EXPECT_EQ(text_of(panel.confirm_button()), "Confirm and pick characters");
    EXPECT_EQ(text_of(panel.choice("Map_kuloo_island")), "Kuloo Island\n40-cell island loop · 22 plots · 2–6 players");
    shot("setup_host_en");
    resize(&panel, {844, 390});
    shot("setup_phone_en");
}

class EndConfirmationTest : public test::PanelScreen {
protected:
    EndConfirmationTest() : dialog(&screen) { dialog.setGeometry(screen.rect()); }
    IslandEndConfirmation dialog;
};

TEST_F(EndConfirmationTest, InPlayAsksToSettleAndClosesWhenFinished) {
    dialog.open_for(island_view("roll"), true);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.settling());
    EXPECT_EQ(dialog.message()->text(), "结束本局并按当前排行榜定胜负？将先结清待付款，展示最终排名。");
    shot("end_settle");
    // Moving from "roll" to "end" is still play, so the question stays valid and the dialog open.
    // Once the match is finished there is nothing left to settle, and it closes.
    dialog.consume_view(island_view("end"), true, true);
    EXPECT_TRUE(dialog.isVisible());
    dialog.consume_view(island_view("finished"), true, true);
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(EndConfirmationTest, OutsidePlayAsksToReturnAndStaysWhileThePhaseStaysOut) {
    // Before and after play the question is about going back to the room. It stays open while the
    // match remains on that side, as from "characters" to "setup", and closes when play begins,
    // because the text would then describe the wrong action.
    for (const char* phase : {"characters", "finished"}) {
        dialog.open_for(island_view(phase), true);
        EXPECT_EQ(dialog.message()->text(), "结束当前海岛旅行并让所有伙伴回到房间？") << phase;
        dialog.consume_view(island_view(phase == std::string("characters") ? "setup" : "finished"), true, true);
        EXPECT_TRUE(dialog.isVisible()) << phase;
        dialog.consume_view(island_view("roll"), true, true);
        EXPECT_TRUE(dialog.isHidden()) << phase;
    }
}

TEST_F(EndConfirmationTest, AnotherMatchOrNonHostCloses) {
    dialog.open_for(island_view("roll"), true);
    // The phase is the same, but the match is another one, so an answer given now would end a
    // match that the question was not about.
    dialog.consume_view(island_view("roll", 0, {{"matchId", "m2"}}), true, true);
    EXPECT_TRUE(dialog.isHidden());
    dialog.open_for(island_view("roll"), true);
    // The second argument says that this device is no longer the host, which closes the dialog
    // although match and phase are unchanged.
    dialog.consume_view(island_view("roll"), false, true);
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(EndConfirmationTest, OfflineDisablesConfirmUntilTheNextOnlineView) {
    QSignalSpy confirmed(&dialog, &IslandEndConfirmation::confirmed);
    // Here the second argument is the connection. The dialog still opens, but with the offline
    // notice in place of the question; the next online view brings back both the question and the
    // button.
    dialog.open_for(island_view("roll"), false);
    EXPECT_EQ(dialog.message()->text(), "连接已断开，重连后才能操作");
    EXPECT_FALSE(dialog.confirm_button()->isEnabled());
    press(dialog.confirm_button());
    EXPECT_EQ(confirmed.count(), 0);
    dialog.consume_view(island_view("roll"), true, true);
    EXPECT_TRUE(dialog.confirm_button()->isEnabled());
    EXPECT_EQ(dialog.message()->text(), "结束本局并按当前排行榜定胜负？将先结清待付款，展示最终排名。");
}

TEST_F(EndConfirmationTest, TwoQuickPressesConfirmOnceAndKeepOrEscapeClose) {
    QSignalSpy confirmed(&dialog, &IslandEndConfirmation::confirmed);
    dialog.open_for(island_view("roll"), true);
    press(dialog.confirm_button());
    // The first press disables the button, so the second emits nothing. A later view enables it
    // again, which lets the host retry if the match is still running.
    press(dialog.confirm_button());
    EXPECT_EQ(confirmed.count(), 1);
    dialog.consume_view(island_view("roll"), true, true);
    EXPECT_TRUE(dialog.confirm_button()->isEnabled());

    press(dialog.keep_button());
    EXPECT_TRUE(dialog.isHidden());
    dialog.open_for(island_view("roll"), true);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &escape);
    // An accepted key stops at the dialog; an ignored one would travel on to the parent widget,
    // which could act on Escape as well.
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_TRUE(dialog.isHidden());
}

TEST_F(EndConfirmationTest, NarrowWindowsStackTheButtons) {
    dialog.open_for(island_view("roll"), true);
    EXPECT_FALSE(dialog.stacked());
    // The box is centred: (1280 - 600) / 2 = 340 and (720 - 340) / 2 = 190.
    EXPECT_EQ(dialog.box_rect(), QRect(340, 190, 600, 340));
    resize(&dialog, {470, 800});
    EXPECT_TRUE(dialog.stacked());
    // In a narrow window the box leaves 16 on each side, 470 - 32 = 438, and is 420 high with the
    // buttons stacked, confirm below keep. If the window is too low for that, the height is
    // limited in the same way: 300 - 32 = 268.
    EXPECT_EQ(dialog.box_rect().size(), QSize(438, 420));
    EXPECT_GT(dialog.confirm_button()->y(), dialog.keep_button()->y());
    resize(&dialog, {470, 300});
    EXPECT_EQ(dialog.box_rect().height(), 268);
    shot("end_stacked");
    resize(&dialog, {844, 390});
    shot("end_phone");
}

TEST_F(EndConfirmationTest, LanguageChangeRetranslatesTheMessage) {
    dialog.open_for(island_view("characters"), true);
    // The dialog has to remember which of its questions it is showing, as no view comes with the
    // change of language.
    I18n::set_locale("en");
    EXPECT_EQ(dialog.message()->text(), "End this island trip and bring everyone back to the room?");
    shot("end_en");
}

}  // namespace
}  // namespace jz
