/*
 * Turns a snapshot into a list of seats with kind, place and size, without creating widgets.
 * Members fill the first seat numbers, and the numbers after them become AI cards, add buttons or
 * invite cells. The table and the circle take their points from the background picture through the
 * scene's uv and then keep them inside the free area. The grid gets only a cell width and a
 * diameter, and its seats carry empty points.
 */
#include "RoomSeatPlan.h"

#include <algorithm>
#include <cmath>

#include "JsonRead.h"
#include "RoomService.h"
#include "RoomSeatControls.h"

namespace jz {

// Puts the local player in the first seat and keeps the others in order: A, B, C seen by C gives
// C, A, B. With an empty or unknown id the order stays as it is. Entries that are not objects are
// dropped and take no seat.
std::vector<nlohmann::json> RoomSeatPlan::ordered_members(const nlohmann::json& snapshot,
                                                          const std::string& local_id) {
    std::vector<nlohmann::json> ordered;
    std::vector<nlohmann::json> others;
    for (const auto& member : read_list(snapshot, "members")) {
        if (!member.is_object()) continue;
        if (!local_id.empty() && read_string(member, "id") == local_id && ordered.empty()) ordered.push_back(member);
        else others.push_back(member);
    }
    ordered.insert(ordered.end(), others.begin(), others.end());
    return ordered;
}

RoomSeatPlan::Layout RoomSeatPlan::layout_for(int shown_seats) {
    if (shown_seats <= 4) return Layout::Table;
    if (shown_seats <= 8) return Layout::Circle;
    return Layout::Grid;
}

// Fills up the last row of members and adds one more row, but never more cells than free seats.
// With 4 columns and 6 members that is 2 + 4 = 6. The outer remainder keeps a full last row from
// adding a row too many.
int RoomSeatPlan::invite_cells(int seat_limit, int members, int ai_count) {
    const int free = std::max(0, seat_limit - members - ai_count);
    return std::min(free, (GRID_COLUMNS - members % GRID_COLUMNS) % GRID_COLUMNS + GRID_COLUMNS);
}

// Unlike std::clamp, this allows low to exceed high, which happens when the scene is very short:
// between 100 and 80, 90 gives 100 and 120 gives 80.
qreal RoomSeatPlan::clamp_low_first(qreal value, qreal low, qreal high) {
    if (value < low) return low;
    return value > high ? high : value;
}

RoomSeatPlan RoomSeatPlan::make(const nlohmann::json& snapshot, const std::string& local_id, const Scene& scene) {
    RoomSeatPlan plan;
    const std::vector<nlohmann::json> members = ordered_members(snapshot, local_id);
    const int count = int(members.size());
    const int limit = RoomSeatControls::limit(snapshot);
    // A room holding more members than its game seats is laid out for the members: 5 members with
    // a limit of 4 get the circle.
    const int shown = std::max(count, limit);
    const std::vector<int> ai = RoomSeatControls::ai_positions(snapshot);
    const auto is_ai = [&ai](int seat) { return std::find(ai.begin(), ai.end(), seat) != ai.end(); };
    // Members are checked first, so an AI number below the member count has no effect.
    const auto seat_at = [&](int i, QPointF point, qreal size, bool front) {
        if (i < count) return Seat{Kind::Member, i, members[size_t(i)], point, size, front};
        return Seat{is_ai(i) ? Kind::AiCard : Kind::AddButton, i, nlohmann::json(), point, size, front};
    };
    plan.layout = layout_for(shown);

    if (plan.layout != Layout::Grid) {
        const qreal side = TABLE_WIDTH * scene.bg_rect.width();
        const QPointF anchor = scene.uv(TABLE_ANCHOR.x(), TABLE_ANCHOR.y());
        plan.table_rect = QRectF(anchor.x() - side / 2, anchor.y() - TABLE_TOP * side, side, side);
    }
    if (plan.layout == Layout::Table) {
        for (int i = 0; i < std::min(4, limit); ++i) {
            const TableSeat& spot = TABLE_SEATS[i];
            QPointF foot = scene.uv(spot.u, spot.v);
            // Keeps 85% of the figure's height below the scene's top: a figure 200 px high has its
            // foot at least 170 px down.
            foot.setY(clamp_low_first(foot.y(), scene.scene_top + 0.85 * spot.h, scene.scene_bottom - 18));
            plan.seats.push_back(seat_at(i, foot, spot.h, spot.front));
        }
        return plan;
    }
    if (plan.layout == Layout::Circle) {
        const qreal d = CIRCLE_DIAMETER;
        for (int i = 0; i < std::min(8, shown); ++i) {
            QPointF centre = scene.uv(CIRCLE_SEATS[i].x(), CIRCLE_SEATS[i].y());
            // The 30 px are kept free under the circle, above the scene's end.
            centre.setY(clamp_low_first(centre.y(), scene.scene_top + d / 2, scene.scene_bottom - d / 2 - 30));
            // A tall narrow window crops the picture's sides: the seat stays on the screen.
            centre.setX(std::clamp(centre.x(), d / 2 + 4, scene.width - d / 2 - 4));
            plan.seats.push_back(seat_at(i, centre, d, true));
        }
        return plan;
    }
    // Rounded down so that a full row of cells never exceeds the width less 24.
    plan.grid_cell_width = std::floor((scene.width - 24) / GRID_COLUMNS);
    plan.grid_diameter = std::min<qreal>(64, plan.grid_cell_width - 18);
    for (int i = 0; i < count; ++i)
        plan.seats.push_back(Seat{Kind::Member, i, members[size_t(i)], {}, plan.grid_diameter, true});
    const int ai_count = int(read_whole(snapshot, "aiCount", 0, RoomService::MAX_CAPACITY).value_or(0));
    // AI seats get no cell of their own in the grid; they only lower the number of invite cells.
    const int invites = invite_cells(limit, count, ai_count);
    for (int i = 0; i < invites; ++i)
        plan.seats.push_back(Seat{Kind::Invite, count + i, nlohmann::json(), {}, plan.grid_diameter, true});
    return plan;
}

}  // namespace jz
