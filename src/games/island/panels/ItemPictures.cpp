/*
 * Paints item icons and buildings with QPainter, using coordinates that are fractions of the
 * requested size, so one drawing serves all sizes. The two drawing functions are static and keep
 * no state; the preview and building lookups sit in front of them and draw only on the first
 * request for a given key. Entries stay for the life of the object, so each new size or tint adds
 * another picture.
 */
#include "ItemPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace jz {

namespace {

const QColor INK{0x2a, 0x2c, 0x45};

// Everything scales with the rectangle's width, border and pips included. The three pips lie on
// the diagonal from top left to bottom right.
void die_face(QPainter& p, const QRectF& r) {
    p.setPen(QPen(INK, r.width() * 0.05));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, r.width() * 0.22, r.width() * 0.22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#ff5d5d"));
    const qreal d = r.width() * 0.09;
    for (QPointF f : {QPointF(0.28, 0.28), QPointF(0.5, 0.5), QPointF(0.72, 0.72)})
        p.drawEllipse(QPointF(r.left() + r.width() * f.x(), r.top() + r.height() * f.y()), d, d);
}

}  // namespace

// The size is part of the key, so a picture is drawn afresh for each size instead of being scaled.
// Returning the pixmap by value is cheap, as Qt shares its data between copies.
QPixmap DrawnItemPictures::preview(const QString& type, int px) {
    const auto key = std::make_pair(type, px);
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, draw(type, px)).first;
    return it->second;
}

QPixmap DrawnItemPictures::building(int level, int px, const QColor& tint) {
    // The key holds the level as passed, before the drawing clamps it: levels 3 and 5 look the
    // same but take two entries. The tint counts with its alpha.
    const auto key = std::make_tuple(level, px, tint.rgba());
    auto it = buildings_.find(key);
    if (it == buildings_.end()) it = buildings_.emplace(key, draw_building(level, px, tint)).first;
    return it->second;
}

QPixmap DrawnItemPictures::draw_building(int level, int px, const QColor& tint) {
    // Levels outside 1 to 3 are drawn as the nearest valid one.
    const int lv = std::clamp(level, 1, 3);
    const qreal s = px;
    QPixmap picture(qRound(s * 1.2), px);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = picture.width() / 2.0;
    const qreal ground = s * 0.94;
    // The outline never gets thinner than 1.5 pixels, which takes effect below a height of 60.
    const qreal line = std::max(1.5, s * 0.025);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(QPointF(cx, ground), s * 0.42, s * 0.05);
    // One scale for all levels: each floor is a fixed share of the picture.
    const qreal floor = s * 0.18;
    // The walls widen with the level too: 0.52, 0.62 and 0.72 of the height. At level 3 and 100 px
    // the walls start at y 40, the roof peaks at 14 and the flagpole ends at 4, so the tallest
    // building just fits. Raising the floor share needs a new check of that sum.
    const qreal width = s * (0.42 + 0.1 * lv);
    const QRectF walls(cx - width / 2, ground - floor * lv, width, floor * lv);
    p.setPen(QPen(QColor(0x2a, 0x2c, 0x45), line));
    p.setBrush(QColor(0xfb, 0xf3, 0xe6));
    p.drawRect(walls);
    p.setBrush(tint);
    const qreal roof = s * (lv == 3 ? 0.26 : 0.2);
    p.drawPolygon(QPolygonF({QPointF(walls.left() - s * 0.05, walls.top()), QPointF(cx, walls.top() - roof),
                             QPointF(walls.right() + s * 0.05, walls.top())}));
    p.setBrush(tint.darker(130));
    p.drawRect(QRectF(cx - s * 0.05, ground - floor * 0.7, s * 0.1, floor * 0.7));
    p.setBrush(QColor(0x9f, 0xe3, 0xff));
    for (int f = 0; f < lv; ++f) {
        // Floors count from the ground up, and a window starts a quarter of a floor below its
        // ceiling: at 100 px that is y 80.5 for the ground floor and 62.5 for the next.
        const qreal y = ground - floor * (f + 1) + floor * 0.25;
        // The ground floor has two windows near the corners, which leaves the middle free for the
        // door.
        if (f == 0) {
            p.drawRect(QRectF(walls.left() + width * 0.1, y, s * 0.08, s * 0.08));
            p.drawRect(QRectF(walls.right() - width * 0.1 - s * 0.08, y, s * 0.08, s * 0.08));
        } else {
            for (int w = 0; w < 3; ++w)
                p.drawRect(QRectF(walls.left() + width * (0.12 + w * 0.3), y, s * 0.08, s * 0.08));
        }
    }
    // Only the top level carries a flag. The pole uses the wall outline's pen, which is still set,
    // and the pennant points right because subtracting a negative x moves it that way.
    if (lv == 3) {
        const QPointF top(cx, walls.top() - roof);
        p.drawLine(top, top - QPointF(0, s * 0.1));
        p.setBrush(QColor("#ff5d5d"));
        p.drawPolygon(QPolygonF({top - QPointF(0, s * 0.1), top - QPointF(-s * 0.1, s * 0.075), top - QPointF(0, s * 0.05)}));
    }
    return picture;
}

QPixmap DrawnItemPictures::draw(const QString& type, int px) {
    QPixmap picture(px, px);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = px;
    // A soft round plate behind every item.
    p.setPen(Qt::NoPen);
    // Painted first, so the icon lies on top of it.
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92));
    const qreal line = std::max(1.5, s * 0.045);
    if (type == QLatin1String("remote_dice")) {
        // The stick comes before the die, whose face then covers its lower end.
        p.setPen(QPen(INK, line, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.66, s * 0.34), QPointF(s * 0.78, s * 0.14));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#ffd23f"));
        p.drawEllipse(QPointF(s * 0.78, s * 0.14), s * 0.06, s * 0.06);
        die_face(p, QRectF(s * 0.2, s * 0.3, s * 0.52, s * 0.52));
    } else if (type == QLatin1String("roadblock")) {
        p.setPen(QPen(INK, line));
        p.drawLine(QPointF(s * 0.28, s * 0.5), QPointF(s * 0.22, s * 0.84));
        p.drawLine(QPointF(s * 0.72, s * 0.5), QPointF(s * 0.78, s * 0.84));
        const QRectF bar(s * 0.12, s * 0.34, s * 0.76, s * 0.2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(bar, s * 0.04, s * 0.04);
        p.save();
        // The slanted stripes run past the bar, so they are clipped to it. At 100 px the bar spans
        // x 12 to 88, while the stripe for k = 4 reaches 92 at its top. The restore below lifts
        // the clip again.
        p.setClipRect(bar);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#ff5d5d"));
        for (int k = -1; k < 6; ++k) {
            QPolygonF stripe;
            const qreal x = bar.left() + k * s * 0.16;
            stripe << QPointF(x, bar.bottom()) << QPointF(x + s * 0.08, bar.bottom())
                   << QPointF(x + s * 0.16, bar.top()) << QPointF(x + s * 0.08, bar.top());
            p.drawPolygon(stripe);
        }
        p.restore();
    } else if (type == QLatin1String("rent_waiver")) {
        QPainterPath ticket;
        const QRectF r(s * 0.14, s * 0.3, s * 0.72, s * 0.4);
        ticket.addRoundedRect(r, s * 0.06, s * 0.06);
        QPainterPath notch;
        notch.addEllipse(QPointF(r.left(), r.center().y()), s * 0.07, s * 0.07);
        notch.addEllipse(QPointF(r.right(), r.center().y()), s * 0.07, s * 0.07);
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#76d7aa"));
        // Cutting the circles out of the path, rather than painting over them, lets the plate show
        // through the notches and the outline follow them.
        p.drawPath(ticket.subtracted(notch));
        p.setPen(QPen(Qt::white, line, Qt::DashLine));
        p.drawLine(QPointF(s * 0.62, r.top() + s * 0.05), QPointF(s * 0.62, r.bottom() - s * 0.05));
        p.setPen(QPen(Qt::white, line * 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.3, s * 0.56), QPointF(s * 0.48, s * 0.44));
    } else if (type == QLatin1String("shield")) {
        QPainterPath shield;
        shield.moveTo(s * 0.5, s * 0.14);
        shield.lineTo(s * 0.8, s * 0.26);
        // The two curves mirror each other around x = 0.5 and meet in the bottom tip, so a change
        // to one side needs the same change on the other.
        shield.cubicTo(s * 0.8, s * 0.6, s * 0.66, s * 0.78, s * 0.5, s * 0.88);
        shield.cubicTo(s * 0.34, s * 0.78, s * 0.2, s * 0.6, s * 0.2, s * 0.26);
        shield.closeSubpath();
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#58b5ff"));
        p.drawPath(shield);
        p.setPen(QPen(Qt::white, line * 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(s * 0.38, s * 0.5), QPointF(s * 0.47, s * 0.6), QPointF(s * 0.64, s * 0.4)}));
    } else if (type == QLatin1String("build_coupon")) {
        p.setPen(QPen(INK, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor("#ffbd5c"));
        p.drawPolygon(QPolygonF({QPointF(s * 0.2, s * 0.5), QPointF(s * 0.5, s * 0.22), QPointF(s * 0.8, s * 0.5),
                                 QPointF(s * 0.72, s * 0.5), QPointF(s * 0.72, s * 0.82), QPointF(s * 0.28, s * 0.82),
                                 QPointF(s * 0.28, s * 0.5)}));
        p.setPen(QPen(Qt::white, line * 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.5, s * 0.52), QPointF(s * 0.5, s * 0.74));
        p.drawLine(QPointF(s * 0.39, s * 0.63), QPointF(s * 0.61, s * 0.63));
    } else if (type == QLatin1String("demolition")) {
        p.save();
        // With the origin at the centre and the axes turned, the hammer can be laid out as if
        // upright. The restore must come before the motion lines, which use plain picture
        // coordinates.
        p.translate(s * 0.5, s * 0.5);
        p.rotate(-35);
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#c9925a"));
        p.drawRoundedRect(QRectF(-s * 0.05, -s * 0.12, s * 0.1, s * 0.5), s * 0.03, s * 0.03);
        p.setBrush(QColor("#c093f8"));
        p.drawRoundedRect(QRectF(-s * 0.24, -s * 0.3, s * 0.48, s * 0.2), s * 0.05, s * 0.05);
        p.restore();
        p.setPen(QPen(QColor("#ff5d5d"), line, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(s * 0.16, s * 0.8), QPointF(s * 0.3, s * 0.72));
        p.drawLine(QPointF(s * 0.2, s * 0.66), QPointF(s * 0.32, s * 0.66));
    } else if (type == QLatin1String("gavel")) {
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#c9925a"));
        p.drawRoundedRect(QRectF(s * 0.18, s * 0.74, s * 0.64, s * 0.1), s * 0.03, s * 0.03);
        // The block above stays level; only the handle and head are turned. The handle keeps the
        // block's brush, since saving the painter does not reset it.
        p.save();
        p.translate(s * 0.52, s * 0.46);
        p.rotate(-40);
        p.drawRoundedRect(QRectF(-s * 0.04, -s * 0.02, s * 0.08, s * 0.42), s * 0.03, s * 0.03);
        p.setBrush(QColor("#8a5a3a"));
        p.drawRoundedRect(QRectF(-s * 0.2, -s * 0.16, s * 0.4, s * 0.16), s * 0.05, s * 0.05);
        p.restore();
    } else if (type == QLatin1String("contract")) {
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#fbf3e6"));
        p.drawRoundedRect(QRectF(s * 0.24, s * 0.14, s * 0.52, s * 0.68), s * 0.05, s * 0.05);
        p.setPen(QPen(QColor(0x8f, 0x8a, 0x99), line * 0.8, Qt::SolidLine, Qt::RoundCap));
        // The text lines end at 0.56 of the height and the seal's fill begins at 0.63, so a fifth
        // line at the same spacing would run into it.
        for (int k = 0; k < 4; ++k) p.drawLine(QPointF(s * 0.32, s * (0.26 + 0.1 * k)), QPointF(s * 0.66, s * (0.26 + 0.1 * k)));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#ff5d5d"));
        p.drawEllipse(QPointF(s * 0.64, s * 0.72), s * 0.09, s * 0.09);
    } else {
        // Any type not matched above gets this plain disc, so a caller always receives a drawn
        // picture.
        p.setPen(QPen(INK, line));
        p.setBrush(QColor("#ffd23f"));
        p.drawEllipse(QRectF(s * 0.28, s * 0.28, s * 0.44, s * 0.44));
    }
    return picture;
}

}  // namespace jz
