#pragma once
// Where the portrait room page puts its seats: the choice of layout by the number of seats to
// show (a table of four, a circle of eight, or a scrolling grid), and for each seat what stands
// there (a member, an AI card, an add-AI button, an invite cell) and where, in screen pixels.
// Seats are pinned to spots painted in the background picture through `uv`, clamped into the
// band between the top bar and the game cards. Plain geometry: the page makes the widgets.
#include <QPointF>
#include <QRectF>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace jz {

class RoomSeatPlan {
public:
    enum class Layout { Table, Circle, Grid };
    enum class Kind { Member, AiCard, AddButton, Invite };

    struct TableSeat {
        qreal u, v, h;
        bool front;
    };
    static constexpr TableSeat TABLE_SEATS[4]{
        {0.25, 0.64, 170, true}, {0.28, 0.43, 150, false}, {0.72, 0.42, 150, false}, {0.8, 0.63, 160, true}};
    static constexpr QPointF CIRCLE_SEATS[8]{{0.22, 0.56}, {0.22, 0.34}, {0.5, 0.29},  {0.78, 0.34},
                                             {0.86, 0.47}, {0.5, 0.58},  {0.14, 0.45}, {0.78, 0.56}};
    static constexpr int CONTROL_TABLE = 68;   // AI card and add button at a table seat
    static constexpr int CIRCLE_DIAMETER = 70;
    static constexpr int GRID_COLUMNS = 4;
    // The table picture: a square 0.88 of the background's width, centred on this picture point,
    // its top 0.203 of its side above it.
    static constexpr QPointF TABLE_ANCHOR{0.505, 0.382};
    static constexpr qreal TABLE_WIDTH = 0.88;
    static constexpr qreal TABLE_TOP = 0.203;

    struct Seat {
        Kind kind;
        int index;                // the seat's index in the layout (the room's for AI seats)
        nlohmann::json member;    // the member of a Member seat
        QPointF point;            // table: the figure's foot; circle: the centre; grid: unused
        qreal size = 0;           // table: figure height; circle and grid: diameter
        bool front = true;        // table figures: front row
    };

    struct Scene {
        qreal scene_top = 0;
        qreal scene_bottom = 0;
        qreal width = 0;   // the screen's
        QRectF bg_rect;    // where the background picture lies
        QPointF uv(qreal u, qreal v) const {
            return {bg_rect.x() + u * bg_rect.width(), bg_rect.y() + v * bg_rect.height()};
        }
    };

    Layout layout = Layout::Table;
    std::vector<Seat> seats;
    QRectF table_rect;  // Table and Circle
    // Grid only.
    qreal grid_cell_width = 0;
    qreal grid_diameter = 0;

    // Members in seat order: `local_id` first, then the others in the snapshot's order.
    static std::vector<nlohmann::json> ordered_members(const nlohmann::json& snapshot, const std::string& local_id);
    static Layout layout_for(int shown_seats);
    static RoomSeatPlan make(const nlohmann::json& snapshot, const std::string& local_id, const Scene& scene);
    // Invite cells of the grid: enough free seats to finish the last row of four and one row more.
    static int invite_cells(int seat_limit, int members, int ai_count);
    // Lower bound wins when the band is too narrow.
    static qreal clamp_low_first(qreal value, qreal low, qreal high);
};

}  // namespace jz
