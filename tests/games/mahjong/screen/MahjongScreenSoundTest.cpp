// The mahjong screen over a recording sound service and a temporary data folder: it plays the cues
// it decides at their times, holds back after a change of connection, ticks the countdown, and
// stores a finished hand once however often its end is shown.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include "FakeSound.h"
#include "DeviceContext.h"
#include "I18nService.h"
#include "HistorySamples.h"
#include "MahjongHistory.h"
#include "FakeTableLink.h"
#include "HandTile.h"
#include "MahjongTableView.h"
#include "ScreenFixture.h"
#include "SeatLocalView.h"
#include "TableSamples.h"
#include "TempDataFolder.h"

namespace jz {
namespace {

using test::play_view;
using test::settle;

class ScreenSoundTest : public test::FakeSound {
protected:
    void SetUp() override {
        FakeSound::SetUp();
        ASSERT_TRUE(data.valid());
        I18n::set_locale("zh_CN");
        screen = std::make_unique<MahjongTableView>(link, frames);
        screen->resize(1280, 720);
        screen->show();
        frame();
    }
    void TearDown() override {
        screen.reset();
        settle();
        HandTile::wildcard = -1;
    }
    void send(const json& view) {
        link.send(view);
        settle();
    }
    void run(int ms) {
        for (int t = 0; t < ms; t += 10) frame(10);
    }
    // How often a file whose path holds `id` was started on the named players (the effect voices when none).
    int started(const QString& id, const QString& name = {}) {
        QStringList paths;
        if (name.isEmpty()) {
            paths = effects();
        } else {
            for (const auto& p : player(name).plays) paths << p.path;
        }
        return int(paths.filter(id).size());
    }

    I18nService i18n;
    test::TempDataFolder data;
    test::FakeTableLink link;
    std::unique_ptr<MahjongTableView> screen;
};

TEST_F(ScreenSoundTest, TheScreenPlaysItsCuesAtTheirTimesAndHoldsBackAfterAReconnection) {
    json turn = play_view(0);
    turn["current_seat"] = 1;
    turn["timer"] = {{"seat", 1}, {"remainingMs", 9000}, {"mine", false}, {"unlimited", false}};
    send(turn);
    EXPECT_EQ(effect_count(), 0);  // the first view sets the baseline
    EXPECT_EQ(started("bgm_mahjong_main", "music1") + started("bgm_mahjong_main", "music2"), 1);

    json discarded = turn;
    discarded["players"][1]["discards"].push_back(105);
    send(discarded);
    EXPECT_EQ(started("sfx_mj_discard"), 1);
    run(30);
    EXPECT_EQ(started("vo_tile_5p", "speaker"), 0);
    run(30);
    EXPECT_EQ(started("vo_tile_5p", "speaker"), 1);

    emit link.connection_changed("reconnecting");
    emit link.connection_changed("online");
    settle();
    discarded["players"][2]["discards"].push_back(106);
    send(discarded);
    run(100);
    EXPECT_EQ(started("sfx_mj_discard"), 1);
    EXPECT_EQ(started("vo_tile_6p", "speaker"), 0);

    // The own turn with 3.5 s left: one tick at each of 3, 2 and 1 seconds.
    json own = play_view(0);
    own["timer"]["remainingMs"] = 3500;
    send(own);
    run(4000);
    EXPECT_EQ(started("sfx_timer_tick"), 3);
}

TEST_F(ScreenSoundTest, TwoEndViewsOfOneHandStoreItOnceAndPlayTheWinOnce) {
    send(play_view(0));
    json over = play_view(0);
    over["phase"] = SeatLocalView::GAME_OVER;
    over["round_result"] = test::history::win_result();
    send(over);
    over["seats"][2]["online"] = false;  // a seat going offline after the end
    send(over);
    run(100);
    EXPECT_EQ(started("mus_mahjong_win", "stinger"), 1);
    EXPECT_EQ(started("vo_mj_hu", "speaker"), 1);
    EXPECT_EQ(started("sfx_mj_reveal"), 1);
    const std::vector<json> sessions = MahjongHistory::load_all(DeviceContext::current().data_path());
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]["room"], "Party");
    EXPECT_EQ(sessions[0]["rounds"].size(), 1u);
}

}  // namespace
}  // namespace jz
