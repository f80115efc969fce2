#pragma once
// The two pictures of a won flight, painted as vectors onto any painter: a golden trophy and a
// small plane. Sizes are in the painter's units; nothing is kept between calls.
#include <QColor>
#include <QPointF>

class QPainter;

namespace jz {

class AeroAwardArt {
public:
    // The trophy centred on `center`, its halo `radius` across half; every colour takes
    // `opacity` as its alpha, so overlapping parts stack like any translucent paint.
    static void trophy(QPainter& painter, QPointF center, qreal radius, qreal opacity = 1.0);
    // A plane with its nose `radius` from `center`, turned clockwise by `angle` (0 = nose up).
    static void plane(QPainter& painter, QPointF center, const QColor& color, qreal radius, qreal angle = 0.0);
};

}  // namespace jz
