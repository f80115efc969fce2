// Two devices in one process over WebSocket on 127.0.0.1 (ports from 24950), each a real app
// controller with its lobby and the aeroplane room screen: the host starts a two-seat match, both
// play by their roll buttons and by clicking a legal plane on the board until a team wins, both
// celebrate the same finish, and the host's return ends the match for both. JZ_SHOTS names a
// folder for grabs of both windows.
#include <QTest>
#include <map>
#include <gtest/gtest.h>

#include "AeroAppLink.h"
#include "AeroBoard.h"
#include "AeroResults.h"
#include "AeroRoomGame.h"
#include "AeroRoomMatch.h"
#include "GameManifest.h"
#include "I18nService.h"
#include "JsonRead.h"
#include "LoopbackDevices.h"
#include "Pressable.h"

namespace jz::test {
namespace {

class AeroMatchOverLoopback : public ::testing::Test, public LoopbackDevices {
protected:
    LoopbackDevice& seated(LoopbackDevice& d) {
        open_window(d, QSize(1280, 900), {{scene, aeroplane_room_scene(*d.app, frames, DevArgs{})}});
        return d;
    }
    static AeroRoomGame* screen(const LoopbackDevice& d) { return qobject_cast<AeroRoomGame*>(d.window->current()); }
    static bool on_room_page(const LoopbackDevice& d) {
        auto* lobby = qobject_cast<LobbyScreen*>(d.window->current());
        return lobby && lobby->page_name().startsWith("room");
    }
    enum class Play { Nothing, Roll, Pick };
    // Rolls when the button lets it, else clicks the first plane it may move.
    static Play play(AeroRoomGame& s) {
        if (s.roll_button()->isEnabled() && s.roll_button()->isVisible()) {
            QTest::mouseClick(s.roll_button(), Qt::LeftButton);
            return Play::Roll;
        }
        AeroBoard* board = s.board();
        if (!board->interaction_enabled || board->allowed_pieces.empty()) return Play::Nothing;
        // The board maps widget points to design points by scale and offset; click the plane's.
        const QPointF origin = board->to_design(QPointF(0, 0));
        const QPointF unit = board->to_design(QPointF(1, 1)) - origin;
        const QPointF design = board->plane_position(board->local_team, board->allowed_pieces.front());
        const QPointF at((design.x() - origin.x()) / unit.x(), (design.y() - origin.y()) / unit.y());
        QTest::mouseClick(board, Qt::LeftButton, {}, at.toPoint());
        return Play::Pick;
    }

    I18nService localisation;
    const QString scene = QString::fromUtf8(GameManifest::AEROPLANE_SCENE.data(), qsizetype(GameManifest::AEROPLANE_SCENE.size()));
};

TEST_F(AeroMatchOverLoopback, TwoDevicesPlayToAWinAndTheHostsReturnEndsItForBoth) {
    LoopbackDevice& h = seated(host(24950, 4, {{"game", "aeroplane"}}));
    LoopbackDevice& m = seated(joined(24950));
    ASSERT_TRUE(settle([&] { return h.app->snapshot()["members"].size() == 2 && on_room_page(m); }));

    ASSERT_TRUE(read_bool(h.app->start_game(2), "ok"));
    ASSERT_TRUE(settle([&] {
        return screen(h) && screen(m) && m.app->game_view().value("phase", "") == "roll";
    }));
    auto* match = dynamic_cast<AeroRoomMatch*>(h.app->host()->match());
    ASSERT_NE(match, nullptr);
    // Near the end: each team has one plane short of home, the host's too far to win on its first
    // roll, so both devices play.
    match->rules().pieces[0] = {57, 57, 57, 40};
    match->rules().pieces[2] = {57, 57, 57, 52};

    const auto both_results = [&] { return screen(h)->results() && screen(m)->results(); };
    std::map<std::pair<LoopbackDevice*, Play>, int> plays;
    for (int step = 0; step < 6000 && !both_results(); ++step) {
        for (LoopbackDevice* d : {&h, &m}) ++plays[{d, play(*screen(*d))}];
        clock.advance(33);
        pump.step();
    }
    ASSERT_TRUE(both_results());
    for (LoopbackDevice* d : {&h, &m}) EXPECT_GT((plays[{d, Play::Roll}]), 0);
    EXPECT_GT((plays[{&h, Play::Pick}] + plays[{&m, Play::Pick}]), 0);
    EXPECT_EQ(match->phase(), AeroRoomMatch::Phase::Finished);
    for (LoopbackDevice* d : {&h, &m}) {
        AeroResults* results = screen(*d)->results();
        EXPECT_TRUE(results->ceremony());
        EXPECT_EQ(results->summary().winner.team, match->rules().winner);
        EXPECT_EQ(results->summary().round, screen(h)->results()->summary().round);
    }
    save_shot(h, "aero_loopback_host_finished.png");
    save_shot(m, "aero_loopback_guest_finished.png");

    // The ceremony holds the buttons for its first moments; then the host's return ends the match.
    play_until([] { return false; }, 80, 33);
    QTest::mouseClick(screen(h)->results()->return_button(), Qt::LeftButton);
    ASSERT_TRUE(settle([&] { return on_room_page(h) && on_room_page(m); }));
    EXPECT_FALSE(h.app->game_active());
    EXPECT_FALSE(m.app->game_active());
    EXPECT_EQ(h.app->host()->match(), nullptr);
    save_shot(m, "aero_loopback_guest_room.png");
}

}  // namespace
}  // namespace jz::test
