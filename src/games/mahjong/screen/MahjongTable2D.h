#pragma once
// The drawn mahjong table behind the screen's widgets: frame and felt, the compass with winds,
// current seat and countdown, the four rivers with the newest discard's marker and drop, the other
// three seats' hidden tiles and melds, and the deal flights. It takes no input and reads only the
// seat-local view it is given (local seat 0 is the player, 1 the next seat, 2 opposite, 3 previous).
// It also cuts the tile face pictures that every tile widget shows.
#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QTransform>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "FrameNode.h"

namespace jz {

using json = nlohmann::json;

// Positions the screen gives the table, in the table's coordinates.
struct TableLayout {
    QPointF center{640, 380};
    qreal top_y = 90;
    qreal left_x = 178;
    qreal right_x = 1100;
    qreal side_min_y = 140;
    qreal side_max_y = 680;
    qreal top_min_x = 220;
    qreal top_max_x = 1050;
    bool operator==(const TableLayout&) const = default;
};

class MahjongTable2D : public QWidget, public FrameNode {
    Q_OBJECT
public:
    static inline const QColor FELT{0x14, 0x50, 0x4e};
    static inline const QColor FELT_EDGE{0x0f, 0x3f, 0x3d};
    static inline const QColor FRAME{0xc9, 0x77, 0x2f};
    static inline const QColor FRAME_DARK{0x8a, 0x4a, 0x17};
    static inline const QColor PLATE{0x10, 0x3a, 0x3c};
    static inline const QColor GOLD{0xf2, 0xc1, 0x4e};
    static inline const QColor BACK{0xf6, 0xc9, 0x4e};
    static inline const QColor BACK_DARK{0xd7, 0x9f, 0x2a};
    static inline const QColor IVORY{0xfb, 0xf6, 0xea};
    static inline const QColor IVORY_SIDE{0xe2, 0xd8, 0xc4};
    static inline const QColor MARKER{0xff, 0x6b, 0x5d};
    static inline const QColor WILD{0xff, 0xb2, 0x1e};
    static inline const QColor BAR_IDLE{0x2f, 0x6b, 0x6c};
    static inline const QColor WIND_IDLE{0x9f, 0xd3, 0xc7};
    static inline const QColor COUNTDOWN_OUTLINE = QColor::fromRgbF(0.03f, 0.12f, 0.12f);
    static inline const QColor WILD_INK = QColor::fromRgbF(0.35f, 0.12f, 0.02f);

    static constexpr const char* WIND_NAMES[4] = {"东", "南", "西", "北"};

    static constexpr qreal TILE_HEIGHT_RATIO = 0.064;
    static constexpr qreal TILE_ASPECT = 0.78;
    static constexpr int DISCARD_COLS = 7;
    static constexpr qreal DISCARD_GAP = 2;
    static constexpr qreal FRAME_WIDTH = 12;
    static constexpr int DROP_MS = 220;
    static constexpr int DEAL_STEP_MS = 36;
    static constexpr int DEAL_FLY_MS = 260;
    static constexpr int DEAL_STEPS = 53;
    static constexpr int DEAL_MS = DEAL_STEPS * DEAL_STEP_MS + DEAL_FLY_MS;  // 2168

    // Where the face sits in a tile picture, as fractions of its size.
    static constexpr qreal FACE_LEFT = 16.0 / 233, FACE_TOP = 15.0 / 294;
    static constexpr qreal FACE_WIDTH = 201.0 / 233, FACE_HEIGHT = 255.0 / 294;

    // One step of the deal: the local seat and the index of the tile in that seat's hand.
    using DealStep = std::pair<int, int>;

    MahjongTable2D(FrameClock& clock, QWidget* parent = nullptr);

    void set_layout(const TableLayout& layout);
    const TableLayout& layout() const { return _layout; }
    void set_timer(int seconds);
    int timer_seconds() const { return _timer_seconds; }
    // Keeps the seat-local view and the countdown; a river that grew by exactly one toward the seat
    // that "last_discard" names starts that tile's drop.
    void render(const json& view, int seconds);
    using QWidget::render;
    const json& view() const { return _view; }
    // Where the frame and felt are painted; an empty rectangle means the table's own.
    void set_background_rect(const QRect& rect);
    QRect background_rect() const { return _background_rect; }

    void start_deal(int dealer);
    void clear_deal();
    bool deal_set() const { return _deal.has_value(); }
    bool deal_active() const;
    static std::vector<DealStep> deal_order(int dealer);
    // 1.0 without a deal; else how far step k's tile has flown, from -1 to 1 (0 leaves, 1 arrives).
    qreal deal_progress(int step) const;
    bool is_dropping(int seat) const;
    int drop_seat() const { return _drop_seat; }

    QSizeF tile_size() const;
    qreal compass_half() const;
    // Centre of the compass, turned to the seat, then to the river slot: the tile's own frame.
    QTransform discard_transform(int seat, int index) const;
    static QRectF face_rect(const QRectF& rect);
    // The area a seat's river covers now, in the table's coordinates; empty without discards.
    QRectF river_bounds(int seat) const;
    // The area another seat's line (hidden tiles and melds) covers, in the table's coordinates.
    QRectF line_bounds(int seat) const;
    // The cut face of a tile; null for ids below 0 or without a packaged picture. Cut once per id.
    static QPixmap face_texture(int tile_id);
    // The face scaled smoothly to `size` device pixels, cached per size.
    static QPixmap face_picture(int tile_id, QSize size);
    int wildcard_id() const;

    // Slots of another seat's line (local seats 1 to 3), laid out as painted.
    struct LineSlots {
        std::vector<QPointF> concealed;
        std::vector<std::pair<QPointF, int>> melds;  // slot centre and tile id
    };
    LineSlots line_slots(int seat) const;
    // How many of that seat's concealed slots are painted: all, or during a deal those arrived.
    int concealed_shown(int seat) const;
    // The compass's countdown text ("05").
    static QString countdown_text(int seconds);

    void tick(int64_t now_ms) override;

    // The quadratic ease-in-out of the deal flights.
    static qreal ease_in_out(qreal p);
    // Seat L's turn: L quarter turns counter-clockwise on screen.
    static qreal seat_angle(int seat) { return -90.0 * seat; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool over() const;
    bool setup_form() const;
    const json& player(int seat) const;
    int concealed_count(int seat) const;

    // Repaints everything after a change of what is shown.
    void changed();
    // The seat and index of the newest discard; (-1, -1) for none.
    std::pair<int, int> newest_discard() const;
    // A river tile's frame, the newest one lifted while it drops.
    QTransform river_frame(int seat, int index, int64_t now) const;
    QPointF marker_tip(int64_t now) const;

    void paint_scene(QPainter& p, int64_t now) const;
    void paint_marker(QPainter& p, int64_t now) const;
    void paint_frame(QPainter& p) const;
    void paint_compass(QPainter& p) const;
    void paint_river(QPainter& p, int seat, int64_t now) const;
    void paint_line(QPainter& p, int seat) const;
    void paint_deal(QPainter& p) const;
    void paint_face_up(QPainter& p, const QTransform& frame, int tile, qreal opacity) const;
    void paint_back(QPainter& p, const QTransform& frame) const;
    void paint_standing(QPainter& p, QPointF centre, int seat) const;

    TableLayout _layout;
    json _view = json::object();
    int _timer_seconds = 0;
    QRect _background_rect;
    struct Deal {
        int64_t start;
        int dealer;
    };
    std::optional<Deal> _deal;
    std::array<int, 4> _discard_counts{-1, -1, -1, -1};
    int _drop_seat = -1;
    int64_t _drop_started = 0;
    bool _was_moving = false;
    QPixmap _cache;  // the table without the marker while nothing else moves
};

}  // namespace jz
