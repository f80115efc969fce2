// The room host with the real mahjong driver: options from the room, one view per human seat
// and frame, commands from members, and seats handed to the AI.
#include <regex>

#include <gtest/gtest.h>

#include "HostTestFixture.h"
#include "MahjongMatch.h"
#include "GameRegistry.h"

namespace {

using jz::json;
using jz::MahjongMatch;
using P = jz::JorviZetProtocol;

// Takes one mahjong match through the room host, from start to end. The host acts through
// handle_local() and the member through command() on a connection, while frame() moves time on and
// brings out the views. Both sides play on the same match, which mj() reads directly so that sent
// views can be compared with the true state. The order matters: ROOM_START creates the match,
// MJ_BEGIN starts the round, and after MJ_END there is no match left to read.
class HostMahjong : public jz::test::HostFixture {
protected:
    HostMahjong() {
        host.reset();
        // The fixed clock makes the start of the match id predictable: the test expects
        // 1700000000, a dash and up to six digits.
        make_host(nullptr, jz::game_modules(9, [] { return 1700000000.0; }));
    }
    // Needs a running match, since host->match() is null after MJ_END; a match of another type
    // makes the cast throw std::bad_cast.
    MahjongMatch& mj() { return dynamic_cast<MahjongMatch&>(*host->match()); }
    std::vector<json> local_views() const {
        std::vector<json> views;
        for (const json& m : local) {
            if (m["type"] == P::MJ_VIEW) views.push_back(m);
        }
        return views;
    }
};

TEST_F(HostMahjong, TheMatchPlaysOnTheRoomsOptionsAndSendsEachHumanSeatItsView) {
    start();
    json accepted;
    const int conn = join({}, "r1-join0001", &accepted);
    const std::string bea = member_of(accepted);
    ASSERT_EQ(host->handle_local(P::ROOM_START, json::object(), "r1-start001")["ok"], true);
    EXPECT_EQ(mj().response_ms(), 8000);
    EXPECT_EQ(mj().options(), host->room().rules()["mahjong"]);
    EXPECT_TRUE(std::regex_match(mj().match_id(), std::regex("^1700000000-[0-9]{1,6}$")));
    const json seats = last(conn, P::GAME_STARTED)["payload"]["seats"];
    EXPECT_EQ(seats[1], (json{{"kind", "human"}, {"memberId", bea}, {"name", "Bea"}}));
    EXPECT_EQ(seats[3], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "AI 2"}}));

    frame();
    ASSERT_EQ(count(conn, P::MJ_VIEW), 1);
    ASSERT_EQ(local_views().size(), 1u);
    const json view = last(conn, P::MJ_VIEW);
    EXPECT_EQ(view["requestId"], "view-" + std::to_string(mj().version()));
    EXPECT_EQ(view["payload"]["selfSeat"], 1);
    EXPECT_TRUE(view["payload"]["setup"]);
    EXPECT_EQ(local_views().back()["payload"]["selfSeat"], 0);
    frame();
    EXPECT_EQ(count(conn, P::MJ_VIEW), 1);  // nothing changed

    // The member may not change options, while the host's own change is merged into the match and
    // shows in the room's rules after MJ_BEGIN.
    EXPECT_EQ(command(conn, P::MJ_CONFIG, {{"options", {{"variant", "dongbei"}}}}, "r1-cfg0001")["error"], "forbidden");
    EXPECT_EQ(host->handle_local(P::MJ_CONFIG, {{"options", {{"variant", "dongbei"}, {"hun", false}}}}, "r1-cfg0002")["ok"], true);
    EXPECT_EQ(host->handle_local(P::MJ_BEGIN, json::object(), "r1-begin001")["ok"], true);
    EXPECT_EQ(host->room().rules()["mahjong"]["variant"], "dongbei");
    EXPECT_FALSE(host->room().rules()["mahjong"]["hun"]);
    frame();
    EXPECT_EQ(count(conn, P::MJ_VIEW), 2);  // two changes in one frame, one view
    EXPECT_TRUE(last(conn, P::MJ_VIEW)["payload"]["dealing"]);
    // The decision id is the current one, so the refusal comes from the dealing still going on.
    EXPECT_EQ(command(conn, P::MJ_DISCARD, {{"tile", "1:0"}, {"decisionId", mj().decision_id()}}, "r1-d0000001")["error"],
              "not_started");

    // Play until it is the member's turn to discard; the host's own seat runs out of time.
    for (int step = 0; step < 2000; ++step) {
        const jz::GameRound* round = mj().round();
        if (!mj().dealing() && round->phase() == jz::GameRound::DISCARDING && round->current_seat() == 1) break;
        frame(250);
    }
    const jz::GameRound& round = *mj().round();
    ASSERT_EQ(round.current_seat(), 1);
    const json mine = last(conn, P::MJ_VIEW)["payload"];
    ASSERT_EQ(mine["hand"].size(), round.get_my_hand(1).size());
    EXPECT_EQ(mine["hand"][0]["tile"], round.get_my_hand(1)[0]);
    EXPECT_EQ(mine["decisionId"], mj().decision_id());
    const size_t held = round.get_my_hand(1).size();
    const json discard{{"tile", mine["hand"][0]["id"]}, {"decisionId", mine["decisionId"]}};
    EXPECT_EQ(command(conn, P::MJ_DISCARD, discard, "r1-d0000002"), (json{{"ok", true}}));
    // The same request id gets the stored answer; acting twice would take a second tile from the
    // hand.
    EXPECT_EQ(command(conn, P::MJ_DISCARD, discard, "r1-d0000002"), (json{{"ok", true}}));
    EXPECT_EQ(round.get_my_hand(1).size(), held - 1);  // once

    // Leaving hands the seat to the AI: no more views for the member, the room shows the AI seat.
    const int views = count(conn, P::MJ_VIEW);
    EXPECT_EQ(command(conn, P::LEAVE, json::object(), "r1-leave001"), (json{{"ok", true}}));
    EXPECT_EQ(mj().seats()[1]["kind"], "ai");
    EXPECT_EQ(host->room_state()["gameSeats"][1], (json{{"kind", "ai"}, {"memberId", ""}, {"name", "Bea (AI)"}}));
    frame(2000);
    EXPECT_EQ(count(conn, P::MJ_VIEW), views);
    EXPECT_EQ(mj().human_seats(), std::vector<int>{0});

    EXPECT_EQ(host->handle_local(P::MJ_END, json::object(), "r1-end00001")["ok"], true);
    EXPECT_EQ(host->match(), nullptr);
}

}  // namespace
