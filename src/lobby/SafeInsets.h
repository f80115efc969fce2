#pragma once
// How far content keeps clear of each edge of its host (system bars, notches, rounded corners),
// in the host's logical pixels. A host without insets keeps all four at 0.
#include <QRectF>
#include <QSizeF>

namespace jz {

struct SafeInsets {
    qreal top = 0;
    qreal bottom = 0;
    qreal left = 0;
    qreal right = 0;

    bool operator==(const SafeInsets&) const = default;

    // What the display tells about the window.
    struct Display {
        bool mobile = false;
        QSizeF window_px;            // the window in device pixels
        QRectF safe_area_px;         // the display's safe area in device pixels
        qreal screen_logical_height = 0;
    };

    // A mobile display's own safe area (unless `notch`); otherwise the fixed insets of a desktop
    // window, or of a notched portrait phone with `notch`.
    static SafeInsets compute(const Display& display, bool landscape, bool notch);
};

}  // namespace jz
