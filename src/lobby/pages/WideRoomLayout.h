#pragma once
// Where the landscape room page puts things, in screen pixels: the left column, the right panel,
// the centre band between them, the game strip with its two buttons along the band's bottom, and
// the six seat points around the party table (or the scrolling grid when the members outnumber
// them). Plain geometry, computed once per page from the screen's size and insets.
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "SafeInsets.h"

namespace jz {

class WideRoomLayout {
public:
    static constexpr qreal PAD = 16;
    static constexpr int SEAT_POINTS = 6;
    static constexpr int CONTROL = 72;  // AI card and add-AI button
    static constexpr qreal GAP = 12;    // between strip and buttons, and above the strip

    struct SeatPoint {
        QPointF foot;
        qreal h;
        bool front;
    };

    static WideRoomLayout make(QSizeF screen, const SafeInsets& safe);

    qreal left_w = 0;
    qreal right_w = 0;
    qreal strip_h = 0;
    qreal x0 = 0;  // the centre band
    qreal x1 = 0;
    qreal strip_y = 0;
    qreal btn_w = 0;
    qreal main_h = 0;
    qreal floor_y = 0;
    qreal fig_h = 0;
    qreal table_w = 0;
    QSizeF screen;
    SafeInsets safe;

    qreal band_width() const { return x1 - x0; }
    qreal cx() const { return (x0 + x1) / 2; }
    QRectF strip() const { return {x0, strip_y, band_width() - btn_w - GAP, strip_h}; }
    QRectF main_button() const { return {x1 - btn_w, strip_y, btn_w, main_h}; }
    QRectF settings_button() const { return {x1 - btn_w, strip_y + main_h + GAP, btn_w, strip_h - GAP - main_h}; }
    // A game card's width with `count` games in the strip.
    qreal card_width(int count) const;
    QRectF table() const { return {cx() - table_w / 2, floor_y - 0.78 * table_w, table_w, table_w}; }
    SeatPoint seat(int index) const;
    // The grid replaces the seat points when the members outnumber them or the seat limit.
    static bool uses_grid(int members, int seat_limit) { return members > SEAT_POINTS || members > seat_limit; }

    // The seat grid.
    qreal grid_top() const { return PAD + 8; }
    QRectF grid_area() const { return {x0 + 10, grid_top() + 52, band_width() - 20, floor_y - grid_top() - 60}; }
    int grid_columns() const;
    int grid_cell_width() const;
    int grid_diameter() const;
};

}  // namespace jz
