/*
 * Paints a frame and a lettered disc over a tile face, sized from the face's width so that the
 * mark scales with the tile. The widget takes its own area less the bottom edge as the face and
 * passes it to the static draw, which also accepts any other painter and rectangle.
 */
#include "WildMark.h"

#include <QPainter>
#include <algorithm>

#include "I18n.h"
#include "MahjongTable2D.h"
#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

WildMark* WildMark::make(QSize size, int edge, QWidget* parent) {
    auto* mark = new WildMark(edge, parent);
    mark->resize(size);
    return mark;
}

WildMark::WildMark(int edge, QWidget* parent) : QWidget(parent), _edge(edge) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WildMark::set_edge(int edge) {
    _edge = edge;
    update();
}

void WildMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    apply_modulation(p, this);
    // Clamped so that an edge taller than the widget gives an empty face, not a negative height.
    draw(p, QRectF(0, 0, width(), std::max(0, height() - _edge)), TILE_SHAPE);
}

void WildMark::draw(QPainter& p, const QRectF& face, const Shape& shape) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal fw = face.width();
    // With TILE_SHAPE and a face 60 wide, the line is int(3.6) = 3, the corner 7 and the disc
    // radius 12.
    const int line = std::max(2, int(shape.line * fw));
    const int corner = int(shape.corner * fw);
    p.setPen(QPen(MahjongTable2D::WILD, line));
    p.setBrush(Qt::NoBrush);
    // Inset by half the line, because a stroke is centred on its path and would spill over the
    // face.
    p.drawRoundedRect(face.adjusted(line / 2.0, line / 2.0, -line / 2.0, -line / 2.0), corner, corner);
    const qreal r = shape.disc * fw;
    const QPointF disc = face.topLeft() + QPointF(shape.offset * r, shape.offset * r);
    p.setPen(Qt::NoPen);
    p.setBrush(MahjongTable2D::WILD);
    p.drawEllipse(disc, r, r);
    QFont font = UiKit::font(true);
    font.setPixelSize(std::max(1, int(1.3 * r)));
    const QFontMetricsF metrics(font);
    const QString text = QString::fromStdString(I18n::text("混"));
    p.setFont(font);
    p.setPen(MahjongTable2D::WILD_INK);
    p.drawText(QPointF(disc.x() - metrics.horizontalAdvance(text) / 2, disc.y() + 0.38 * metrics.ascent()), text);
    p.restore();
}

}  // namespace jz
