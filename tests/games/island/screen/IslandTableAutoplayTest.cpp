// The local seat's autoplay: the action each phase asks for, with its own reserves, and when it
// acts at all (host, connection, command in flight, one action a step).
#include <gtest/gtest.h>

#include "IslandTableAutoplay.h"
#include "IslandViewSamples.h"

namespace jz::test {
namespace {

using Move = IslandTableAutoplay::Move;

// Seat 0 stands on cell 3, a plot it owns at level 1, price 200 and upgrade cost 100.
json seat_view(const std::string& phase, int cash, json plot = json::object()) {
    // Eight alike cells, indexes 0 to 7, with no owner; cell 3 is then made the local seat's plot.
    json cells = json::array();
    for (int i = 0; i < 8; ++i)
        cells.push_back({{"index", i}, {"kind", "property"}, {"owner", -1}, {"price", 200}, {"level", 0},
                         {"mortgage", 0}, {"upgradeCost", 100}});
    cells[3]["owner"] = 0;
    cells[3]["level"] = 1;
    // Applied last, so a case can replace even the owner or level set just above.
    for (auto& [key, value] : plot.items()) cells[3][key] = value;
    json view = island_view(phase, 0, {{"board", cells}, {"pendingProperty", 5}});
    view["players"][0]["cash"] = cash;
    view["players"][0]["position"] = 3;
    return view;
}

TEST(IslandTableAutoplay, ChoosesTheTurnActionWithItsOwnReserves) {
    struct Case {
        const char* what;
        json view;
        std::string action;
    };
    // The next two views have ample cash, so an end_turn from them comes from the flag or the
    // position and not from a reserve.
    json used = seat_view("end", 5000);
    used["upgradeUsed"] = true;
    json elsewhere = seat_view("end", 5000);
    elsewhere["players"][0]["position"] = 4;
    // Both reserves are tried on each side of their edge. An offer at price 200 needs 200 + 150 =
    // 350, so 349 skips. An upgrade at cost 100 needs 100 + 350 = 450, so 449 ends the turn. An
    // empty string means that the phase asks for no action.
    const Case cases[] = {
        {"roll", seat_view("roll", 10), "roll"},
        {"offer below price + 150", seat_view("offer", 349), "skip"},
        {"offer at price + 150", seat_view("offer", 350), "buy"},
        {"upgrade at cost + 350", seat_view("end", 450), "upgrade"},
        {"upgrade below cost + 350", seat_view("end", 449), "end_turn"},
        {"mortgaged plot", seat_view("end", 5000, {{"mortgage", 100}}), "end_turn"},
        {"top level", seat_view("end", 5000, {{"level", 3}}), "end_turn"},
        {"another's plot", seat_view("end", 5000, {{"owner", 1}}), "end_turn"},
        {"not a plot", seat_view("end", 5000, {{"kind", "chance"}}), "end_turn"},
        {"upgrade used", used, "end_turn"},
        {"an unowned cell", elsewhere, "end_turn"},
        {"debt", seat_view("debt", 10), ""},
        {"moving", seat_view("moving", 10), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(IslandTableAutoplay::turn_action(c.view), c.action) << c.what;
    // A pending cell beyond the board is never bought.
    json lost = seat_view("offer", 5000);
    // The board ends at cell 7, and cash of 5000 would cover the reserve, so the skip can come
    // from nothing but the missing cell.
    lost["pendingProperty"] = 40;
    EXPECT_EQ(IslandTableAutoplay::turn_action(lost), "skip");
}

TEST(IslandTableAutoplay, ActsOnceAStepOnlyOnItsOwnOnlineTurnWithNothingInFlight) {
    IslandTableAutoplay autoplay;
    const json roll = seat_view("roll", 100);
    // Starts the step at 0 ms. The flags given to next below are, in order, host, online and
    // command in flight.
    autoplay.view_taken(0);
    EXPECT_EQ(autoplay.next(roll, {false, true, false}, 999), Move{});
    EXPECT_EQ(autoplay.next(roll, {false, true, true}, 1000), Move{});   // in flight
    EXPECT_EQ(autoplay.next(roll, {false, false, false}, 1000), Move{});  // offline
    json other = roll;
    other["currentSeat"] = 1;
    EXPECT_EQ(autoplay.next(other, {false, true, false}, 1000), Move{});
    // The refused calls at 1000 did not use up the step, or this one would return an empty move.
    // The action starts a new step: 1999 is 999 ms later and still too early, 2000 is due.
    EXPECT_EQ(autoplay.next(roll, {false, true, false}, 1000), (Move{Move::Action, -1, "roll"}));
    EXPECT_EQ(autoplay.next(roll, {false, true, false}, 1999), Move{});
    EXPECT_EQ(autoplay.next(roll, {false, true, false}, 2000), (Move{Move::Action, -1, "roll"}));
}

TEST(IslandTableAutoplay, OnlyTheOnlineHostConfirmsTheSetup) {
    IslandTableAutoplay autoplay;
    const json setup = island_view("setup");
    autoplay.view_taken(0);
    // At 500 the flags are right but the step is not over; the two calls at 1000 fail on one flag
    // each.
    EXPECT_EQ(autoplay.next(setup, {true, true, false}, 500), Move{});
    EXPECT_EQ(autoplay.next(setup, {false, true, false}, 1000), Move{});
    EXPECT_EQ(autoplay.next(setup, {true, false, false}, 1000), Move{});
    EXPECT_EQ(autoplay.next(setup, {true, true, false}, 1000), (Move{Move::Begin, -1, ""}));
    EXPECT_EQ(autoplay.next(setup, {true, true, false}, 1500), Move{});
}

TEST(IslandTableAutoplay, AsksForTheLowestFreeCharacterUntilAViewShowsOne) {
    IslandTableAutoplay autoplay;
    json view = island_view("characters");
    // With 0 and 2 taken by other seats, the lowest free character is 1.
    view["players"][1]["character"] = 0;
    view["players"][2]["character"] = 2;
    autoplay.view_taken(0);
    EXPECT_EQ(autoplay.next(view, {}, 1000), (Move{Move::Character, 1, ""}));
    EXPECT_EQ(autoplay.next(view, {}, 1500), Move{});  // asked again a step later, not every frame
    EXPECT_EQ(autoplay.next(view, {}, 2000), (Move{Move::Character, 1, ""}));
    view["players"][0]["character"] = 1;
    // 3000 ms after the last request the wait is long over, so the empty move is due to the
    // character the view now shows.
    EXPECT_EQ(autoplay.next(view, {}, 5000), Move{});
    // Holdings out of range, or of players beyond six seats, are not believed.
    view["players"][0]["character"] = -1;
    view["players"][1]["character"] = 99;
    // Seat 1's 99 takes nothing and seat 2 still holds 2, so 0 is free again.
    EXPECT_EQ(IslandTableAutoplay::free_character(view), 0);
    json full = island_view("characters");
    full["players"] = json::array();
    // Seats 0 to 5 hold characters 5 down to 0. Clearing seat 0 frees 5, which the seventh player
    // also claims; counting that player would leave none free.
    for (int seat = 0; seat < 6; ++seat) full["players"].push_back(island_player(seat, "P", 1500, 5 - seat));
    full["players"][0]["character"] = -1;
    full["players"].push_back(island_player(6, "extra", 1500, 5));  // beyond six seats: ignored
    EXPECT_EQ(IslandTableAutoplay::free_character(full), 5);
}

}  // namespace
}  // namespace jz::test
