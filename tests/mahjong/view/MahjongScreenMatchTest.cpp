// The mahjong screen on the views of the real match driver: every view it sends passes the
// screen's shape check, and a player who discards through the screen plays a whole hand.
#include <QCoreApplication>
#include <QImage>
#include <gtest/gtest.h>

#include "common/FrameClock.h"
#include "common/JsonRead.h"
#include "common/ManualClock.h"
#include "core/I18nService.h"
#include "mahjong/MahjongHistory.h"
#include "mahjong/MahjongMatch.h"
#include "mahjong/view/HandTile.h"
#include "mahjong/view/MahjongTableView.h"
#include "mahjong/view/SeatLocalView.h"
#include "ui/Pressable.h"
#include "mahjong/view/FakeTableLink.h"
#include "mahjong/view/TempDataFolder.h"

namespace jz {
namespace {

// Outside a running event loop, processEvents() can leave objects given to deleteLater() alive.
// The second call deletes them, so that replaced widgets are gone before the screen is looked at
// again.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The host's match behind the screen of member "m-2", with the controller's decision id.
class MatchLink : public test::FakeTableLink {
public:
    MahjongMatch match{7};
    // Numbers the requests, so that every submission carries a new id: "r1", "r2" and so on.
    int requests = 0;

    json game_view() const override { return match.view_for(2); }
    // The tile is submitted with the decision that is open at the moment of the click, read from
    // the match itself and not from the view last sent to the screen.
    json mj_discard(const std::string& tile) override {
        return match.submit_discard("m-2", tile, decision(), "r" + std::to_string(++requests));
    }
    json mj_action(const std::string& action, const json& choice) override {
        return match.submit_action("m-2", action, choice, decision(), "r" + std::to_string(++requests));
    }
    std::string error_text(const std::string& code) const override { return code; }
    json member(const std::string&) const override { return json::object(); }

private:
    // Accepted ids start at 0, so -1 stands for a missing or unreadable one and cannot be mistaken
    // for a real decision.
    int64_t decision() const { return read_whole(match.view_for(2), "decisionId", 0, INT64_MAX).value_or(-1); }
};

TEST(ScreenOnMatch, EveryDriverViewIsTakenAndAHandPlaysToItsEnd) {
    I18nService i18n;
    I18n::set_locale("zh_CN");
    // The finished hand is stored on disk, and the history check at the end expects exactly one
    // entry, so the test needs a data folder of its own.
    test::TempDataFolder data;
    ASSERT_TRUE(data.valid());
    ManualClock clock;
    FrameClock frames(clock);
    MatchLink link;
    std::vector<GameSeat> seats;
    // The human has to sit at seat 2 with the id "m-2", because MatchLink reads and submits for
    // that pair; the other three are played by the match.
    for (int seat = 0; seat < 4; ++seat)
        seats.push_back(seat == 2 ? GameSeat{"human", "m-2", "Maya", "C03", true}
                                  : GameSeat{"ai", "", "AI " + std::to_string(seat), "AI", true});
    link.match.setup(seats, json::object(), 1700000000);
    // Declared after the link and the frame clock, so it is destroyed before the two objects it
    // refers to.
    MahjongTableView screen(link, frames);
    screen.resize(1280, 720);
    screen.show();

    int64_t last_version = -1;
    auto pass_view = [&] {
        const json view = link.match.view_for(2);
        const int64_t version = read_whole(view, "version", 0, INT64_MAX).value_or(-1);
        // The match is asked at every step, but a view is sent on only when its version has
        // changed.
        if (version == last_version) return;
        last_version = version;
        ASSERT_TRUE(SeatLocalView::well_formed(view)) << dump(view);
        emit link.game_view_changed(view);
        settle();
    };
    pass_view();
    EXPECT_TRUE(read_bool(screen.view(), "setup"));
    ASSERT_TRUE(read_bool(link.match.begin(clock.now_ms(), 2), "ok"));
    pass_view();
    EXPECT_TRUE(screen.dealing());

    int discards = 0;
    bool shot = false;
    // The limit of 4000 steps of 100 ms, or 400 seconds on the manual clock, ends the loop if the
    // hand never finishes; the phase check after it then fails.
    for (int step = 0; step < 4000 && read_whole(screen.view(), "phase", 0, 9).value_or(0) != SeatLocalView::GAME_OVER;
         ++step) {
        // The time moves first, then the match acts on it, then the screen's frame runs, and only
        // then is a new view passed on. Input is tried last, on what the screen now shows.
        clock.advance(100);
        link.match.tick(clock.now_ms());
        frames.frame();
        pass_view();
        if (screen.can_discard() && !screen.hand_tiles().empty()) {
            if (!shot && read_list(screen.view()["players"][0], "discards").size() >= 5 &&
                qEnvironmentVariableIsSet("JZ_SHOTS")) {
                screen.grab().toImage().save("screen_on_match.png");
                shot = true;
            }
            for (int tap = 0; tap < 2; ++tap) {
                // The tiles are fetched again for each tap, since settling after the first may
                // have rebuilt them.
                screen.hand_tiles().back()->click();  // lift, then discard
                settle();
            }
            ++discards;
        } else if (!screen.action_buttons().empty()) {
            screen.action_buttons().back()->click();  // "过"
            settle();
        }
    }
    EXPECT_EQ(read_whole(screen.view(), "phase", 0, 9).value_or(0), SeatLocalView::GAME_OVER);
    EXPECT_GT(discards, 3);
    // A claimed discard leaves the river, so melds are added, each counting once.
    size_t on_table = 0;  // every discard that stayed in a river or went into a meld
    for (const json& player : screen.view()["players"])
        on_table += read_list(player, "discards").size() + read_list(player, "melds").size();
    EXPECT_GT(on_table, 8u);
    EXPECT_EQ(screen.prompt_text(), "");
    const std::vector<json> history = MahjongHistory::load_all();  // the finished hand, stored once
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0]["rounds"].size(), 1u);
    // This value is shared by all tiles and outlives the screen, so it is put back for tests that
    // run later in the same process.
    HandTile::wildcard = -1;
}

}  // namespace
}  // namespace jz
