/*
 * Paints a camera viewfinder overlay, deriving its square from the widget's current size at every
 * paint so that it stays centred in any shape.
 */
#include "ScanFrame.h"

#include <QPainter>
#include <algorithm>

#include "UiKit.h"

namespace jz {

ScanFrame::ScanFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void ScanFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height()) - 20;
    const QRectF outer((width() - side) / 2, (height() - side) / 2, side, side);
    const QRectF inner = outer.adjusted(18, 18, -18, -18);
    // In a widget of 320 by 400 the outer side is 300, the inner square 264 and each arm 54 long.
    const qreal arm = 0.18 * side;
    painter.setPen(QPen(UiKit::YELLOW, 6, Qt::SolidLine, Qt::FlatCap));
    for (const QPointF& corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        // Arms point inward: a left corner gets a positive dx and a right one a negative dx, so
        // one loop serves all four corners.
        const qreal dx = corner.x() < inner.center().x() ? arm : -arm;
        const qreal dy = corner.y() < inner.center().y() ? arm : -arm;
        painter.drawLine(corner, corner + QPointF(dx, 0));
        painter.drawLine(corner, corner + QPointF(0, dy));
    }
    painter.setPen(QPen(QColor::fromRgbF(1, 0.82f, 0.25f, 0.6f), 2));
    const qreal y = inner.center().y();
    painter.drawLine(QPointF(inner.left() + 10, y), QPointF(inner.right() - 10, y));
}

}  // namespace jz
