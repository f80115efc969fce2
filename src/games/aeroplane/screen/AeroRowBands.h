#pragma once
// Qt's raster engine hands any fill or blit of more than about 96 rows to its thread pool; on a
// busy or single core the hand-off costs more than the work, so the results overlay's tall fills
// and pictures go in bands of fewer rows, each drawn on the painting thread.
#include <QPointF>

class QColor;
class QImage;
class QPainter;
class QPolygonF;
class QRect;

namespace jz {

class AeroRowBands {
public:
    static constexpr int ROWS = 90;  // device rows per band

    static void fill(QPainter& painter, const QRect& area, const QColor& color);
    // `image` with its top left at `at`, as QPainter::drawImage draws it; plain or turned, without
    // antialiasing, which changes nothing while the picture's edges lie in a transparent margin.
    static void draw(QPainter& painter, QPointF at, const QImage& image);
    // A convex polygon in the painter's brush, as QPainter::drawPolygon fills it.
    static void fill_convex(QPainter& painter, const QPolygonF& polygon);
};

}  // namespace jz
