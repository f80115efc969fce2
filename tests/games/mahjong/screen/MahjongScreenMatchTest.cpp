// The mahjong screen on the views of the real match driver: every view it sends passes the
// screen's shape check, and a player who discards through the screen plays a whole hand.
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "FrameClock.h"
#include "DeviceContext.h"
#include "JsonRead.h"
#include "ManualClock.h"
#include "I18nService.h"
#include "MahjongHistory.h"
#include "MahjongMatch.h"
#include "HandTile.h"
#include "MahjongTableView.h"
#include "ScreenFixture.h"
#include "SeatLocalView.h"
#include "SettlementCard.h"
#include "TableAutoplay.h"
#include "Pressable.h"
#include "MatchTableLink.h"
#include "TempDataFolder.h"

namespace jz {
namespace {

using test::settle;

// A hand of the real driver, dealt to the screen of wire seat 2; every new view goes to the screen.
class ScreenOnMatch : public ::testing::Test {
protected:
    ScreenOnMatch() : frames(clock) {
        I18n::set_locale("zh_CN");
        EXPECT_TRUE(data.valid());
    }
    ~ScreenOnMatch() override {
        screen.reset();
        settle();
        HandTile::wildcard = -1;
    }

    void deal(const QStringList& args = {}, const json& options = json::object()) {
        link.seat_players(options);
        screen = std::make_unique<MahjongTableView>(link, frames, nullptr, DevArgs::parse(args));
        screen->resize(1280, 720);
        screen->show();
        pass_view();
        EXPECT_TRUE(read_bool(screen->view(), "setup"));
        ASSERT_TRUE(read_bool(link.match.begin(clock.now_ms(), 2), "ok"));
        pass_view();
        EXPECT_TRUE(screen->dealing());
    }
    void pass_view() {
        const json view = link.match.view_for(2);
        const int64_t version = read_whole(view, "version", 0, INT64_MAX).value_or(-1);
        if (version == last_version) return;
        last_version = version;
        ASSERT_TRUE(SeatLocalView::well_formed(view)) << dump(view);
        emit link.game_view_changed(view);
        settle();
    }
    // One 100 ms step of the host and the screen.
    void step() {
        clock.advance(100);
        link.match.tick(clock.now_ms());
        frames.frame();
        pass_view();
    }
    bool over() const { return read_whole(screen->view(), "phase", 0, 9).value_or(0) == SeatLocalView::GAME_OVER; }
    size_t on_table() const {  // every discard that stayed in a river or went into a meld
        size_t count = 0;
        for (const json& player : screen->view()["players"])
            count += read_list(player, "discards").size() + read_list(player, "melds").size();
        return count;
    }

    I18nService i18n;
    test::TempDataFolder data;  // the history of finished hands
    ManualClock clock;
    FrameClock frames;
    test::MatchTableLink link;
    std::unique_ptr<MahjongTableView> screen;
    int64_t last_version = -1;
};

TEST_F(ScreenOnMatch, EveryDriverViewIsTakenAndAHandPlaysToItsEnd) {
    deal();
    int discards = 0;
    bool shot = false;
    for (int steps = 0; steps < 4000 && !over(); ++steps) {
        step();
        if (screen->can_discard() && !screen->hand_tiles().empty()) {
            if (!shot && read_list(screen->view()["players"][0], "discards").size() >= 5 &&
                qEnvironmentVariableIsSet("JZ_SHOTS")) {
                screen->grab().toImage().save("screen_on_match.png");
                shot = true;
            }
            for (int tap = 0; tap < 2; ++tap) {
                screen->hand_tiles().back()->click();  // lift, then discard
                settle();
            }
            ++discards;
        } else if (!screen->action_buttons().empty()) {
            screen->action_buttons().back()->click();  // "过"
            settle();
        }
    }
    EXPECT_TRUE(over());
    EXPECT_GT(discards, 3);
    EXPECT_GT(on_table(), 8u);
    EXPECT_EQ(screen->prompt_text(), "");
    const std::vector<json> history = MahjongHistory::load_all(DeviceContext::current().data_path());  // the finished hand, stored once
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["rounds"].size(), 1u);

    // The hand's end shows the settlement card; the host's "再来一局" deals the next hand.
    ASSERT_NE(screen->settlement_card(), nullptr);
    ASSERT_EQ(screen->settlement_card()->buttons().size(), 3u);
    const int64_t deal_id = read_whole(screen->view(), "dealId", 0, INT64_MAX).value_or(-1);
    screen->settlement_card()->buttons().front()->click();
    settle();
    pass_view();
    EXPECT_EQ(screen->settlement_card(), nullptr);
    EXPECT_EQ(read_whole(screen->view(), "dealId", 0, INT64_MAX).value_or(-1), deal_id + 1);
    EXPECT_TRUE(screen->dealing());
    EXPECT_FALSE(over());
}

TEST_F(ScreenOnMatch, AutoplayPlaysTheLocalSeatThroughAHandAndTheHostEndsTheMatchAfterIt) {
    // Without a turn timer the hand moves on only when the local seat plays.
    deal({"--autoplay", "--return_after_over"}, {{"timer", false}});
    ASSERT_NE(screen->autoplay(), nullptr);
    for (int steps = 0; steps < 4000 && !over(); ++steps) step();
    ASSERT_TRUE(over());
    EXPECT_GT(link.requests, 3);  // its own discards and answers, sent through the screen
    EXPECT_TRUE(link.refusals.empty()) << link.refusals.front();
    EXPECT_GT(on_table(), 8u);
    EXPECT_EQ(screen->autoplay()->ai().wildcard, read_whole(link.match.view_for(2)["wildcard"], "tileId", -1, 999).value_or(-1));
    for (int steps = 0; steps < 25; ++steps) step();  // 0.6 s, then 1.5 s more
    EXPECT_EQ(link.commands, std::vector<std::string>{"mj_end_game"});
    for (int steps = 0; steps < 40; ++steps) step();
    EXPECT_EQ(link.commands.size(), 1u);
}

TEST_F(ScreenOnMatch, AGuestsAutoplayLeavesTheEndToTheHost) {
    link.host = false;
    deal({"--autoplay", "--return_after_over"}, {{"timer", false}});
    for (int steps = 0; steps < 4000 && !over(); ++steps) step();
    ASSERT_TRUE(over());
    for (int steps = 0; steps < 40; ++steps) step();
    EXPECT_TRUE(link.commands.empty());
}

}  // namespace
}  // namespace jz
