#pragma once
// The rounded box every card, button, pill and field face is drawn with: a face colour, one
// corner radius, optional border widths per side, and an optional soft drop shadow that falls
// straight down by 0.4 × its size. Make one with UiKit::box or UiKit::yellow_box and hand it to
// a Panel or a Pressable; BoxStyle only describes and paints, it holds no widget.
// A widget cannot paint outside its rectangle, so a widget with a shadowed box keeps room for the
// shadow around its face (shadow_reach) as contents margins: the face is the widget minus that room.
#include <QColor>
#include <QMargins>
#include <QMarginsF>
#include <QRectF>

class QPainter;

namespace jz {

struct BoxStyle {
    QColor color;
    qreal radius = 16;
    QColor border_color = Qt::transparent;
    QMarginsF border;  // widths: left, top, right, bottom
    qreal shadow = 0;
    QColor shadow_color = QColor::fromRgbF(0, 0, 0, 0.22f);

    QPointF shadow_offset() const { return {0, shadow * 0.4}; }
    // The area the shadow reaches beyond `rect` (empty margins without a shadow).
    QMarginsF shadow_reach() const;
    // shadow_reach() in whole pixels, as contents margins.
    QMargins room() const;

    // Face and border inside `rect`.
    void paint_face(QPainter& painter, const QRectF& rect) const;
    // The shadow around `rect`; it reaches outside `rect` by shadow_reach().
    void paint_shadow(QPainter& painter, const QRectF& rect) const;
    // Shadow and face of a widget area `outer` whose face is `outer` less `room` (a widget keeps the
    // room of its largest face, so a pressed face without shadow stays in place).
    void paint(QPainter& painter, const QRectF& outer, const QMarginsF& room) const;

    bool operator==(const BoxStyle&) const = default;
};

}  // namespace jz
