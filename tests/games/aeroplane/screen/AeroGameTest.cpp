// The practice screen on stepped frames: opening, rolls and skips, sixes, the AI's pacing, restart,
// event lines, the win, the demo and the sound toggle, the three layouts, and a whole game.
#include <QKeyEvent>
#include <QScrollArea>
#include <gtest/gtest.h>

#include "AeroBoard.h"
#include "AeroDice.h"
#include "AeroGameLink.h"
#include "AeroPlayerCard.h"
#include "AeroRulesOverlay.h"
#include "AeroTeams.h"
#include "AeroScreenFixture.h"
#include "Caption.h"
#include "I18nService.h"
#include "Panel.h"

namespace jz {
namespace {

using Phase = AeroMatch::Phase;

// The screen with its event line writer in reach.
class PracticeScreen : public AeroGame {
public:
    using AeroGame::AeroGame;
    using AeroGame::_refresh;
    using AeroGame::_write_event;
};

// Holds one practice screen on a fake link and hand-stepped frames. A test opens it with a seed
// that fixes the rolls, acts through keys, clicks or the board's signal, and runs game time
// forward before it reads texts, match state and sound counts. Some tests also write into the
// match directly to reach a position without playing up to it.
class AeroGameTest : public test::AeroScreenTest {
protected:
    // Replaces any screen already open; the new one is constructed before the old one is
    // destroyed. The default argument keeps the window at the size given here, where a normal
    // start on a desktop would change it.
    void open(uint64_t seed = 1, QSize size = {1280, 900}, DevArgs args = DevArgs::parse({"--aero-test"})) {
        screen = std::make_unique<PracticeScreen>(link, frames, args, seed);
        screen->resize(size);
        screen->show();
        frame();
    }
    // Sends the key straight to the screen, so the result doesn't depend on which widget has the
    // focus, and it has been handled when this returns.
    void press(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(screen.get(), &event);
    }
    QString status() const { return screen->status()->text(); }
    QString detail() const { return screen->detail()->text(); }
    QString roll_text() const { return AeroGame::button_text(screen->roll_button()); }
    AeroMatch& match() { return screen->match(); }
    // Picks a plane as the board does.
    void pick(int piece) { emit screen->board()->piece_selected(piece); }
    // Positions are design points of the board, compared with a tolerance of less than one point
    // in x and y together.
    bool ripple_at(QPointF at) const {
        for (const auto& r : screen->board()->ripples)
            if ((r.pos - at).manhattanLength() < 1) return true;
        return false;
    }

    // Declared before the screen so that it outlives it: the screen is built on this link.
    test::FakeAeroLink link;
    std::unique_ptr<PracticeScreen> screen;
};

TEST_F(AeroGameTest, OpensOnThePlayersTurnWithTheBackButtonOfWhereItCameFrom) {
    for (bool room : {false, true}) {
        SCOPED_TRACE(room);
        // Must be set before open(), as the screen is built from the link and its back button's
        // text depends on this.
        link.room = room;
        open();
        EXPECT_EQ(status(), "轮到你啦");
        EXPECT_EQ(detail(), "掷出 5 或 6，选择飞机起飞");
        EXPECT_EQ(screen->round_label()->text(), "FLIGHT 01   /   第 1 轮");
        EXPECT_EQ(screen->mode_label()->text(), "单人试玩  ·  你 + 3 位 AI");
        EXPECT_EQ(AeroGame::button_text(screen->back_button()), room ? "‹ 返回房间" : "‹  返回");
        EXPECT_EQ(roll_text(), "掷骰子  →");
        EXPECT_TRUE(screen->roll_button()->isEnabled());
        EXPECT_EQ(screen->last_event(), "云端塔台已就绪，等待你的第一班航班。");
        EXPECT_DOUBLE_EQ(screen->ai_wait(), 0.9);
        EXPECT_EQ(screen->board()->objectName(), "FlightBoard");
        EXPECT_EQ(screen->dice()->objectName(), "FlightDice");
        for (const char* name : {"BackToLobby", "RollFlightDice", "ShowFlightEffects", "RestartFlight"})
            EXPECT_NE(screen->findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(match().active_teams, (std::vector<int>{0, 1, 2, 3}));
        // The count runs on across both passes of the loop, so the second opening, from the room,
        // makes it 2.
        EXPECT_EQ(music("island_prepare"), room ? 2 : 1);
    }
}

TEST_F(AeroGameTest, ARollWithoutAMoveShowsTheDieThenSkipsToTheFirstAi) {
    // With the four planes in the hangar only a 5 or a 6 gives a move, so a first roll of 3 has to
    // be skipped.
    open(test::seed_for({3}));
    press(Qt::Key_Space);
    EXPECT_EQ(status(), "好运正在降落…");
    EXPECT_TRUE(screen->busy());
    EXPECT_TRUE(screen->dice()->rolling);
    EXPECT_EQ(played("sfx_island_dice_shake"), 1);
    // The die stops between 0.75 and 0.85 s after the press. Other tests run 0.85 s after a roll
    // for this reason.
    run(0.75);
    EXPECT_EQ(played("sfx_island_dice_reveal"), 0);
    run(0.1);
    EXPECT_EQ(played("sfx_island_dice_reveal"), 1);
    EXPECT_EQ(screen->dice()->value, 3);
    EXPECT_EQ(status(), "稍等下一班");
    EXPECT_EQ(detail(), "没有可移动的飞机，这回合自动跳过");
    // The skip is held back so the player can read the message: 1.85 s after the press it is still
    // team 0's turn, and by 2.0 s it is team 1's.
    run(1.0);
    EXPECT_EQ(match().turn, 0);
    run(0.15);
    EXPECT_EQ(match().turn, 1);
    EXPECT_EQ(status(), "日光航空的回合");
    EXPECT_EQ(detail(), "自动驾驶已接管，请稍候");
    EXPECT_EQ(roll_text(), "AI 飞行中…");
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    // Nothing the player does rolls for the AI.
    const int shakes = played("sfx_island_dice_shake");
    // Tries the three ways to roll. Emitting the die's signal goes past the die's own check for
    // being active, so the screen itself has to refuse it.
    press(Qt::Key_Space);
    emit screen->dice()->pressed();
    click(screen->roll_button());
    EXPECT_EQ(played("sfx_island_dice_shake"), shakes);
}

TEST_F(AeroGameTest, ASixWithAMoveRollsAgainAndTheThirdSixRests) {
    open(test::seed_for({6, 6, 6}));
    // The first six takes plane 0 out of the hangar and the second moves it on. The turn stays
    // with team 0 both times, so no AI roll comes between the seeded sixes.
    for (int six = 1; six <= 2; ++six) {
        SCOPED_TRACE(six);
        press(Qt::Key_Space);
        run(0.85);
        ASSERT_EQ(match().phase, Phase::Choose);
        ASSERT_FALSE(screen->board()->captions.empty());
        EXPECT_EQ(screen->board()->captions.back().text, "掷出 6！再来一回合");
        EXPECT_EQ(screen->board()->captions.back().pos, QPointF(400, 180));
        EXPECT_TRUE(ripple_at({400, 180}));
        EXPECT_EQ(detail(), "点亮圈内的飞机，前进 6 格");
        pick(0);
        run(5, [&] { return !screen->busy(); });
        EXPECT_EQ(match().turn, 0);
        EXPECT_EQ(match().phase, Phase::Roll);
    }
    // Plane 0 is out by now, so this roll isn't refused for want of a plane to move: it is the
    // third six in a row that ends the turn, though the detail line is the same as for a plain
    // skip.
    press(Qt::Key_Space);
    run(0.85);
    EXPECT_EQ(status(), "连续三次 6，休息一回合");
    EXPECT_EQ(detail(), "没有可移动的飞机，这回合自动跳过");
}

TEST_F(AeroGameTest, TheAiRollsAfterItsWaitAndMovesHalfASecondAfterItsDieAndWaitsForTheRules) {
    open(test::seed_for({6}));
    press(Qt::Key_Space);
    run(0.85);
    pick(0);
    run(5, [&] { return !screen->busy(); });
    // After a six the player would roll again; hand the turn to an AI that can always move.
    match().turn = 1;
    match().pieces[1] = {5, -1, -1, -1};
    match().phase = Phase::Roll;
    // No frame has run since the turn was changed by hand, so this wait was already set when the
    // player's move ended. It differs from the 0.9 s of a newly opened screen.
    EXPECT_DOUBLE_EQ(screen->ai_wait(), 0.85);
    const int shakes = played("sfx_island_dice_shake");
    run(0.8);
    EXPECT_EQ(played("sfx_island_dice_shake"), shakes);
    // The rules stop the countdown where it stood.
    click(screen->rules_button());
    ASSERT_NE(screen->rules_overlay(), nullptr);
    EXPECT_EQ(screen->rules_overlay()->objectName(), "FlightRules");
    // About 0.05 s of the 0.85 s is left here. Three seconds under the rules must not use it up,
    // and 0.1 s after they close must be enough for the AI's roll.
    const double left = screen->ai_wait();
    run(3);
    EXPECT_DOUBLE_EQ(screen->ai_wait(), left);
    EXPECT_EQ(played("sfx_island_dice_shake"), shakes);
    press(Qt::Key_Escape);
    frame();
    EXPECT_EQ(screen->rules_overlay(), nullptr);
    run(0.1);
    EXPECT_EQ(played("sfx_island_dice_shake"), shakes + 1);
    EXPECT_EQ(match().turn, 1);
    run(0.8);
    // Counts both dice of this test, the player's six and the AI's roll.
    EXPECT_EQ(played("sfx_island_dice_reveal"), 2);
    EXPECT_FALSE(screen->dice()->rolling);
    EXPECT_EQ(match().phase, Phase::Choose);
    run(0.4);  // the die stopped about 0.06 s ago
    EXPECT_FALSE(screen->board()->animating());
    // The AI chooses 0.5 s after its die stops. The check before this stands at about 0.06 + 0.4 =
    // 0.46 s, this one at about 0.61 s, so the move must begin between them.
    run(0.15);
    EXPECT_TRUE(screen->board()->animating());
}

TEST_F(AeroGameTest, TheRulesOverlayRefusesRollsAndPicksAndSizesItsCard) {
    open(test::seed_for({6}));
    press(Qt::Key_Space);
    run(0.85);
    click(screen->rules_button());
    // A second click while the rules are open must not put another overlay over the first.
    click(screen->rules_button());
    EXPECT_EQ(screen->findChildren<AeroRulesOverlay*>().size(), 1);
    // The roll of 6 is waiting for a choice, so this pick would launch plane 0 without the
    // overlay. The same pick after closing does start a move, which shows that the choice was
    // kept.
    pick(0);
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(match().pieces[0][0], -1);
    AeroRulesOverlay* rules = screen->rules_overlay();
    EXPECT_EQ(rules->card()->objectName(), "Card");
    EXPECT_EQ(rules->scroll()->objectName(), "InstructionsScroll");
    EXPECT_EQ(rules->card()->width(), 460);
    EXPECT_EQ(rules->scroll()->height(), 400);
    screen->resize(1280, 560);
    // The expected heights fit the screen's height less 220, held between 100 and 400: 560 gives
    // 340, 844 gives 624 and so 400, and 300 gives 80 and so 100. The card's width fits the
    // screen's less 32, up to 460: 390 gives 358. The sizes are read right after resize(), with no
    // frame between.
    EXPECT_EQ(rules->scroll()->height(), 340);
    screen->resize(390, 844);
    EXPECT_EQ(rules->card()->width(), 358);
    EXPECT_EQ(rules->scroll()->height(), 400);
    screen->resize(844, 300);
    EXPECT_EQ(rules->scroll()->height(), 100);
    screen->resize(1280, 900);
    click(rules->close_button());
    frame();
    EXPECT_EQ(screen->rules_overlay(), nullptr);
    pick(0);
    EXPECT_TRUE(screen->busy());
}

TEST_F(AeroGameTest, ARestartDuringTheAisPauseLeavesItsChoiceNothingToDo) {
    open(test::seed_for({3}));
    press(Qt::Key_Space);
    run(2.0);  // the skip; team 1 is up
    ASSERT_EQ(match().turn, 1);
    match().pieces[1] = {5, -1, -1, -1};  // any roll moves it
    // The match enters Choose as soon as the AI's roll begins, while the die on the screen still
    // tumbles. The phase alone therefore doesn't tell that the die has stopped.
    run(3, [&] { return match().phase == Phase::Choose; });
    ASSERT_EQ(match().phase, Phase::Choose);
    run(0.85);  // the die stops; the AI waits before its choice
    ASSERT_FALSE(screen->busy());
    ASSERT_EQ(match().phase, Phase::Choose);
    click(screen->restart_button());
    // Longer than the half second the AI waits before its choice, so a choice left over from
    // before the restart would have shown itself by now.
    run(1.0);
    EXPECT_EQ(match().turn, 0);
    EXPECT_EQ(match().phase, Phase::Roll);
    EXPECT_EQ(match().pieces[1][0], -1);
    EXPECT_FALSE(screen->board()->animating());
    EXPECT_EQ(screen->dice()->value, 1);
    EXPECT_EQ(screen->last_event(), "新航程开启，祝你一路顺风。");
    EXPECT_TRUE(screen->board()->captions.empty());
    EXPECT_EQ(status(), "轮到你啦");
}

TEST_F(AeroGameTest, EventLinesNameTheTeamThePlaneAndTheLastThingThatHappened) {
    open();
    // The plans below carry no roll, so the 4 in the plain line comes from the match's die.
    match().die = 4;
    using E = AeroPlan::Event;
    struct Case {
        std::vector<E> events;
        int captures;
        const char* line;
    } cases[] = {
        {{}, 0, "珊瑚航空 · 1 号机 前进 4 格"},
        {{E::Launch}, 0, "珊瑚航空 · 1 号机 驶离机库，准备起飞"},
        {{E::Jump}, 0, "珊瑚航空 · 1 号机 同色跳跃，额外前进 4 格"},
        {{E::Jump, E::Flight}, 1, "珊瑚航空 · 1 号机 穿越航线，额外飞行 12 格，撞机成功！"},
        {{}, 2, "珊瑚航空 · 1 号机 前进 4 格，撞机成功！"},
        {{E::Finish}, 1, "珊瑚航空 · 1 号机 顺利抵达终点！"},
    };
    // The line goes by the last event in the plan: Jump and then Flight reads as a flight.
    // Captures add the crash words, whether one or two, except after Finish, which leaves them
    // out. Plane 0 is written as number 1.
    for (const Case& c : cases) {
        AeroPlan plan;
        plan.team = 0;
        plan.piece = 0;
        for (E e : c.events) plan.add_event(e);
        plan.capture_count = uint8_t(c.captures);
        screen->_write_event(plan);
        EXPECT_EQ(screen->last_event(), c.line);
    }
}

TEST_F(AeroGameTest, TheLastPlaneHomeWins) {
    // This must use the same seed as open() below, since the fourth plane is placed by the roll to
    // come. With a die of 4 it starts at 53 and lands exactly on 57, where the other three already
    // stand.
    const int die = test::first_draws(1, 1)[0];
    open(1);
    match().pieces[0] = {57, 57, 57, 57 - die};
    press(Qt::Key_Space);
    run(0.85);
    ASSERT_EQ(match().phase, Phase::Choose);
    pick(3);
    run(6, [&] { return !screen->busy(); });
    EXPECT_EQ(match().winner, 0);
    EXPECT_EQ(status(), "你赢啦！");
    EXPECT_EQ(detail(), "四架飞机全部抵达，旅途愉快！");
    EXPECT_EQ(roll_text(), "航程已完成");
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    EXPECT_EQ(screen->last_event(), "珊瑚航空 · 4 号机 顺利抵达终点！");
    EXPECT_TRUE(ripple_at(AeroBoard::CENTER));
    EXPECT_EQ(stingers("mus_island_win"), 1);
    // Nothing moves after a win, not even the AI.
    run(3);
    EXPECT_EQ(match().turn, 0);
}

TEST_F(AeroGameTest, AnotherTeamsWinIsNamedAndEndsTheRolling) {
    open(1);
    match().winner = 2;
    match().phase = Phase::Finished;
    // The match was changed behind the screen's back, so the texts and buttons have to be brought
    // up to date by hand.
    screen->_refresh();
    EXPECT_EQ(status(), "薄荷航空获胜");
    EXPECT_EQ(roll_text(), "航程已完成");
    EXPECT_FALSE(screen->dice()->active);
    press(Qt::Key_Space);
    emit screen->dice()->pressed();
    EXPECT_FALSE(screen->busy());
    EXPECT_TRUE(screen->restart_button()->isEnabled());
}

TEST_F(AeroGameTest, TheDemoLeavesThePlanesAndTheSoundToggleMutesUntilLeaving) {
    // Only one of the two buses is muted, which the screen doesn't count as muted. The value must
    // also come back after the screen has gone, although the toggle mutes both buses in between.
    JZSound::set_bus_muted("SFX", true);
    open();
    EXPECT_FALSE(screen->muted());
    match().pieces[0] = {3, -1, 12, -1};
    // Brings the drawn planes into line with the positions just written, as they are compared with
    // the same positions after the demo.
    screen->board()->sync();
    const auto before = match().pieces;
    click(screen->effects_button());
    EXPECT_TRUE(screen->showcase());
    EXPECT_EQ(status(), "特效巡航中");
    EXPECT_EQ(detail(), "演示动画 · 不改变当前棋局");
    EXPECT_FALSE(screen->roll_button()->isEnabled());
    EXPECT_FALSE(screen->restart_button()->isEnabled());
    EXPECT_FALSE(screen->effects_button()->isEnabled());
    EXPECT_EQ(played("sfx_island_dice_throw"), 1);
    // Stops as soon as the demo ends, with 12 s as the limit; the next line fails if the limit was
    // reached first.
    run(12, [&] { return !screen->showcase(); });
    EXPECT_FALSE(screen->showcase());
    EXPECT_EQ(match().pieces, before);
    EXPECT_EQ(*screen->board()->visual_pieces, before);
    EXPECT_EQ(screen->board()->moving_team, -1);
    for (const char* id : {"sfx_island_wave_reward", "sfx_item_roadblock_hit", "sfx_ui_success"})
        EXPECT_EQ(played(id), 1) << id;
    EXPECT_TRUE(screen->roll_button()->isEnabled());

    click(screen->sound_button());
    EXPECT_EQ(AeroGame::button_text(screen->sound_button()), "声音：关");
    EXPECT_TRUE(JZSound::bus_muted("Music"));
    EXPECT_TRUE(JZSound::bus_muted("SFX"));
    // Leaving is the destruction of the screen. Music was on before the toggle and is on again,
    // SFX was muted and stays so, and the lobby's music starts.
    screen.reset();
    EXPECT_FALSE(JZSound::bus_muted("Music"));
    EXPECT_TRUE(JZSound::bus_muted("SFX"));
    EXPECT_EQ(music("lobby"), 1);
}

TEST_F(AeroGameTest, WideCompactAndTallLayouts) {
    open(1, {1280, 900});
    test::save_shot(*screen, "practice_wide");
    const QRect board = screen->board()->geometry();
    // The board keeps the proportion 746 to 770 whatever the window's shape, with a small
    // tolerance because its sides are whole pixels.
    EXPECT_NEAR(double(board.width()) / board.height(), 746.0 / 770.0, 0.01);
    EXPECT_LE(board.left(), 12);
    EXPECT_GE(1280 - board.right(), 260);
    EXPECT_LE(screen->panel()->width(), 320);
    EXPECT_LE(screen->panel()->height(), 620);
    EXPECT_GE(screen->panel()->x(), board.right());
    EXPECT_TRUE(screen->layout_wide());
    EXPECT_FALSE(screen->layout_compact());
    EXPECT_TRUE(screen->cards()[1]->badge()->isVisible());
    EXPECT_EQ(screen->cards()[0]->badge()->text(), "01");
    EXPECT_EQ(screen->cards()[1]->badge()->text(), "AI");
    EXPECT_EQ(screen->cards()[0]->name()->text(), "珊瑚航空 · 你");
    EXPECT_EQ(screen->cards()[2]->info()->text(), "抵达 0 / 4    待命 4");
    EXPECT_TRUE(screen->cards()[0]->playing());
    EXPECT_FALSE(screen->cards()[1]->playing());

    screen->resize(1280, 560);
    test::save_shot(*screen, "practice_compact");
    EXPECT_TRUE(screen->layout_compact());
    EXPECT_FALSE(screen->mode_label()->isVisible());
    EXPECT_FALSE(screen->round_label()->isVisible());
    EXPECT_FALSE(screen->cards()[0]->badge()->isVisible());
    // The short window puts the cards in two rows of two, 0 and 1 above 2 and 3. This reference is
    // used again for the tall layout, where the four stand in one row.
    const auto& c = screen->cards();
    EXPECT_EQ(c[0]->y(), c[1]->y());
    EXPECT_EQ(c[2]->y(), c[3]->y());
    EXPECT_GT(c[2]->y(), c[0]->y());
    EXPECT_EQ(c[0]->x(), c[2]->x());
    EXPECT_LE(screen->dice()->y(), screen->status()->y() + screen->status()->height());

    screen->resize(720, 1280);
    test::save_shot(*screen, "practice_tall");
    EXPECT_FALSE(screen->layout_wide());
    EXPECT_FALSE(screen->round_label()->isVisible());
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge, here 8
    // pixels above the window's.
    EXPECT_EQ(screen->panel()->geometry().bottom() + 1, 1280 - 8);
    EXPECT_GE(screen->board()->height(), 140);
    EXPECT_LE(screen->board()->geometry().bottom(), 1280 - 8 - AeroGame::DOCK);
    const double roll = screen->roll_button()->width(), effects = screen->effects_button()->width(),
                 restart = screen->restart_button()->width();
    // The gaps between the buttons are left out, so the three shares add up to 1: 0.54 + 0.22 +
    // 0.24.
    const double all = roll + effects + restart;
    EXPECT_NEAR(roll / all, 0.54, 0.01);
    EXPECT_NEAR(effects / all, 0.22, 0.01);
    EXPECT_NEAR(restart / all, 0.24, 0.01);
    EXPECT_GE(screen->roll_button()->y(), 1280 - 8 - AeroGame::DOCK);
    EXPECT_EQ(c[0]->name()->text(), "珊瑚 · 你");
    EXPECT_EQ(c[1]->name()->text(), "日光 AI");
    EXPECT_EQ(c[3]->name()->text(), "晴空 AI");
    EXPECT_EQ(c[1]->info()->text(), "抵达 0 / 4");
    for (int i = 1; i < 4; ++i) EXPECT_EQ(c[size_t(i)]->y(), c[0]->y());
}

TEST_F(AeroGameTest, PicturesOfAPhoneAndADesktopInBothLanguages) {
    I18nService i18n;
    for (const char* locale : {"zh_CN", "en"}) {
        I18n::set_locale(locale);
        for (QSize size : {QSize(844, 390), QSize(390, 844), QSize(1280, 720)}) {
            open(1, size);
            const QImage shot = screen->grab().toImage();
            EXPECT_EQ(shot.size(), size * shot.devicePixelRatio());
            test::save_shot(*screen, QString("practice_%1_%2x%3").arg(locale).arg(size.width()).arg(size.height()));
        }
    }
    // The screen still open is the last of the six, so it is in English. The locale is shared by
    // the whole process and is set back for the tests that follow.
    EXPECT_EQ(AeroGame::button_text(screen->roll_button()), "Roll  →");
    I18n::set_locale("zh_CN");
}

TEST_F(AeroGameTest, OnADesktopTheWindowBecomesTheScreensSizeUnlessTesting) {
    for (bool testing : {true, false}) {
        SCOPED_TRACE(testing);
        QWidget window;
        window.resize(844, 390);
        // The window owns the game and deletes it at the end of each pass.
        auto* game = new AeroGame(link, frames, testing ? DevArgs::parse({"--aero-test"}) : DevArgs(), 1, &window);
        game->resize(844, 390);
        window.show();
        frame();
        EXPECT_TRUE(game->built());
        EXPECT_EQ(window.size(), testing ? QSize(844, 390) : AeroGame::WINDOW_SIZE);
    }
}

TEST_F(AeroGameTest, AScriptedPlayerFinishesASeededGame) {
    open(20260101);
    int frames_run = 0;
    // The limit is 108000 frames of 33 ms, about 59 minutes of game time, so a game that gets
    // stuck fails instead of running forever.
    while (match().winner < 0 && frames_run < 60 * 60 * 30) {
        // The busy check is needed for the pick as well as the roll, because the phase is already
        // Choose while the die is still tumbling.
        if (match().turn == 0 && !screen->busy()) {
            if (match().phase == Phase::Roll) press(Qt::Key_Space);
            else if (match().phase == Phase::Choose) pick(match().legal_pieces().front());
        }
        frame(33);
        ++frames_run;
    }
    ASSERT_GE(match().winner, 0);
    run(1);
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(match().phase, Phase::Finished);
}

}  // namespace
}  // namespace jz
