// The seat rules and the portrait room's seat layouts, as plain geometry.
#include <gtest/gtest.h>

#include "RoomSeatControls.h"
#include "RoomSeatPlan.h"

namespace {

using namespace jz;
using json = nlohmann::json;
using Kind = RoomSeatPlan::Kind;
using Layout = RoomSeatPlan::Layout;

// Builds a room snapshot by hand. The member's index is the last digit of the id, so ids keep
// their length only up to ten members.
json room(const std::string& game, int capacity, int members, json ai_seats = json::array()) {
    json list = json::array();
    for (int i = 0; i < members; ++i)
        list.push_back({{"id", "m-00000000000" + std::to_string(i)}, {"name", "P" + std::to_string(i)}});
    // aiCount is taken before ai_seats is moved into the snapshot on the next line; a moved-from
    // list would count as empty.
    json snapshot{{"game", game}, {"capacity", capacity}, {"members", list}, {"aiCount", ai_seats.size()}};
    snapshot["aiSeats"] = std::move(ai_seats);
    return snapshot;
}

// A 400 by 760 screen whose seat band runs from y 142 to y 508. The background is 427.5 wide, so
// it reaches 27.5 past the right edge.
RoomSeatPlan::Scene portrait() {
    RoomSeatPlan::Scene scene;
    scene.width = 400;
    scene.scene_top = 12 + 130;
    scene.scene_bottom = 760 - 6 - 246;
    scene.bg_rect = QRectF(0, -60, 427.5, 760);
    return scene;
}

// Keeps the seat order, so comparing the result checks the number of seats and their sequence as
// well as their kinds.
std::vector<Kind> kinds(const RoomSeatPlan& plan) {
    std::vector<Kind> out;
    for (const auto& seat : plan.seats) out.push_back(seat.kind);
    return out;
}

TEST(RoomSeatControls, LimitAndAiPositions) {
    // The limit is the smaller of the room's capacity and the game's own seats, 4 for mahjong and
    // 6 for monopoly. A capacity that is no number, or a snapshot that is no object, gives 0.
    EXPECT_EQ(RoomSeatControls::limit(room("mahjong", 8, 1)), 4);
    EXPECT_EQ(RoomSeatControls::limit(room("monopoly", 8, 1)), 6);
    EXPECT_EQ(RoomSeatControls::limit(room("aeroplane", 3, 1)), 3);
    EXPECT_EQ(RoomSeatControls::limit(room("mahjong", 2, 1)), 2);
    EXPECT_EQ(RoomSeatControls::limit(json{{"game", "mahjong"}, {"capacity", "x"}}), 0);
    EXPECT_EQ(RoomSeatControls::limit(json::array()), 0);

    json no_list = room("mahjong", 8, 3);
    no_list.erase("aiSeats");
    no_list["aiCount"] = 2;
    // Without a list the AI players come right after the members: three people hold 0 to 2, so the
    // two AI get 3 and 4. Seat 4 lies beyond mahjong's limit and is still returned.
    EXPECT_EQ(RoomSeatControls::ai_positions(no_list), (std::vector<int>{3, 4}));
    // List order is kept and 1.0 passes as a whole number, while the string, the negative and the
    // fraction are dropped.
    EXPECT_EQ(RoomSeatControls::ai_positions(room("mahjong", 8, 1, {3, 1.0, "2", -1, 2.5})), (std::vector<int>{3, 1}));
    // A malformed list is treated as no AI, without falling back to aiCount.
    EXPECT_TRUE(RoomSeatControls::ai_positions(json{{"aiSeats", 5}, {"aiCount", 2}}).empty());
}

TEST(RoomSeatPlan, LocalMemberFirstThenTheOthersInRoomOrder) {
    const json s = room("mahjong", 8, 3);
    const auto ordered = RoomSeatPlan::ordered_members(s, "m-000000000002");
    ASSERT_EQ(ordered.size(), 3u);
    EXPECT_EQ(ordered[0]["id"], "m-000000000002");
    EXPECT_EQ(ordered[1]["id"], "m-000000000000");
    EXPECT_EQ(ordered[2]["id"], "m-000000000001");
}

TEST(RoomSeatPlan, LayoutByGameCapacityAndMembers) {
    // Mahjong, capacity 8, host alone: the table, seats 1 to 3 as AI cards or add buttons.
    RoomSeatPlan plan = RoomSeatPlan::make(room("mahjong", 8, 1, {2}), "m-000000000000", portrait());
    EXPECT_EQ(plan.layout, Layout::Table);
    EXPECT_EQ(kinds(plan), (std::vector<Kind>{Kind::Member, Kind::AddButton, Kind::AiCard, Kind::AddButton}));
    EXPECT_TRUE(plan.seats[0].front);
    EXPECT_FALSE(plan.seats[1].front);
    EXPECT_EQ(plan.seats[0].size, 170);
    // Capacity 2: only table seats 0 and 1.
    EXPECT_EQ(RoomSeatPlan::make(room("mahjong", 2, 1), "", portrait()).seats.size(), 2u);
    // Island, capacity 8, two members: circle seats 0 to 5.
    plan = RoomSeatPlan::make(room("monopoly", 8, 2, {2, 3}), "m-000000000001", portrait());
    EXPECT_EQ(plan.layout, Layout::Circle);
    // Monopoly's limit of 6 decides here, not the capacity of 8: two members and two AI leave
    // seats 4 and 5 to add.
    EXPECT_EQ(kinds(plan), (std::vector<Kind>{Kind::Member, Kind::Member, Kind::AiCard, Kind::AiCard,
                                              Kind::AddButton, Kind::AddButton}));
    EXPECT_EQ(plan.seats[0].member["id"], "m-000000000001");
    // Mahjong with 6 members: a circle of members, no seat controls.
    plan = RoomSeatPlan::make(room("mahjong", 8, 6), "", portrait());
    EXPECT_EQ(plan.layout, Layout::Circle);
    // Six people exceed mahjong's four seats, so nothing is left to offer.
    EXPECT_EQ(kinds(plan), std::vector<Kind>(6, Kind::Member));
    // Nine members: the four-column grid, members only (no free seats with the catalogue's games).
    plan = RoomSeatPlan::make(room("monopoly", 12, 9), "", portrait());
    EXPECT_EQ(plan.layout, Layout::Grid);
    EXPECT_EQ(kinds(plan), std::vector<Kind>(9, Kind::Member));
    // Four cells of 94 take 376 of the 400 width.
    EXPECT_EQ(plan.grid_cell_width, 94);
    EXPECT_EQ(plan.grid_diameter, 64);
}

TEST(RoomSeatPlan, InviteCellsFinishTheRowAndAddOneMore) {
    // Ten members in rows of four leave two cells open in the third row, and one more row adds
    // four: 2 + 4 = 6. Twelve members fill their rows, so only the extra four remain.
    EXPECT_EQ(RoomSeatPlan::invite_cells(20, 10, 0), 6);
    EXPECT_EQ(RoomSeatPlan::invite_cells(20, 12, 0), 4);
    // Only two places are free, which caps the six cells; with more members than capacity the
    // result is 0, not negative.
    EXPECT_EQ(RoomSeatPlan::invite_cells(12, 10, 0), 2);
    EXPECT_EQ(RoomSeatPlan::invite_cells(12, 10, 3), 0);
    EXPECT_EQ(RoomSeatPlan::invite_cells(6, 9, 0), 0);
}

TEST(RoomSeatPlan, SeatsStayInTheBandBetweenTheBars) {
    RoomSeatPlan::Scene squat = portrait();
    squat.scene_bottom = squat.scene_top + 200;  // a short screen
    const RoomSeatPlan table = RoomSeatPlan::make(room("mahjong", 4, 4), "", squat);
    for (const auto& seat : table.seats) {
        // A seat of size 170, for example, needs its point at 142 + 144.5 = 286.5 or lower. The
        // tiny tolerance absorbs floating-point rounding.
        EXPECT_GE(seat.point.y(), squat.scene_top + 0.85 * seat.size - 1e-9);
    }
    const RoomSeatPlan circle = RoomSeatPlan::make(room("monopoly", 8, 8), "", portrait());
    for (const auto& seat : circle.seats) {
        // For this scene the points must lie between y 177 and y 443.
        EXPECT_GE(seat.point.y(), portrait().scene_top + 35);
        EXPECT_LE(seat.point.y(), portrait().scene_bottom - 65);
    }
    // The table square: 0.88 of the background's width, centred on its anchor.
    EXPECT_NEAR(table.table_rect.width(), 0.88 * 427.5, 1e-9);
    // The centre is at about 215.9, measured on the background and so right of the screen's middle
    // at 200.
    EXPECT_NEAR(table.table_rect.center().x(), 0.505 * 427.5, 1e-9);
}

}  // namespace
