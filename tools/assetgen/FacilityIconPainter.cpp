/*
 * Draws three line icons on a square grid of 100 units that is scaled to the requested size. Each
 * icon takes a fresh canvas with pen and brush already set, paints its shapes from back to front,
 * and gets the finished image from the canvas. An accent colour marks one detail in each.
 */
#include "FacilityIconPainter.h"

#include <QPainter>
#include <QPainterPath>

namespace assetgen {
namespace {

const QColor kInk("#1f4e5a");
const QColor kFace("#fffaf0");
const QColor kAccent("#ffbd5c");

// A canvas of 100 × 100 units, scaled to the picture.
struct Canvas {
    explicit Canvas(int size) : image(size, size, QImage::Format_ARGB32) {
        // A new QImage holds undefined pixels, so it is cleared before the painter starts.
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 100.0, size / 100.0);
        // The width is in grid units, so at 200 pixels the outline is 10 pixels thick.
        painter.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(kFace);
    }
    QImage done() {
        // Painting must be finished before the image is handed out; the canvas cannot be drawn on
        // afterwards.
        painter.end();
        return image;
    }
    // Declared before the painter, so it is destroyed after it.
    QImage image;
    QPainter painter;
};

}  // namespace

QImage FacilityIconPainter::shop(int size) {
    Canvas c(size);
    QPainter& p = c.painter;
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(34, 14, 32, 34), 0, 180 * 16);
    p.setBrush(kFace);
    p.drawRoundedRect(QRectF(20, 32, 60, 56), 8, 8);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(50, 60), 10, 10);
    return c.done();
}

QImage FacilityIconPainter::bank(int size) {
    Canvas c(size);
    QPainter& p = c.painter;
    QPainterPath roof;
    roof.moveTo(14, 38);
    roof.lineTo(50, 14);
    roof.lineTo(86, 38);
    roof.closeSubpath();
    p.drawPath(roof);
    for (int i = 0; i < 4; ++i) p.drawRect(QRectF(22 + i * 16, 42, 8, 34));
    p.drawRoundedRect(QRectF(14, 78, 72, 10), 3, 3);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(50, 30), 5, 5);
    return c.done();
}

QImage FacilityIconPainter::ferry(int size) {
    Canvas c(size);
    QPainter& p = c.painter;
    QPainterPath hull;
    hull.moveTo(10, 56);
    hull.lineTo(90, 56);
    hull.lineTo(78, 76);
    hull.lineTo(22, 76);
    hull.closeSubpath();
    p.drawRoundedRect(QRectF(30, 36, 36, 20), 4, 4);
    p.setBrush(kAccent);
    p.drawRect(QRectF(56, 20, 10, 16));
    p.setBrush(kFace);
    // The hull follows cabin and funnel, so its outline covers the cabin's lower edge.
    p.drawPath(hull);
    p.setBrush(Qt::NoBrush);
    QPainterPath wave;
    wave.moveTo(12, 88);
    // Each arch is 20 units wide, so the ends fall at x = 32, 52, 72 and 92.
    for (int i = 0; i < 4; ++i) wave.quadTo(22 + i * 20, 80, 32 + i * 20, 88);
    p.drawPath(wave);
    return c.done();
}

}  // namespace assetgen
