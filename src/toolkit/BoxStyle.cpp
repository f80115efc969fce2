/*
 * Paints a rounded box as two parts, a soft shadow and then the face with its border over it. The
 * face is filled directly as paths, while the shadow is rendered once into a pixmap, kept in Qt's
 * global pixmap cache and drawn from there. Shadow geometry is shared: the reach reported for
 * layout and the place where the picture is drawn both follow from the shadow size and
 * shadow_offset(), so they must change together.
 */
#include "BoxStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <algorithm>
#include <cmath>

namespace jz {

namespace {

QPainterPath rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    // Half the shorter side is the largest radius that fits: a 100 x 40 box with radius 50 gets 20
    // and becomes a pill. The clamp needs a limit that is not negative, so empty rectangles are
    // sorted out by the callers.
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    path.addRoundedRect(rect, r, r);
    return path;
}

// A rounded rectangle with its own radius per corner: top-left, top-right, bottom-right, bottom-left.
QPainterPath rounded(const QRectF& rect, qreal tl, qreal tr, qreal br, qreal bl) {
    const qreal limit = std::min(rect.width(), rect.height()) / 2;
    auto cut = [limit](qreal r) { return std::clamp(r, 0.0, limit); };
    tl = cut(tl), tr = cut(tr), br = cut(br), bl = cut(bl);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    // Qt counts angles counterclockwise from three o'clock, so starting at 90 with a sweep of -90
    // runs clockwise from the top to the right side. Each arc begins where the line before it
    // ended.
    path.arcTo(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr, 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br, 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl, 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(rect.left(), rect.top(), 2 * tl, 2 * tl, 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace

QMarginsF BoxStyle::shadow_reach() const {
    if (shadow <= 0) return {};
    const QPointF off = shadow_offset();
    // The downward offset shortens the reach at the top and lengthens it at the bottom: a shadow
    // of 8 gives 8, 4.8, 8 and 11.2, which room() rounds up to 8, 5, 8 and 12 so that nothing is
    // cut off.
    return {shadow - off.x(), shadow - off.y(), shadow + off.x(), shadow + off.y()};
}

QMargins BoxStyle::room() const {
    const QMarginsF reach = shadow_reach();
    auto up = [](qreal v) { return static_cast<int>(std::ceil(v)); };
    return {up(reach.left()), up(reach.top()), up(reach.right()), up(reach.bottom())};
}

void BoxStyle::paint_face(QPainter& painter, const QRectF& rect) const {
    if (rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath outer = rounded(rect, radius);
    const bool has_border = border_color.alpha() > 0 &&
                            (border.left() > 0 || border.top() > 0 || border.right() > 0 || border.bottom() > 0);
    if (!has_border) {
        painter.fillPath(outer, color);
    } else {
        const QRectF inner_rect = rect.marginsRemoved(border);
        // Each inner corner loses the wider of the two borders that meet there.
        const QMarginsF& b = border;
        // With radius 16, a left border of 2 and a top border of 4, the inner top-left radius is
        // 12. A border wider than the radius gives a negative value, which rounded() clamps to a
        // square corner. If the borders use up the whole box, the inner path is empty and the ring
        // fills all of it.
        const QPainterPath inner =
            inner_rect.isEmpty()
                ? QPainterPath()
                : rounded(inner_rect, radius - std::max(b.left(), b.top()), radius - std::max(b.right(), b.top()),
                          radius - std::max(b.right(), b.bottom()), radius - std::max(b.left(), b.bottom()));
        // The border is the ring between the two shapes (even-odd filling, far cheaper than a path
        // subtraction), so a translucent face never shows it twice.
        QPainterPath ring = outer;
        ring.addPath(inner);
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, border_color);
        painter.fillPath(inner, color);
    }
    painter.restore();
}

void BoxStyle::paint(QPainter& painter, const QRectF& outer, const QMarginsF& room) const {
    const QRectF face = outer.marginsRemoved(room);
    paint_shadow(painter, face);
    paint_face(painter, face);
}

void BoxStyle::paint_shadow(QPainter& painter, const QRectF& rect) const {
    if (shadow <= 0 || shadow_color.alpha() == 0 || rect.isEmpty()) return;
    // Faces of one size and style share one shadow picture; drawing it is far cheaper than the rings.
    const QSize size = rect.size().toSize();
    // Rounded up, so at a fractional scale the picture has at least the resolution of the screen.
    const int ratio = static_cast<int>(std::ceil(painter.device() ? painter.device()->devicePixelRatioF() : 1.0));
    // The key has to name everything that changes the pixels; a new property that affects the
    // shadow must be added here, or boxes would get each other's pictures. The offset is left out
    // because it is applied on drawing.
    const QString key = QStringLiteral("jz-shadow:%1x%2:%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(radius)
                            .arg(shadow)
                            .arg(shadow_color.rgba(), 0, 16)
                            .arg(ratio);
    const QMarginsF reach(shadow, shadow, shadow, shadow);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        const QRectF face = QRectF(QPointF(), QSizeF(size)).translated(shadow, shadow);
        // Room for the widest ring on all sides: a 100 x 40 face with a shadow of 8 needs 116 x
        // 56, or 232 x 112 pixels at ratio 2.
        QImage image((QSizeF(size).grownBy(reach) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Stacked rings fade the shadow out over its size; each ring adds an even share of alpha.
        const int steps = std::clamp(static_cast<int>(std::ceil(shadow)), 1, 12);
        QColor ring = shadow_color;
        // Chosen so that all rings stacked give the full alpha: with 0.22 and 8 steps each ring
        // has about 0.031, because 1 - (1 - 0.031)^8 is about 0.22. The outermost edge is covered
        // by a single ring and is therefore the faintest.
        ring.setAlphaF(1.0f - std::pow(1.0f - shadow_color.alphaF(), 1.0f / steps));
        for (int i = 0; i < steps; ++i) {
            const qreal grow = shadow * (i + 1) / steps;
            p.fillPath(rounded(face.adjusted(-grow, -grow, grow, grow), radius + grow), ring);
        }
        // The painter must let go of the image before it is moved into the pixmap.
        p.end();
        picture = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, picture);
    }
    const QPointF corner = QRectF(rect.topLeft(), QSizeF(size)).translated(shadow_offset()).topLeft();
    // The face lies `shadow` pixels inside the picture, so that margin is taken off again. For a
    // shadow of 8 and a face at (8, 4.8), the picture lands at (0, 0).
    painter.drawPixmap(corner - QPointF(shadow, shadow), picture);
}

}  // namespace jz
