/*
 * Derives the landscape page's geometry by plain arithmetic. make() fills the fields in dependency
 * order from the screen size and insets. The const methods then work out seats, card widths and
 * grid cells from those fields, so they mean something only on a layout that make() returned.
 */
#include "WideRoomLayout.h"

#include <algorithm>
#include <cmath>

#include "RoomSeatPlan.h"

namespace jz {

namespace {

qreal clamp(qreal value, qreal low, qreal high) { return RoomSeatPlan::clamp_low_first(value, low, high); }

}  // namespace

WideRoomLayout WideRoomLayout::make(QSizeF screen, const SafeInsets& safe) {
    WideRoomLayout l;
    l.screen = screen;
    l.safe = safe;
    l.left_w = clamp(screen.width() * 0.2, 236, 290);
    l.right_w = clamp(screen.width() * 0.22, 280, 340);
    l.strip_h = clamp(screen.height() * 0.2, 140, 180);
    // The band's edges come before btn_w, fig_h and table_w, which read band_width(). At 1280 x
    // 720 without insets, x0 is 288 and x1 is 966.4, a band of 678.4.
    l.x0 = PAD + safe.left + l.left_w + PAD;
    l.x1 = screen.width() - l.right_w - 2 * PAD - safe.right;
    l.strip_y = screen.height() - PAD - l.strip_h - safe.bottom;
    l.btn_w = clamp(l.band_width() * 0.2, 128, 200);
    l.main_h = (l.strip_h - GAP) * 0.56;
    l.floor_y = l.strip_y - GAP;
    l.fig_h = clamp(std::min(screen.height() * 0.3, l.band_width() * 0.22), 130, 240);
    l.table_w = std::min(l.band_width() * 0.4, 2 * l.fig_h);
    return l;
}

qreal WideRoomLayout::card_width(int count) const {
    // A count of 0 is treated as one card, so the division is defined.
    const int n = std::max(1, count);
    return clamp((band_width() - btn_w - GAP - 20 - 10.0 * (n - 1)) / n, 84, 150);
}

WideRoomLayout::SeatPoint WideRoomLayout::seat(int index) const {
    const qreal w = band_width();
    // Back-row feet stand above the floor line, behind the table's lower half; seats 4 and 5 stand
    // on the floor itself.
    const qreal back_y = floor_y - 0.5 * table_w + 0.2 * fig_h;
    switch (index) {
    case 0: return {{cx() - 0.12 * w, back_y}, fig_h, false};
    case 1: return {{cx() + 0.12 * w, back_y}, fig_h, false};
    case 2: return {{cx() - 0.33 * w, back_y + 0.15 * fig_h}, fig_h, false};
    case 3: return {{cx() + 0.33 * w, back_y + 0.15 * fig_h}, fig_h, false};
    case 4: return {{cx() - 0.43 * w, floor_y}, 0.92 * fig_h, true};
    default: return {{cx() + 0.43 * w, floor_y}, 0.92 * fig_h, true};
    }
}

// A 678.4 band gives 6 columns, cells of 109 px and, capped, circles of 84 px.
int WideRoomLayout::grid_columns() const { return std::clamp(int(band_width() / 110), 4, 8); }

// A window too small for the band draws nothing rather than negative sizes.
int WideRoomLayout::grid_cell_width() const { return std::max(0, int(std::floor((band_width() - 20) / grid_columns()))); }

int WideRoomLayout::grid_diameter() const { return std::clamp(grid_cell_width() - 20, 0, 84); }

}  // namespace jz
