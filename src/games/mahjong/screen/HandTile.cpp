/*
 * Paints a mahjong tile on top of the Pressable base and keeps body, shadow margins and wildcard
 * mark in step. `_size` is the body alone; the widget is larger by its contents margins, and the
 * positioning methods convert between the two.
 */
#include "HandTile.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "MahjongTable2D.h"
#include "WildMark.h"
#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor BODY{0xfb, 0xf6, 0xea};

// Nine percent of the height, cut to a whole number and at least 3: a height of 60 gives 5, a
// height of 39 gives 3.
int edge_for(QSize size) { return int(std::max(3.0, 0.09 * size.height())); }

BoxStyle body_style(QSize size) {
    BoxStyle style = UiKit::box(BODY, int(0.12 * size.width()), Qt::transparent, 0, 4,
                                QColor::fromRgbF(0, 0, 0, 0.35f));
    style.border_color = MahjongTable2D::BACK;
    style.border = QMarginsF(0, 0, 0, edge_for(size));
    return style;
}

// Draws the tile through a colour multiplication.
class TintEffect : public QGraphicsEffect {
public:
    TintEffect(const QColor& tint, QObject* parent) : QGraphicsEffect(parent), _tint(tint) {}

protected:
    // The source pixmap holds the widget with its children, so the wildcard mark is tinted too.
    // The offset puts it back where it came from.
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
        painter->drawPixmap(offset, modulated(picture, _tint));
    }

private:
    QColor _tint;
};

}  // namespace

HandTile* HandTile::make(int tile_id, QSize size, QWidget* parent) { return new HandTile(tile_id, size, parent); }

HandTile::HandTile(int tile_id, QSize size, QWidget* parent)
    : Pressable({}, std::nullopt, std::nullopt, size, parent), _tile(tile_id), _size(size) {
    // The mark is decided once, here; changing `wildcard` later does not affect existing tiles.
    // The test for 0 keeps a blank tile (-1) from matching the "no wildcard" value.
    if (tile_id >= 0 && tile_id == wildcard) _mark = WildMark::make(size, edge_for(size), this);
    set_body_size(size);
}

int HandTile::edge() const { return edge_for(_size); }

QRect HandTile::body_rect() const { return rect().marginsRemoved(contentsMargins()); }

// At least 1 x 1. The margins are read after the new faces are set, and the mark covers the body,
// not the shadow.
void HandTile::set_body_size(QSize size) {
    _size = size.expandedTo(QSize(1, 1));
    set_faces(body_style(_size));
    const QMargins room = contentsMargins();
    resize(_size.grownBy(room));
    if (_mark) {
        _mark->setGeometry(QRect(QPoint(room.left(), room.top()), _size));
        _mark->set_edge(edge());
    }
}

void HandTile::set_tint(const QColor& tint) {
    _tint = tint;
    // Qt deletes the effect set before, so repeated calls do not pile up; white removes it
    // altogether.
    setGraphicsEffect(tint == QColor(Qt::white) ? nullptr : new TintEffect(tint, this));
}

// With margins of 4 left and 2 above, the point (10.6, 5) moves the widget to (7, 3).
void HandTile::place(QPointF point) {
    const QMargins room = contentsMargins();
    move(int(std::lround(point.x())) - room.left(), int(std::lround(point.y())) - room.top());
}

QPointF HandTile::body_pos() const { return QPointF(pos() + QPoint(contentsMargins().left(), contentsMargins().top())); }

void HandTile::paintEvent(QPaintEvent* event) {
    Pressable::paintEvent(event);
    if (_tile < 0) return;
    QPainter p(this);
    apply_modulation(p, this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect body = body_rect();
    // The bottom edge is left out, so the face is fitted to the ivory part only.
    const QRectF face = MahjongTable2D::face_rect(QRectF(body.left(), body.top(), body.width(), body.height() - edge()));
    const qreal ratio = devicePixelRatioF();
    // The picture is requested in device pixels and drawn into the logical rectangle: a face 26
    // wide at ratio 2 asks for 52 pixels, which keeps it sharp.
    const QPixmap picture = MahjongTable2D::face_picture(
        _tile, QSize(int(std::lround(face.width() * ratio)), int(std::lround(face.height() * ratio))));
    if (!picture.isNull()) p.drawPixmap(face, picture, QRectF(picture.rect()));
}

}  // namespace jz
