/*
 * Scales a mobile display's safe area to logical pixels, or falls back to fixed insets.
 */
#include "SafeInsets.h"

#include <algorithm>

namespace jz {

SafeInsets SafeInsets::compute(const Display& display, bool landscape, bool notch) {
    const qreal w = display.window_px.width();
    const qreal h = display.window_px.height();
    if (display.mobile && !notch && w > 0 && h > 0) {
        // For a 2400 px window 800 logical pixels high, k is 1/3, and an area top of 120 gives 40.
        const qreal k = display.screen_logical_height / h;
        const QRectF& area = display.safe_area_px;
        return {area.top() * k, std::max<qreal>(0, h - area.bottom()) * k, area.left() * k,
                std::max<qreal>(0, w - area.right()) * k};
    }
    if (landscape) return {10, 6, 0, 0};
    return notch ? SafeInsets{47, 30, 0, 0} : SafeInsets{12, 6, 0, 0};
}

}  // namespace jz
