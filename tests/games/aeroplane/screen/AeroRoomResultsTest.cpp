// The room screen's results, restart, end dialog, way back and leaving, and two screens playing
// one match to its end against a scripted host.
#include <QTest>
#include <gtest/gtest.h>

#include "AeroMatch.h"
#include "AeroBoard.h"
#include "AeroRoomGame.h"
#include "AeroTeams.h"
#include "JsonRead.h"
#include <QTimer>
#include "AeroRoomViews.h"
#include "AeroScreenFixture.h"
#include "Caption.h"
#include "JZModal.h"

namespace jz {
namespace {

using json = nlohmann::json;
using test::playing_view;

// Team 1 (Bob) has won; the local member flies team 0.
json finished(int version, int round_id = 1) {
    // Callers raise the version for each later view and change round_id only for another round,
    // since the round is part of the key by which the screen tells results apart.
    json v = playing_view(version);
    v["phase"] = "finished";
    v["roundId"] = round_id;
    v["winner"] = 1;
    v["currentTeam"] = 1;
    v["canRoll"] = false;
    v["remainingMs"] = 0;
    v["pieces"][1] = {57, 57, 57, 57};
    return v;
}

// A button's text lives in a Caption child, so the search goes through the captions. Gives null
// when no visible button has exactly this text.
Pressable* button_saying(QWidget* root, const QString& text) {
    // isVisible() is false as soon as a parent is hidden, which keeps buttons of a closed dialog
    // from matching while it waits for deletion.
    for (Pressable* b : root->findChildren<Pressable*>())
        for (Caption* c : b->findChildren<Caption*>())
            if (c->text() == text && b->isVisible()) return b;
    return nullptr;
}

// As in every fixture with a fake link, the link stands before the screen so that it is destroyed
// later.
class AeroRoomResultsTest : public test::AeroScreenTest {
protected:
    void SetUp() override {
        test::AeroScreenTest::SetUp();
        link.room = true;
    }
    void open() {
        screen = std::make_unique<AeroRoomGame>(link, frames, DevArgs::parse({"--aero-test"}));
        screen->resize(1280, 900);
        screen->show();
        frame();
    }
    void send(const json& view) {
        link.view = view;
        emit link.game_view_changed(view);
    }
    // Counts hidden overlays and those still waiting for deletion too. It would reveal a second
    // overlay that results(), a single pointer, cannot show.
    int overlays() const { return int(screen->findChildren<AeroResults*>().size()); }

    test::FakeAeroLink link;
    std::unique_ptr<AeroRoomGame> screen;
};

TEST_F(AeroRoomResultsTest, AFinishSeenArrivingIsCelebratedOnceInTheWinnersColour) {
    open();
    // An unfinished view has to come first. The ceremony depends on the screen having seen the
    // round go from running to finished.
    json moving = playing_view(5);
    moving["currentTeam"] = 1;
    send(moving);
    send(finished(6));
    ASSERT_NE(screen->results(), nullptr);
    EXPECT_EQ(screen->results()->objectName(), "FlightVictory");
    EXPECT_TRUE(screen->results()->ceremony());
    EXPECT_TRUE(screen->results()->isVisible());
    EXPECT_EQ(stingers("mus_island_win"), 1);
    // The board may hold other ripples, so it is enough that one of them sits in the centre with
    // the colour of team 1, the winner and not the local team.
    bool burst = false;
    for (const auto& r : screen->board()->ripples)
        burst = burst || (r.pos == AeroBoard::CENTER && r.color == AeroTeams::color(1));
    EXPECT_TRUE(burst);
    // The key joins the match id and the round id, here 1. Views with the same key belong to
    // results that were already shown.
    EXPECT_EQ(screen->result_key(), "0123456789abcdef01234567:1");
    AeroResults* first = screen->results();
    // Versions 7 and 8 are newer and one even changes a player, yet the key is the same. The
    // overlay must be the same object and the sting must not play again.
    json offline = finished(7);
    offline["players"][1]["online"] = false;
    send(offline);
    send(finished(8));
    frame();
    EXPECT_EQ(screen->results(), first);
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(stingers("mus_island_win"), 1);
    EXPECT_FALSE(screen->result_button()->isVisible());
    EXPECT_FALSE(screen->results()->restart_button()->isEnabled());  // not the host
}

TEST_F(AeroRoomResultsTest, AGameOverBeforeOpeningShowsItsResultsWithoutCeremonyAndTheCardButtonBringsThemBack) {
    // The screen meets the finished round as its opening view and never saw it running, so the
    // results come up without ceremony or sting.
    link.view = finished(9);
    open();
    ASSERT_NE(screen->results(), nullptr);
    EXPECT_FALSE(screen->results()->ceremony());
    EXPECT_EQ(stingers("mus_island_win"), 0);
    EXPECT_FALSE(screen->result_button()->isVisible());
    run(2);
    QTest::mouseClick(screen->results()->close_button(), Qt::LeftButton);
    // Closing only hides the overlay; results() still points to it, and the button on the board
    // can show it again.
    EXPECT_FALSE(screen->results()->isVisible());
    ASSERT_TRUE(screen->result_button()->isVisible());
    EXPECT_EQ(screen->result_button()->objectName(), "OpenFlightResults");
    EXPECT_EQ(screen->result_button()->size(), QSize(100, 38));
    const QRect board = screen->board()->geometry();
    // Both sides use right(), the last pixel inside, so the button ends exactly 12 pixels before
    // the board does.
    EXPECT_EQ(screen->result_button()->geometry().right(), board.right() - 12);
    EXPECT_EQ(screen->result_button()->y(), board.top() + 10);
    QTest::mouseClick(screen->result_button(), Qt::LeftButton);
    EXPECT_TRUE(screen->results()->isVisible());
    EXPECT_FALSE(screen->results()->ceremony());
    EXPECT_FALSE(screen->result_button()->isVisible());
    // Later views of the round open nothing new.
    send(finished(10));
    EXPECT_EQ(overlays(), 1);
}

TEST_F(AeroRoomResultsTest, TheHostsRestartSendsAndTheNextRoundFreesTheResults) {
    link.host = true;
    link.view = finished(9);
    open();
    EXPECT_TRUE(screen->restart_button()->isEnabled());
    run(2);
    EXPECT_TRUE(screen->results()->restart_button()->isEnabled());
    // The request only sends the action. The overlay stays until a view of another round arrives,
    // because the host side decides about the restart.
    emit screen->results()->restart_requested();
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0].first, "restart");
    // Leftovers put on the board by hand, so that the empty lists below prove that the new round
    // clears them.
    screen->board()->burst(AeroBoard::CENTER, Qt::red, "victory");
    screen->board()->caption(AeroBoard::CENTER, "x");
    json next = playing_view(10);
    // The new roundId, and not the version or the phase alone, is what marks another round and
    // releases the old results.
    next["roundId"] = 2;
    send(next);
    // Objects given to deleteLater() are destroyed only when this event is delivered. No event
    // loop does that here, so without this line the overlay would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->results(), nullptr);
    EXPECT_EQ(overlays(), 0);
    EXPECT_TRUE(screen->result_key().isEmpty());
    EXPECT_TRUE(screen->board()->particles.empty());
    EXPECT_TRUE(screen->board()->captions.empty());
    EXPECT_TRUE(screen->board()->ripples.empty());
    EXPECT_FALSE(screen->result_button()->isVisible());
}

TEST_F(AeroRoomResultsTest, OnlyTheHostEndsTheMatchAfterConfirming) {
    open();
    send(playing_view());
    // The button is disabled for a member who is not the host, and a disabled widget ignores the
    // click.
    QTest::mouseClick(screen->end_button(), Qt::LeftButton);
    EXPECT_EQ(screen->end_dialog(), nullptr);

    link.host = true;
    open();
    send(playing_view());
    QTest::mouseClick(screen->end_button(), Qt::LeftButton);
    JZModal* dialog = screen->end_dialog();
    ASSERT_NE(dialog, nullptr);
    // The click is sent straight to the button even with the dialog open. A second request must
    // find the first dialog and not stack another on it.
    QTest::mouseClick(screen->end_button(), Qt::LeftButton);
    EXPECT_EQ(screen->end_dialog(), dialog);
    EXPECT_EQ(screen->findChildren<JZModal*>().size(), 1u);
    EXPECT_NE(button_saying(dialog, "继续飞行"), nullptr);
    QTest::mouseClick(button_saying(dialog, "继续飞行"), Qt::LeftButton);
    frame();
    // The dialog goes by deferred deletion, so the event has to be delivered before the screen can
    // be checked for having let go of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(screen->end_dialog(), nullptr);
    EXPECT_TRUE(link.actions.empty());

    // Opening again after a cancel also shows that no stale pointer to the first dialog blocks the
    // button.
    QTest::mouseClick(screen->end_button(), Qt::LeftButton);
    ASSERT_NE(screen->end_dialog(), nullptr);
    Pressable* confirm = button_saying(screen->end_dialog(), "结束对局");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0].first, "end");
}

TEST_F(AeroRoomResultsTest, TheWayBackIsTakenOnceAndTheHostsReturnEndsTheMatch) {
    open();
    send(finished(9));
    run(2);
    emit screen->results()->return_requested();  // a member who is not the host goes back alone
    EXPECT_TRUE(screen->returning());
    EXPECT_EQ(link.stays, 1);
    EXPECT_TRUE(link.actions.empty());
    // Three more reasons to go back after it has happened: two signals and the back button. None
    // may call the link again.
    emit link.game_ended();
    emit link.room_left();
    QTest::mouseClick(screen->back_button(), Qt::LeftButton);
    EXPECT_EQ(link.stays, 1);

    // For the host the same request sends "end" and the screen stays. It goes back when the link
    // reports the end of the game, and room_left after that adds nothing, so the count is 1.
    link.host = true;
    link.stays = 0;
    open();
    send(finished(9));
    run(2);
    emit screen->results()->return_requested();
    ASSERT_EQ(link.actions.size(), 1u);
    EXPECT_EQ(link.actions[0].first, "end");
    EXPECT_FALSE(screen->returning());
    emit link.game_ended();
    emit link.room_left();
    EXPECT_EQ(link.stays, 1);
}

TEST_F(AeroRoomResultsTest, LeavingRestoresTheBusesAndPlaysTheLobbysMusic) {
    // Muted before the screen opens, so the state to be restored differs from the one the two
    // clicks leave behind.
    JZSound::set_bus_muted("Music", true);
    open();
    send(playing_view());
    QTest::mouseClick(screen->sound_button(), Qt::LeftButton);  // both muted now... and on again
    QTest::mouseClick(screen->sound_button(), Qt::LeftButton);
    EXPECT_FALSE(JZSound::bus_muted("Music"));
    // Destroying the screen is what restores the buses. Music is muted again as it was found,
    // although the member had switched it on.
    screen.reset();
    EXPECT_TRUE(JZSound::bus_muted("Music"));
    EXPECT_FALSE(JZSound::bus_muted("SFX"));
    EXPECT_EQ(music("lobby"), 1);
}

// A host that plays one match by the rules for two members (Amy on team 0, Bob on team 1) and sends
// each its view: rolls land at once, moves are shown for the plan's time, then the turn ends.
class ScriptedHost {
public:
    // Each team has three planes home on 57 and one close to it, 6 and 5 fields away, so the match
    // ends after a few turns. The seed makes the dice the same in every run.
    explicit ScriptedHost(uint64_t seed) : match(seed) {
        match.active_teams = {0, 1};
        match.pieces[0] = {57, 57, 57, 51};
        match.pieces[1] = {57, 57, 57, 52};
    }

    // Both seats get the same state and differ only in who they are and what they may do. Seat and
    // team have the same number here, which lets match.turn be compared with the seat.
    json view_for(int seat) const {
        json v = playing_view(version);
        v["players"] = json::array({v["players"][0], v["players"][1]});
        v["players"][0]["memberId"] = "m-host";
        v["activeTeams"] = {0, 1};
        v["selfSeat"] = seat;
        v["selfTeam"] = seat;
        // Takes the version, so it changes with every accepted step.
        v["turnId"] = version;
        v["currentTeam"] = match.turn;
        v["phase"] = phase;
        v["pieces"] = match.pieces;
        v["die"] = match.die;
        v["sixes"] = match.sixes;
        v["winner"] = match.winner;
        // Rolling and choosing are offered only to the seat whose turn it is; the other one gets
        // false and an empty list and can just watch.
        const bool own = match.turn == seat;
        v["canRoll"] = own && phase == "roll";
        v["legalPieces"] = own && phase == "choose" ? json(match.legal_pieces()) : json::array();
        v["move"] = move;
        return v;
    }
    // A refusal returns before the version is raised and leaves the phase as it was, so the
    // screens get no newer view from it. "end" is taken from any seat at any time and only sets
    // the flag.
    json command(int seat, const std::string& action, const json& piece) {
        if (action == "end") {
            ended = true;
            return command_ok();
        }
        if (seat != match.turn) return command_error("not_your_turn");
        if (action == "roll" && phase == "roll") {
            match.roll();
            // Without a legal plane the turn passes on at once and the phase stays "roll", so this
            // host never sends a view of the skip phase.
            if (match.phase == AeroMatch::Phase::Skip) {
                match.end_turn();
                phase = "roll";
            } else {
                phase = "choose";
            }
        } else if (action == "move" && phase == "choose" && piece.is_number_integer()) {
            // Has to be copied before match.move() changes the pieces, as the screens start their
            // replay from these positions.
            const json before = match.pieces;
            const AeroPlan plan = match.move(piece.get<int>());
            // An empty plan means the plane could not move. The phase stays "choose" and the
            // player can pick again.
            if (plan.empty()) return command_error("invalid_choice");
            // The id grows with each move and the age is 0, so both screens take it as new and
            // fresh and replay it.
            move = {{"id", ++move_id}, {"result", plan.to_json()}, {"before", before},
                    {"totalMs", 1000}, {"ageMs", 0}, {"remainingMs", 1000}};
            // The turn is not ended yet; finish_move() does that after the flight was shown.
            phase = "moving";
        } else {
            return command_error("action_not_available");
        }
        ++version;
        return command_ok();
    }
    // Ends a shown move; true when something changed.
    bool finish_move() {
        if (phase != "moving") return false;
        match.end_turn();
        // Read after end_turn(), so that a won match becomes "finished" and any other goes on with
        // a roll.
        phase = match.phase == AeroMatch::Phase::Finished ? "finished" : "roll";
        // Far above the 200 up to which a move is replayed, so a view sent later cannot start the
        // old flight again.
        move["ageMs"] = 5000;
        move["remainingMs"] = 0;
        ++version;
        return true;
    }

    AeroMatch match;
    // Kept beside match.phase because the views need "moving", the time in which a move is shown
    // and the turn has not ended.
    std::string phase = "roll";
    json move = json::object();
    int version = 1;
    int move_id = 0;
    bool ended = false;
};

TEST_F(AeroRoomResultsTest, TwoScreensPlayOneMatchToItsEndAndGoBackTogether) {
    ScriptedHost host(42);
    // Declared before the screens, so the links outlive them.
    std::array<test::FakeAeroLink, 2> links;
    std::array<std::unique_ptr<AeroRoomGame>, 2> screens;
    const auto broadcast = [&] {
        for (int seat = 0; seat < 2; ++seat) {
            links[size_t(seat)].view = host.view_for(seat);
            emit links[size_t(seat)].game_view_changed(links[size_t(seat)].view);
        }
    };
    for (int seat = 0; seat < 2; ++seat) {
        test::FakeAeroLink& l = links[size_t(seat)];
        l.room = true;
        l.host = seat == 0;
        // Set before the screen is made, so it opens with a running match and later sees the
        // finish arrive.
        l.view = host.view_for(seat);
        // The seat is copied because the loop variable changes. Capturing l by reference is fine
        // after the loop, since it refers to the array's element.
        l.host_answers = [&host, &broadcast, &l, seat](const std::string& action, const json& piece) {
            // The new view is queued and not sent from here, so the screen gets the answer to its
            // command first and the view that ends its wait afterwards.
            json result = host.command(seat, action, piece);
            // Bound to the link, so a broadcast still queued when the test ends is dropped with it.
            if (read_bool(result, "ok")) QTimer::singleShot(0, &l, [&broadcast] { broadcast(); });
            return result;
        };
        screens[size_t(seat)] = std::make_unique<AeroRoomGame>(l, frames, DevArgs::parse({"--aero-test"}));
        screens[size_t(seat)]->resize(1280, 900);
        screens[size_t(seat)]->show();
    }
    frame();
    int64_t moving_since = -1;
    // The limit keeps a stuck match from looping forever; the assertion after the loop then
    // reports it.
    for (int i = 0; i < 4000 && host.phase != "finished"; ++i) {
        for (auto& s : screens) {
            // Plays through the widgets and only when they are enabled, so a wrongly disabled
            // control would stop the match. When choosing, the first legal plane is taken.
            if (s->roll_button()->isEnabled()) QTest::mouseClick(s->roll_button(), Qt::LeftButton);
            else if (s->board()->interaction_enabled && !s->board()->allowed_pieces.empty())
                emit s->board()->piece_selected(s->board()->allowed_pieces.front());
        }
        // Runs the queued broadcasts, so both screens have the new view before the next frame.
        QCoreApplication::processEvents();
        frame(33);
        if (host.phase == "moving") {
            if (moving_since < 0) moving_since = time.now;
            // Waits for the 1000 ms the move announces and for both replays. At 33 ms a frame the
            // time is first exceeded after 31 frames, at 1023 ms.
            if (time.now - moving_since > 1000 && !screens[0]->animating() && !screens[1]->animating()) {
                host.finish_move();
                broadcast();
                moving_since = -1;
            }
        }
    }
    ASSERT_EQ(host.phase, "finished");
    for (auto& s : screens) {
        ASSERT_NE(s->results(), nullptr);
        EXPECT_TRUE(s->results()->ceremony());
        EXPECT_EQ(s->results()->summary().winner.team, host.match.winner);
        EXPECT_EQ(s->results()->summary().round, 1);
        // The distance from the first element gives the index of the screen, and with it the link
        // of the same seat. Each player must have sent something.
        EXPECT_GT(links[&s - &screens[0]].actions.size(), 0u);
    }
    test::save_shot(*screens[0], "room_host_finished");
    test::save_shot(*screens[1], "room_guest_finished");
    run(2);
    Pressable* back = screens[0]->results()->return_button();
    // The host's return sends "end", which only sets the flag in this host. The test then emits
    // game_ended on both links, and that takes both screens back.
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_TRUE(host.ended);
    for (auto& l : links) emit l.game_ended();
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_TRUE(screens[k]->returning());
        EXPECT_EQ(links[k].stays, 1);
    }
}

}  // namespace
}  // namespace jz
