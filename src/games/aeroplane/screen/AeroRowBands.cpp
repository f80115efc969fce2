#include "AeroRowBands.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace jz {

namespace {

// Device rows per unit of the painter's coordinates, or 0 where the painter turns or shears.
qreal rows_per_unit(const QPainter& p) {
    const QTransform device = p.deviceTransform();
    return device.type() <= QTransform::TxScale ? device.m22() : 0;
}

// The part of a convex polygon at or below `y` (`below`), or at or above it.
QPolygonF cut(const QPolygonF& polygon, qreal y, bool below) {
    QPolygonF kept;
    const auto inside = [&](const QPointF& q) { return below ? q.y() >= y : q.y() <= y; };
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) kept << a;
        if (inside(a) != inside(b)) kept << a + (b - a) * ((y - a.y()) / (b.y() - a.y()));
    }
    return kept;
}

}  // namespace

void AeroRowBands::fill(QPainter& p, const QRect& area, const QColor& color) {
    const qreal scale = rows_per_unit(p);
    if (scale <= 0) {
        p.fillRect(area, color);
        return;
    }
    const int rows = std::max(1, int(ROWS / scale));
    for (int y = area.top(); y <= area.bottom(); y += rows)
        p.fillRect(QRect(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y)), color);
}

void AeroRowBands::draw(QPainter& p, QPointF at, const QImage& image) {
    const qreal ratio = image.devicePixelRatio();
    const bool blit = p.transform().type() <= QTransform::TxTranslate && rows_per_unit(p) == ratio;
    const bool turned = p.deviceTransform().type() > QTransform::TxScale;
    if (!blit && !turned) {  // scaled: a pressed button's face, a few rows
        p.drawImage(at, image);
        return;
    }
    // Antialiased, a picture off the pixel grid or turned is drawn as a textured fill with several
    // spans a row; without, it looks the same, as its edges lie in its transparent margin.
    const bool smooth = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (blit) {
        for (int y = 0; y < image.height(); y += ROWS) {
            // A view on the picture's own rows: nothing is copied.
            QImage band(image.constScanLine(y), image.width(), std::min(ROWS, image.height() - y),
                        image.bytesPerLine(), image.format());
            band.setDevicePixelRatio(ratio);
            p.drawImage(at + QPointF(0, y / ratio), band);
        }
    } else {
        // Turned, each band is the whole picture clipped to a band of device rows.
        const QRect reach = p.deviceTransform().mapRect(QRectF(at, image.deviceIndependentSize())).toAlignedRect();
        const qreal device_ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        for (int y = reach.top(); y <= reach.bottom(); y += ROWS) {
            p.save();
            if (reach.height() > ROWS) {
                const QTransform world = p.worldTransform();
                p.setWorldTransform(QTransform());
                const QRectF rows(reach.left(), y, reach.width(), std::min(ROWS, reach.bottom() + 1 - y));
                p.setClipRect(QRectF(rows.topLeft() / device_ratio, rows.size() / device_ratio), Qt::IntersectClip);
                p.setWorldTransform(world);
            }
            p.drawImage(at, image);
            p.restore();
        }
    }
    p.setRenderHint(QPainter::Antialiasing, smooth);
}

void AeroRowBands::fill_convex(QPainter& p, const QPolygonF& polygon) {
    const QRectF bounds = polygon.boundingRect();
    const qreal scale = rows_per_unit(p);
    if (scale <= 0 || bounds.height() * scale <= ROWS) {
        p.drawPolygon(polygon);
        return;
    }
    // Cuts fall on whole device rows, so each row's pixels come from one band, as in one fill.
    const qreal dy = p.deviceTransform().dy();
    const qreal rows = ROWS / scale;
    for (qreal top = (std::floor(bounds.top() * scale + dy) - dy) / scale; top < bounds.bottom(); top += rows) {
        const QPolygonF band = cut(cut(polygon, top, true), top + rows, false);
        if (band.size() >= 3) p.drawPolygon(band);
    }
}

}  // namespace jz
