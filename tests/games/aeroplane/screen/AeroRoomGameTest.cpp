// The room screen over a fake link: opening, the texts of every phase and seat, replays, cues,
// sending with its wait, enabled states, the layout additions and views it must not trust.
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "AeroBoard.h"
#include "AeroDice.h"
#include "AeroPlayerCard.h"
#include "AeroRoomGame.h"
#include "AeroRoomViews.h"
#include "AeroScreenFixture.h"
#include "Caption.h"
#include "Panel.h"

namespace jz {
namespace {

using json = nlohmann::json;
using test::moving_view;
using test::playing_view;

// The link is declared before the screen, so it is destroyed after it. Keep that order, because
// the screen listens to the link for as long as it lives.
class AeroRoomGameTest : public test::AeroScreenTest {
protected:
    void SetUp() override {
        test::AeroScreenTest::SetUp();
        link.room = true;
    }
    // May be called again within one test. The new screen is built before the assignment destroys
    // the old one, so link flags must be set beforehand, and whatever is still in link.view
    // becomes the new screen's opening view.
    void open(QSize size = {1280, 900}) {
        screen = std::make_unique<AeroRoomGame>(link, frames, DevArgs::parse({"--aero-test"}));
        screen->resize(size);
        screen->show();
        frame();
    }
    // The view is stored before the signal goes out, so a screen sees the same state whether it
    // reads the link or the signal's argument.
    void send(const json& view) {
        link.view = view;
        emit link.game_view_changed(view);
    }
    QString status() const { return screen->status()->toolTip(); }
    QString detail() const { return screen->detail()->toolTip(); }
    QString roll_text() const { return AeroGame::button_text(screen->roll_button()); }
    // Needs a screen that was really built, since board() is null after a refused opening. The
    // back, rules and sound buttons are left out because they do not depend on the match.
    bool all_off() const {
        return !screen->roll_button()->isEnabled() && !screen->dice()->active && !screen->board()->interaction_enabled &&
               !screen->end_button()->isEnabled() && !screen->restart_button()->isEnabled();
    }

    test::FakeAeroLink link;
    std::unique_ptr<AeroRoomGame> screen;
};

TEST_F(AeroRoomGameTest, OpeningWithoutAMatchOfThisGameOrASeatGoesBackToTheRoomOnce) {
    // Each case breaks one condition and keeps the other two: 0 has no active match, 1 has a match
    // of another game, 2 has no seat for the member.
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        link.stays = 0;
        link.active = c != 0;
        link.game = c == 1 ? "mahjong" : "aeroplane";
        link.seated = c != 2;
        open();
        EXPECT_TRUE(screen->returning());
        EXPECT_FALSE(screen->built());
        EXPECT_EQ(screen->board(), nullptr);
        EXPECT_EQ(link.stays, 1);
        // Both signals are also reasons to go back. The count must stay at 1, because the way back
        // was already taken while opening.
        emit link.game_ended();
        emit link.room_left();
        EXPECT_EQ(link.stays, 1);
    }
}

TEST_F(AeroRoomGameTest, BeforeAnyViewItSyncsAndThenNamesTheRoomAndTheRound) {
    open();
    EXPECT_EQ(status(), "正在同步棋局…");
    EXPECT_EQ(detail(), "等待房主发送对局状态");
    EXPECT_EQ(screen->round_label()->text(), "第 1 局 · 第 1 轮");
    // With no view there is no turn and no known phase, so nothing that could send an action may
    // be enabled.
    EXPECT_TRUE(all_off());
    EXPECT_EQ(AeroGame::button_text(screen->back_button()), "‹ 返回房间");
    EXPECT_FALSE(screen->effects_button()->isVisible());
    EXPECT_EQ(AeroGame::button_text(screen->restart_button()), "再来一局");
    EXPECT_EQ(screen->end_button()->objectName(), "EndAeroplaneMatch");
    json v = playing_view();
    // The two numbers feed different words of one label: roundId 2 becomes 第 2 局 and roundNumber 7
    // becomes 第 7 轮. Until a view comes, both read 1.
    v["roundId"] = 2;
    v["roundNumber"] = 7;
    send(v);
    EXPECT_EQ(screen->mode_label()->text(), "房间对局 · 2 真人 + 1 AI");
    EXPECT_EQ(screen->round_label()->text(), "第 2 局 · 第 7 轮");
    EXPECT_EQ(music("island_prepare"), 1);
}

TEST_F(AeroRoomGameTest, TheViewTakenOnOpeningIsShownAtOnce) {
    // No signal is emitted in this test, so the screen has to fetch the view from the link by
    // itself.
    link.view = playing_view();
    open();
    EXPECT_EQ(status(), "你的回合");
    EXPECT_TRUE(screen->roll_button()->isEnabled());
}

TEST_F(AeroRoomGameTest, TextsOfEveryPhaseAndSeatAndTheCountdownOfTheAppClock) {
    open();
    time.now = 200000;  // the view arrives on a whole second of the app clock
    send(playing_view());
    EXPECT_EQ(status(), "你的回合");
    EXPECT_EQ(detail(), "5 / 6 可起飞 · 剩余 30 秒");
    EXPECT_EQ(roll_text(), "掷骰子 →");
    run(28.0);
    EXPECT_EQ(detail(), "5 / 6 可起飞 · 剩余 2 秒");
    // The frame adds the last 16 ms, which puts the clock 29001 ms after the view. Of 30000 ms,
    // 999 are left and the text still says 1, so the countdown rounds up and does not show 0
    // early.
    time.now = 200000 + 29001 - 16;
    frame(16);
    EXPECT_EQ(detail(), "5 / 6 可起飞 · 剩余 1 秒");

    json v = playing_view(6);
    v["phase"] = "choose";
    v["die"] = 4;
    // The phase alone does not decide what is enabled. The rights of the local player travel in
    // canRoll and legalPieces, so both are changed along with it.
    v["canRoll"] = false;
    v["legalPieces"] = {0};
    v["remainingMs"] = 12000;
    send(v);
    EXPECT_EQ(detail(), "选择飞机 · 4 格 · 剩余 12 秒");
    EXPECT_TRUE(screen->board()->interaction_enabled);
    EXPECT_EQ(screen->board()->allowed_pieces, std::vector<int>{0});

    // The local member flies team 0, so each case is somebody else's turn: 1 is Bob, a human, and
    // 2 is an AI. Only the rolling phase leaves the name out, as its text is the same for all
    // players.
    struct Case {
        int current;
        const char* phase;
        const char* status;
        const char* detail;
    } cases[] = {
        {1, "roll", "等待 Bob", "等待对方操作…"},
        {2, "choose", "等待 飞行伙伴 1", "自动驾驶中…"},
        {1, "rolling", "好运正在降落…", "所有玩家同步掷骰结果"},
        {1, "moving", "等待 Bob", "飞机正在飞行，请稍候"},
        {1, "skip", "等待 Bob", "没有可移动的飞机，本回合跳过"},
    };
    // Starts above the 6 sent before and rises with each view, since a view with a lower version
    // than the last would be dropped.
    int version = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        // An age of 900 is far beyond the 200 up to which a move is still replayed, so no
        // animation starts here and only the texts are tested.
        json w = std::string(c.phase) == "moving" ? moving_view(version++, 1, 900) : playing_view(version++);
        w["currentTeam"] = c.current;
        w["phase"] = c.phase;
        w["canRoll"] = false;
        send(w);
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(detail(), c.detail);
        EXPECT_EQ(roll_text(), "等待对方…");
        EXPECT_FALSE(screen->roll_button()->isEnabled());
    }
    // Long names are cut to 8 code points; an offline human is played by the AI.
    json w = playing_view(version++);
    w["currentTeam"] = 1;
    // Ten characters, of which the last two are dropped in the status line.
    w["players"][1]["name"] = "小飞侠航空公司总机长";
    w["players"][1]["online"] = false;
    send(w);
    EXPECT_EQ(status(), "等待 小飞侠航空公司总");
    EXPECT_EQ(detail(), "自动驾驶中…");
    EXPECT_EQ(screen->cards()[1]->info()->text(), "断线 · AI 暂时代行");
}

TEST_F(AeroRoomGameTest, CardsCutNamesByTheLayoutAndBadgeEachSeat) {
    open();
    json v = playing_view();
    // Sixteen letters, longer than any limit here: the card keeps 10 at 1280x900, 7 at 1280x640
    // and 4 at 720x1280. The board gets the whole name in every case.
    v["players"][1]["name"] = "ABCDEFGHIJKLMNOP";
    send(v);
    test::save_shot(*screen, "room_wide");
    const auto& c = screen->cards();
    EXPECT_EQ(c[0]->name()->text(), "Amy · 你");
    EXPECT_EQ(c[1]->name()->text(), "ABCDEFGHIJ");
    EXPECT_EQ(c[3]->name()->text(), "空位");
    EXPECT_EQ(c[3]->info()->text(), "未入座");
    EXPECT_EQ(c[1]->info()->text(), "抵达 0 / 4    待命 4");
    // By seat: the local member, another human, an AI and an empty seat.
    const std::array<const char*, 4> badges{"你", "友", "AI", "—"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(c[i]->badge()->text(), badges[i]);
    EXPECT_EQ(screen->board()->team_names[3], "空置机场");
    EXPECT_EQ(screen->board()->team_names[1], "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(screen->board()->local_team, 0);
    screen->resize(1280, 640);
    EXPECT_EQ(c[1]->name()->text(), "ABCDEFG");
    screen->resize(844, 390);
    test::save_shot(*screen, "room_phone");
    screen->resize(720, 1280);
    EXPECT_EQ(c[1]->name()->text(), "ABCD");
    // The tall layout also drops the count of waiting planes, not just letters of the name.
    EXPECT_EQ(c[1]->info()->text(), "抵达 0 / 4");
}

TEST_F(AeroRoomGameTest, FreshMovesReplayOnceAndLateOnesSnap) {
    open();
    // An age of 50 would be fresh enough to replay, so it is being the first view that prevents
    // it. The plane stands on its landing field 6 at once.
    send(moving_view(5, 9, 50));  // the first view of a game never replays
    EXPECT_FALSE(screen->animating());
    EXPECT_EQ((*screen->board()->visual_pieces)[1][0], 6);

    // One past the limit of 200: the move is not animated, yet its id is recorded, so it counts as
    // handled.
    send(moving_view(6, 10, 201));
    EXPECT_FALSE(screen->animating());
    EXPECT_EQ(screen->last_move_id(), 10);

    // Exactly 200 still replays. The board goes back to where the plane stood before the move,
    // field 2, and flies it to 6 from there.
    send(moving_view(7, 11, 200));
    EXPECT_TRUE(screen->animating());
    EXPECT_TRUE(screen->busy());
    EXPECT_EQ((*screen->board()->visual_pieces)[1][0], 2);
    EXPECT_FALSE(screen->board()->interaction_enabled);
    // A later view changes the texts and the mirror but not the board.
    json later = moving_view(8, 11, 100);
    later["phase"] = "roll";
    later["currentTeam"] = 0;
    later["canRoll"] = true;
    later["pieces"][1][0] = 6;
    later["pieces"][0][0] = 0;
    send(later);
    EXPECT_TRUE(screen->animating());
    EXPECT_EQ(status(), "你的回合");
    // The mirror already has the plane on 0 while the board still draws it at -1. The board
    // catches up only when the animation ends, and until then the roll stays off although canRoll
    // is true.
    EXPECT_EQ(screen->match().pieces[0][0], 0);
    EXPECT_EQ((*screen->board()->visual_pieces)[0][0], -1);
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    // The condition ends the run early; 4 seconds is just the upper bound.
    run(4, [&] { return !screen->animating(); });
    EXPECT_FALSE(screen->animating());
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ((*screen->board()->visual_pieces)[0][0], 0);
    EXPECT_TRUE(screen->roll_button()->isEnabled());
    // The same move again is not replayed.
    send(moving_view(9, 11, 0));
    EXPECT_FALSE(screen->animating());
}

TEST_F(AeroRoomGameTest, DiceCuesAndTheSixCaption) {
    open();
    send(playing_view(5));
    // The cues belong to the change between two views: entering rolling starts the shake, and
    // leaving it with a die value stops the dice and plays the reveal. The versions must therefore
    // arrive in this order.
    json rolling = playing_view(6);
    rolling["phase"] = "rolling";
    rolling["canRoll"] = false;
    send(rolling);
    EXPECT_EQ(played("sfx_island_dice_shake"), 1);
    EXPECT_TRUE(screen->dice()->rolling);
    json six = playing_view(7);
    six["phase"] = "choose";
    six["die"] = 6;
    six["legalPieces"] = {0, 1};
    six["canRoll"] = false;
    send(six);
    EXPECT_EQ(played("sfx_island_dice_reveal"), 1);
    EXPECT_FALSE(screen->dice()->rolling);
    EXPECT_EQ(screen->dice()->value, 6);
    // Asserted, not just expected, because back() on an empty list is undefined behaviour.
    ASSERT_FALSE(screen->board()->captions.empty());
    EXPECT_EQ(screen->board()->captions.back().text, "掷出 6！再来一回合");
    EXPECT_EQ(screen->board()->captions.back().pos, QPointF(400, 180));
    // Back in the roll phase the dice shows face 1, not the 6 of the roll before.
    json zero = playing_view(8);
    send(zero);
    EXPECT_EQ(screen->dice()->value, 1);
}

TEST_F(AeroRoomGameTest, AnActionWaitsForTheHostUntilANewerViewANoticeOrThreeSeconds) {
    open();
    send(playing_view(5));
    // The key, the dice and the button all lead to the same roll, and this test uses each of them
    // once to start a wait.
    QTest::keyClick(screen.get(), Qt::Key_Space);
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0].first, "roll");
    EXPECT_TRUE(screen->awaiting_host());
    EXPECT_EQ(detail(), "操作已发送，等待房主确认…");
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    EXPECT_FALSE(screen->dice()->active);
    // The second press must not reach the link, otherwise one turn could send two rolls.
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_EQ(link.actions.size(), 1u);
    // Version 5 is what the screen had when it sent the roll, so this view says nothing about the
    // host's answer. Version 6 does, and ends the wait.
    send(playing_view(5));  // not newer
    EXPECT_TRUE(screen->awaiting_host());
    send(playing_view(6));
    EXPECT_FALSE(screen->awaiting_host());

    emit screen->dice()->pressed();
    EXPECT_TRUE(screen->awaiting_host());
    // A notice ends the wait without any new view, and its text becomes the last event.
    emit link.notice("操作已过期");
    EXPECT_FALSE(screen->awaiting_host());
    EXPECT_EQ(screen->last_event(), "操作已过期");

    QTest::mouseClick(screen->roll_button(), Qt::LeftButton);
    // 2.9 seconds is just short of the limit of 3, and the next 0.2 crosses it. The button then
    // works again, so a lost answer does not block the turn.
    run(2.9);
    EXPECT_TRUE(screen->awaiting_host());
    run(0.2);
    EXPECT_FALSE(screen->awaiting_host());
    EXPECT_TRUE(screen->roll_button()->isEnabled());

    // A command refused on the spot starts no wait at all, as there is no answer left to come.
    link.answer = command_error("not_your_turn");
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_FALSE(screen->awaiting_host());
    EXPECT_EQ(screen->last_event(), "refused: not_your_turn");
}

TEST_F(AeroRoomGameTest, PicksSendOnlyLegalPlanesOnTheOwnTurn) {
    open();
    json v = playing_view(5);
    v["phase"] = "choose";
    v["die"] = 6;
    v["canRoll"] = false;
    v["legalPieces"] = {1};
    send(v);
    // The signal is emitted by hand, past the board's own filter, so the screen itself has to
    // check the plane against legalPieces. Plane 0 is not in {1} and is dropped.
    emit screen->board()->piece_selected(0);
    EXPECT_TRUE(link.actions.empty());
    emit screen->board()->piece_selected(1);
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0], (std::pair<std::string, json>{"move", 1}));
    EXPECT_FALSE(screen->board()->interaction_enabled);
}

TEST_F(AeroRoomGameTest, EnabledStatesFollowHostConnectionAndPhase) {
    // Ending needs a host who is online, in either phase. Restarting needs a finished round on top
    // of that. Rolling does not depend on being host.
    struct Case {
        bool host;
        const char* state;
        const char* phase;
        bool roll, end, restart;
    } cases[] = {
        {false, "online", "roll", true, false, false},
        {true, "online", "roll", true, true, false},
        {true, "online", "finished", false, true, true},
        {true, "reconnecting", "finished", false, false, false},
        {false, "online", "finished", false, false, false},
    };
    // From the second case on, the screen opens with the view the case before left in the link.
    // The new one has the same version and must still be applied, or the finished cases would show
    // the roll phase.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.phase) + c.state + (c.host ? " host" : ""));
        link.host = c.host;
        link.state = c.state;
        open();
        json v = playing_view();
        v["phase"] = c.phase;
        // Makes the finished view agree with itself: team 1 is the winner and has all four planes
        // on 57.
        if (std::string(c.phase) == "finished") {
            v["winner"] = 1;
            v["canRoll"] = false;
            v["pieces"][1] = {57, 57, 57, 57};
        }
        send(v);
        EXPECT_EQ(screen->roll_button()->isEnabled(), c.roll);
        EXPECT_EQ(screen->end_button()->isEnabled(), c.end);
        EXPECT_EQ(screen->restart_button()->isEnabled(), c.restart);
        EXPECT_EQ(screen->end_button()->toolTip(), c.host ? "结束整场对局，所有玩家返回房间" : "仅房主可以结束整场对局");
        if (std::string(c.state) != "online") {
            EXPECT_EQ(status(), "正在重新连接…");
            EXPECT_EQ(detail(), "本回合将由 AI 暂时代行");
        }
    }
    // The rules overlay holds the roll while the turn time runs on.
    link.host = false;
    link.state = "online";
    // Clears the finished view left by the loop, so the new screen starts without results.
    link.view = json::object();
    open();
    time.now = 300000;
    send(playing_view());
    QTest::mouseClick(screen->rules_button(), Qt::LeftButton);
    frame();
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    QTest::keyClick(screen.get(), Qt::Key_Space);
    EXPECT_TRUE(link.actions.empty());
    // The overlay blocks input but not the clock: two of the 30 seconds pass, and the rounding up
    // shows 28.
    run(2);
    EXPECT_EQ(detail(), "5 / 6 可起飞 · 剩余 28 秒");
    QTest::keyClick(screen.get(), Qt::Key_Escape);
    EXPECT_EQ(screen->rules_overlay(), nullptr);
    EXPECT_TRUE(screen->roll_button()->isEnabled());
}

TEST_F(AeroRoomGameTest, TheTopBarGroupShrinksWithTheWidth) {
    // The buttons are 92, 90 and 100 wide, together 282, and share one factor held between 0.5 and
    // 1. Width 390 leaves 266, so 0.94; width 300 leaves 176, so 0.62; width 200 leaves 76, which
    // would be 0.27 and is raised to 0.5.
    struct Case {
        int width;
        double f;
    } cases[] = {{1280, 1.0}, {390, (390 - 24 - 84 - 16) / 282.0}, {300, (300 - 24 - 84 - 16) / 282.0}, {200, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        open({c.width, 900});
        EXPECT_NEAR(screen->rules_button()->width(), 92 * c.f, 1);
        EXPECT_NEAR(screen->sound_button()->width(), 90 * c.f, 1);
        EXPECT_NEAR(screen->end_button()->width(), 100 * c.f, 1);
        // QRect::right() is the last pixel inside, hence the + 1. The margin of 12 and the gap of
        // 8 keep their size while the buttons shrink.
        EXPECT_EQ(screen->end_button()->geometry().right() + 1, c.width - 12);
        EXPECT_NEAR(screen->sound_button()->geometry().right() + 1 + 8, screen->end_button()->x(), 1);
        const Caption* text = screen->end_button()->findChild<Caption*>();
        EXPECT_EQ(text->font().pixelSize(), c.f >= 0.9 ? 13 : 12);
    }
    open({1280, 900});
    const QRect both = screen->restart_button()->geometry();
    EXPECT_GE(both.width(), 280);
}

TEST_F(AeroRoomGameTest, UntrustedViewsAreIgnoredAndOddOnesDrawnWithinRange) {
    open();
    send(playing_view(5));
    // Both broken views carry version 9. If a rejected view still raised the known version, the
    // good views 6 and 7 below would be refused as old.
    json bad = playing_view(9);
    bad["selfTeam"] = 7;
    send(bad);
    json worse = playing_view(9);
    worse.erase("pieces");
    send(worse);
    // Well formed but older than 5, so it is dropped for its version alone.
    send(playing_view(4));
    EXPECT_EQ(screen->net_view()["version"], 5);

    json odd = moving_view(6, 3, 0);
    odd["phase"] = "roll";
    odd["legalPieces"] = {0, 3};
    send(odd);
    json replay = moving_view(7, 4, 0);
    replay["move"]["result"]["route"] = {40, 2, 57};  // unreachable from "from"
    replay["move"]["result"]["captures"] = json::array({json{3, 2}, json{3.0, 1.0}});  // a team without a seat
    send(replay);
    EXPECT_TRUE(screen->animating());
    // The route and captures make no sense, so what counts is that the replay comes to an end and
    // does not leave the screen busy.
    run(6, [&] { return !screen->animating(); });
    EXPECT_FALSE(screen->animating());
    EXPECT_EQ(screen->net_view()["version"], 7);
}

}  // namespace
}  // namespace jz
