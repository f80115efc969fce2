/*
 * Paints a trophy and a plane from fixed outlines that are scaled to the radius asked for. The
 * trophy is laid out in units where the halo is 100 across half, the plane in units where the nose
 * is 28 from the centre. Both restore the painter's state before returning, and a radius of zero
 * or less draws nothing.
 */
#include "AeroAwardArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>
#include <numbers>

#include "AeroTeams.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr qreal PI = std::numbers::pi;

QColor faded(QColor color, qreal opacity) {
    color.setAlphaF(float(std::clamp(opacity, 0.0, 1.0)));
    return color;
}

// A band of `width` along an arc with flat ends, as one filled outline (the ceremony draws the
// trophy every frame, and filling is far cheaper than stroking).
QPolygonF arc_band(QPointF center, qreal radius, qreal width, qreal from, qreal to) {
    // The outline runs 25 points along the outer edge and 25 back along the inner one; the
    // reversed second pass keeps the polygon from crossing itself.
    constexpr int STEPS = 24;
    QPolygonF band;
    for (int i = 0; i <= STEPS; ++i) {
        const qreal a = from + (to - from) * i / STEPS;
        band << center + QPointF(std::cos(a), std::sin(a)) * (radius + width / 2);
    }
    for (int i = STEPS; i >= 0; --i) {
        const qreal a = from + (to - from) * i / STEPS;
        band << center + QPointF(std::cos(a), std::sin(a)) * (radius - width / 2);
    }
    return band;
}

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

const QPolygonF& silhouette() {
    static const QPolygonF shape = polygon({{0, -28}, {5, -17}, {5, -5}, {25, 8}, {25, 13}, {4, 8}, {4, 18}, {11, 25},
                                            {0, 23}, {-11, 25}, {-4, 18}, {-4, 8}, {-25, 13}, {-25, 8}, {-5, -5},
                                            {-5, -17}});
    return shape;
}

}  // namespace

void AeroAwardArt::trophy(QPainter& p, QPointF center, qreal radius, qreal opacity) {
    if (opacity <= 0 || radius <= 0) return;
    const qreal s = radius / 100;
    const QColor pale_gold = faded(QColor(0xfb, 0xe7, 0xa6), opacity);
    const QColor gold = faded(QColor(0xf2, 0xb9, 0x32), opacity);
    const QColor dark_gold = faded(QColor(0xc7, 0x86, 0x1a), opacity);
    const QColor light_gold = faded(QColor(0xfd, 0xdc, 0x74), opacity);
    const QColor bronze = faded(QColor(0xa8, 0x62, 0x24), opacity);
    const QColor bright_gold = faded(QColor(0xff, 0xc9, 0x3c), opacity);
    const QColor cream = faded(QColor(0xff, 0xf6, 0xdc), opacity);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(center);
    p.scale(s, s);
    p.setPen(Qt::NoPen);

    p.setBrush(pale_gold);
    p.drawEllipse(QPointF(0, 8), 100, 100);
    // Two circles in one path fill by the odd-even rule, which leaves a band 2 units wide between
    // radius 89 and 91.
    QPainterPath ring;
    ring.addEllipse(QPointF(0, 0), 91, 91);
    ring.addEllipse(QPointF(0, 0), 89, 89);
    p.fillPath(ring, gold);

    p.setBrush(dark_gold);
    p.drawPolygon(arc_band({43, -25}, 28, 12, -0.6 * PI, 0.6 * PI));
    // The left handle's angles run through PI, which makes it the mirror image of the right one.
    p.drawPolygon(arc_band({-43, -25}, 28, 12, 0.4 * PI, 1.6 * PI));

    p.setBrush(gold);
    p.drawPolygon(polygon({{-49, -57}, {49, -57}, {40, -4}, {20, 18}, {0, 23}, {-20, 18}, {-40, -4}}));
    p.setBrush(light_gold);
    p.drawPolygon(polygon({{-38, -48}, {-10, -48}, {-10, 12}, {-27, 4}}));

    p.fillRect(QRectF(-7, 19, 14, 31), dark_gold);

    // The corner radius is whole pixels on the target, given here in design units.
    const qreal corner = std::floor(5 * s) / s;
    // At radius 50 the scale is 0.5, so the corner is floor(2.5) = 2 pixels, or 4 design units.
    // Below radius 20 it becomes 0 and the corners are square.
    UiKit::box(bronze, corner).paint_face(p, QRectF(-44, 50, 88, 17));
    UiKit::box(bright_gold, corner).paint_face(p, QRectF(-50, 44, 100, 17));

    QPolygonF star;
    // Ten points alternate between radius 18 and 8, starting straight up, which gives five tips.
    for (int i = 0; i < 10; ++i) {
        const qreal a = -PI / 2 + i * PI / 5;
        const qreal r = i % 2 == 0 ? 18 : 8;
        star << QPointF(0, -23) + QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.setBrush(cream);
    p.drawPolygon(star);
    p.restore();
}

void AeroAwardArt::plane(QPainter& p, QPointF center, const QColor& color, qreal radius, qreal angle) {
    if (radius <= 0) return;
    QColor solid = color;
    // Any transparency in the given colour is dropped, so the shadow cannot show through the body.
    solid.setAlpha(255);
    QTransform shape;
    shape.translate(center.x(), center.y());
    shape.rotateRadians(angle);
    shape.scale(radius / 28, radius / 28);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AeroTeams::darkened(solid, 0.22));
    // Moved after mapping, so the shadow falls 3 painter units straight down whatever the angle or
    // size of the plane.
    p.drawPolygon(shape.map(silhouette()).translated(0, 3));
    p.setBrush(solid);
    // Combined with the caller's transform rather than replacing it; from here on coordinates are
    // plane units.
    p.setTransform(shape, true);
    p.drawPolygon(silhouette());
    // Cancels the scale for pen widths: 0.2 * radius times 28 / radius is 5.6 plane units at every
    // size.
    const qreal unit = 28 / radius;  // one target unit in plane units
    auto line = [&](QPointF a, QPointF b, const QColor& c, qreal width) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        p.strokePath(path, QPen(c, width * unit, Qt::SolidLine, Qt::RoundCap));
    };
    line({0, -17}, {0, -7}, QColor(0x1f, 0x4d, 0x55), 0.2 * radius);
    const QColor stripe(0xff, 0xf4, 0xdc);
    line({-17, 7}, {-8, 3}, stripe, 0.12 * radius);
    line({8, 3}, {17, 7}, stripe, 0.12 * radius);
    p.restore();
}

}  // namespace jz
