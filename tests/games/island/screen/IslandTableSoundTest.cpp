// The island table's sounds and the one presentation of a finished match's result, on a recording
// sound service.
#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

#include "FakeIslandLink.h"
#include "FakeSound.h"
#include "I18nService.h"
#include "IslandResultsPanel.h"
#include "IslandTableView.h"
#include "IslandViewSamples.h"

namespace jz::test {
namespace {

// Builds a three-seat final table where seat 0 wins and net assets fall by 500 a seat: 3000, 2500,
// 2000. Match id and version are parameters, so a test can resend one match as a newer view.
json finished(const std::string& match, int version) {
    json board = json::array();
    for (int seat = 0; seat < 3; ++seat)
        board.push_back({{"seat", seat}, {"rank", seat + 1}, {"bankrupt", false}, {"netAssets", 3000 - 500 * seat},
                         {"cash", 1200}, {"propertyValue", 900}, {"debtPrincipal", 100}, {"propertyCount", 3},
                         {"unmortgagedCount", 2}});
    return island_view("finished", 0, {{"matchId", match}, {"version", version}, {"leaderboard", board}, {"winners", {0}}});
}

class IslandTableSoundTest : public FakeSound {
protected:
    void SetUp() override {
        FakeSound::SetUp();
        I18n::set_locale("zh_CN");
    }
    // The screen goes first, while the link and the frame clock it was given still live; settle
    // then delivers the deletions it left queued.
    void TearDown() override {
        screen.reset();
        settle();
    }
    // processEvents does not deliver deleteLater requests made outside an event loop, so they are
    // sent explicitly.
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open() {
        screen = std::make_unique<IslandTableView>(link, frames);
        screen->resize(1280, 720);
        screen->show();
        settle();
    }
    void send(const json& view) {
        link.send(view);
        settle();
    }
    // Time passes in frames of 10 ms, so 6000 gives 600 frames and a length between two steps is
    // rounded up.
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) frame(10);
    }
    // Counts the recorded paths that contain the id, over all effects or, when a name is given,
    // over that player's plays.
    int started(const QString& id, const QString& name = {}) {
        QStringList paths;
        if (name.isEmpty()) paths = effects();
        else
            for (const auto& p : player(name).plays) paths << p.path;
        return int(paths.filter(id).size());
    }

    I18nService i18n;
    FakeIslandLink link;
    std::unique_ptr<IslandTableView> screen;
};

TEST_F(IslandTableSoundTest, StartStingerAndTicksInTheLastThreeSecondsOfTheOwnTurn) {
    open();
    send(island_view("characters"));
    send(island_view("roll", 0, {{"remainingMs", 5000}, {"turnId", 2}}));
    EXPECT_EQ(started("mus_game_start", "stinger"), 1);
    // The run goes one second past the 5000 ms deadline, so the three ticks also show that none
    // follows zero.
    run(6000);
    EXPECT_EQ(started("sfx_timer_tick"), 3);

    // Not on another seat's turn, nor while offline.
    send(island_view("roll", 0, {{"remainingMs", 4000}, {"turnId", 3}, {"currentSeat", 1}}));
    run(5000);
    emit link.connection_changed(QStringLiteral("reconnecting"));
    send(island_view("end", 0, {{"remainingMs", 4000}, {"turnId", 4}}));
    run(5000);
    EXPECT_EQ(started("sfx_timer_tick"), 3);
    EXPECT_EQ(started("mus_game_start", "stinger"), 1);
}

TEST_F(IslandTableSoundTest, AFinishedMatchIsPresentedOnceCelebratedOnlyWhenSeenEnding) {
    // A guest opening on a finished match: results without the celebration.
    link.held = finished("m1", 1);
    // The finished view is already held by the link here, so it is the first thing the new screen
    // meets.
    open();
    EXPECT_FALSE(screen->results_panel()->isHidden());
    EXPECT_EQ(screen->results_panel()->elapsed(), 0);
    EXPECT_EQ(link.settings["island_result_presented"], "m1");
    // Either of the two music players may carry the track, so their counts are added.
    EXPECT_GE(started("bgm_results_common", "music1") + started("bgm_results_common", "music2"), 1);

    screen->results_panel()->close_panel();
    // A newer version of a match already presented must leave the closed panel closed.
    send(finished("m1", 2));
    EXPECT_TRUE(screen->results_panel()->isHidden());

    // Seen ending in play: presented with the celebration.
    link.match_id = "m2";
    // The link's match id changes before this view because the screen refuses views of another
    // match.
    send(island_view("end", 0, {{"matchId", "m2"}}));
    send(finished("m2", 3));
    EXPECT_FALSE(screen->results_panel()->isHidden());
    run(200);
    EXPECT_GT(screen->results_panel()->elapsed(), 0);
    EXPECT_EQ(link.settings["island_result_presented"], "m2");
}

TEST_F(IslandTableSoundTest, ReturningToTheRoomMidMatchPlaysTheSessionEnd) {
    open();
    send(island_view("roll"));
    emit link.game_ended();
    settle();
    EXPECT_EQ(started("mus_session_end", "stinger"), 1);
}

}  // namespace
}  // namespace jz::test
