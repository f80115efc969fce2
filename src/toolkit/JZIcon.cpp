/*
 * Paints an icon from a picture in assets/icons or, when there is none, from shapes coded here.
 * JZIcon::make stores name, colours and picture; draw prefers the picture, then the function
 * drawing_for finds under the name, then a plain disc. The coded shapes work through Canvas, which
 * turns unit-square coordinates into pixels, so one table entry serves every size. paintEvent
 * centres the largest square that fits and passes it to draw.
 */
#include "JZIcon.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

namespace {

// Drawing context: unit-square coordinates map onto the icon's square.
struct Canvas {
    QPainter& p;
    QPointF origin;
    // Side of the square in pixels; the helpers multiply positions and radii by it.
    qreal s;
    // Basic stroke width in pixels. Helpers that take a factor multiply this, while arc takes its
    // width in pixels directly.
    qreal w;
    QColor color;
    QColor cutout;  // the caller's cut-out; transparent means the icon's own

    // With origin (10, 0) and side 40, the point (0.5, 0.25) lands on (30, 10).
    QPointF at(qreal x, qreal y) const { return origin + QPointF(x, y) * s; }
    // Only the alpha is tested, so any fully transparent cut-out picks the icon's own detail
    // colour.
    QColor detail(const QColor& own) const { return cutout.alpha() == 0 ? own : cutout; }

    QPen pen(const QColor& c, qreal width, Qt::PenCapStyle cap = Qt::RoundCap) const {
        return QPen(c, width, Qt::SolidLine, cap, Qt::RoundJoin);
    }
    // A null `c` means the icon's colour; the pointer is read only during the call.
    void line(qreal x1, qreal y1, qreal x2, qreal y2, qreal factor = 1, const QColor* c = nullptr,
              Qt::PenCapStyle cap = Qt::RoundCap) const {
        p.setPen(pen(c ? *c : color, w * factor, cap));
        p.drawLine(at(x1, y1), at(x2, y2));
    }
    // Strokes all points as one path, so corners get round joins and a translucent colour does not
    // darken where segments meet.
    void path(std::initializer_list<QPointF> points, qreal factor = 1) const {
        QPainterPath path;
        bool first = true;
        for (const QPointF& u : points) {
            if (first) path.moveTo(at(u.x(), u.y()));
            else path.lineTo(at(u.x(), u.y()));
            first = false;
        }
        p.strokePath(path, pen(color, w * factor));
    }
    void fill(const QPainterPath& path, const QColor& c) const { p.fillPath(path, c); }
    // The shape closes itself, so the first point need not be repeated.
    void polygon(std::initializer_list<QPointF> points, const QColor& c) const {
        QPolygonF poly;
        for (const QPointF& u : points) poly << at(u.x(), u.y());
        QPainterPath path;
        path.addPolygon(poly);
        path.closeSubpath();
        fill(path, c);
    }
    void disc(qreal x, qreal y, qreal r, const QColor& c) const {
        QPainterPath path;
        path.addEllipse(at(x, y), r * s, r * s);
        fill(path, c);
    }
    // Here (x, y) is the top left corner, whereas disc and capsule take a centre.
    void rect(qreal x, qreal y, qreal rw, qreal rh, const QColor& c) const {
        QPainterPath path;
        path.addRect(QRectF(at(x, y), QSizeF(rw, rh) * s));
        fill(path, c);
    }
    void outline(qreal x, qreal y, qreal rw, qreal rh, qreal factor) const {
        p.setPen(pen(color, w * factor));
        // drawRect would otherwise fill the frame with whatever brush the painter holds. The
        // stroke is centred on the edge, so half of it lies outside the rectangle.
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(at(x, y), QSizeF(rw, rh) * s));
    }
    // Arc about (x, y): angles in degrees, clockwise on screen from the rightward direction.
    void arc(qreal x, qreal y, qreal r, qreal from, qreal to, qreal width) const {
        const QRectF box(at(x - r, y - r), QSizeF(2 * r, 2 * r) * s);
        QPainterPath path;
        // Qt counts angles counterclockwise, hence the minus signs. From -138 to -42 starts at
        // Qt's 138 and sweeps -96, passing over the top from left to right. Moving to the start
        // first avoids a stray line from the path's origin.
        path.arcMoveTo(box, -from);
        path.arcTo(box, -from, -(to - from));
        p.strokePath(path, pen(color, width));
    }
    // The upper half of an ellipse standing on (x, y): a person's shoulders.
    void dome(qreal x, qreal y, qreal rx, qreal ry, const QColor& c) const {
        QPainterPath path;
        path.moveTo(at(x - rx, y));
        // The box is centred on (x, y), so the curve runs from the left end over a top at y - ry
        // to the right end. Closing the path draws the flat base.
        path.arcTo(QRectF(at(x - rx, y - ry), QSizeF(2 * rx, 2 * ry) * s), 180, -180);
        path.closeSubpath();
        fill(path, c);
    }
    // A bar with half-circle ends: centre (x, y), half-width hw, half-height r.
    void capsule(qreal x, qreal y, qreal hw, qreal r, const QColor& c) const {
        QPainterPath path;
        // A corner radius of half the height makes the ends round. `hw` includes those ends: 0.44
        // about 0.5 spans 0.06 to 0.94.
        path.addRoundedRect(QRectF(at(x - hw, y - r), QSizeF(2 * hw, 2 * r) * s), r * s, r * s);
        fill(path, c);
    }
    // `size` is in pixels, unlike the centre, which is in unit coordinates.
    void glyph(const QString& text, qreal size, qreal x, qreal y, const QColor& c) const {
        QFont font = UiKit::font(true);
        // A font's pixel size must be above zero, which a tiny icon could otherwise miss.
        font.setPixelSize(std::max(1, qRound(size)));
        const QFontMetricsF metrics(font);
        const QPointF centre = at(x, y);
        // Centres the advance width and places the baseline below the centre. With size 50 and
        // ascent 55 it lies 27.5 - 4 = 23.5 pixels down.
        const QPointF baseline(centre.x() - metrics.horizontalAdvance(text) / 2,
                               centre.y() + metrics.ascent() * 0.5 - size * 0.08);
        QPainterPath path;
        path.addText(baseline, font, text);
        fill(path, c);
    }
};

QColor darker(const QColor& c, qreal amount) {
    // Scales the three channels and keeps alpha: an amount of 0.12 turns 0.5 into 0.44.
    const float k = static_cast<float>(1 - amount);
    return QColor::fromRgbF(c.redF() * k, c.greenF() * k, c.blueF() * k, c.alphaF());
}

using Drawing = void (*)(const Canvas&);

// A list, because names() reports this order. The entries are lambdas without captures, stored as
// plain function pointers, so a drawing gets all it needs from the Canvas. Adding an entry here is
// enough to make its name drawable and listed.
const QList<std::pair<QString, Drawing>>& drawings() {
    static const QList<std::pair<QString, Drawing>> table{
        {"plus", [](const Canvas& c) {
             c.line(0.5, 0.18, 0.5, 0.82, 1.2);
             c.line(0.18, 0.5, 0.82, 0.5, 1.2);
         }},
        {"minus", [](const Canvas& c) { c.line(0.2, 0.5, 0.8, 0.5, 1.2); }},
        {"close", [](const Canvas& c) {
             c.line(0.24, 0.24, 0.76, 0.76, 1.1);
             c.line(0.76, 0.24, 0.24, 0.76, 1.1);
         }},
        {"back", [](const Canvas& c) { c.path({{0.62, 0.2}, {0.32, 0.5}, {0.62, 0.8}}, 1.2); }},
        {"chevron", [](const Canvas& c) { c.path({{0.38, 0.2}, {0.68, 0.5}, {0.38, 0.8}}); }},
        {"check", [](const Canvas& c) { c.path({{0.2, 0.52}, {0.42, 0.74}, {0.82, 0.3}}, 1.2); }},
        {"home", [](const Canvas& c) {
             // The roof is wider than the walls. At x = 0.24 its line is at about 0.39, so walls
             // starting at 0.42 tuck under its stroke. The door ends at 0.86, on the floor line.
             c.path({{0.1, 0.52}, {0.5, 0.16}, {0.9, 0.52}}, 1.1);
             c.path({{0.24, 0.42}, {0.24, 0.86}, {0.76, 0.86}, {0.76, 0.42}}, 1.1);
             c.rect(0.42, 0.6, 0.16, 0.26, c.color);
         }},
        {"wifi", [](const Canvas& c) {
             // The three arcs share the dot's centre. The widest peaks at 0.82 - 0.62 = 0.2 and
             // reaches about 0.46 to each side, just inside the square.
             for (qreal r : {0.62, 0.42, 0.22}) c.arc(0.5, 0.82, r, -138, -42, c.w);
             c.disc(0.5, 0.82, 0.08, c.color);
         }},
        {"qr", [](const Canvas& c) {
             for (const QPointF corner : {QPointF(0.1, 0.1), QPointF(0.58, 0.1), QPointF(0.1, 0.58)}) {
                 // Each block is centred in its frame: 0.1 + 0.12 + 0.1 = 0.32. The fourth corner
                 // holds loose cells instead.
                 c.outline(corner.x(), corner.y(), 0.32, 0.32, 0.9);
                 c.rect(corner.x() + 0.1, corner.y() + 0.1, 0.12, 0.12, c.color);
             }
             for (const QPointF cell : {QPointF(0.6, 0.6), QPointF(0.76, 0.6), QPointF(0.6, 0.76), QPointF(0.78, 0.8)})
                 c.rect(cell.x(), cell.y(), 0.12, 0.12, c.color);
         }},
        {"person", [](const Canvas& c) {
             c.disc(0.5, 0.32, 0.18, c.color);
             // The shoulders peak at 0.9 - 0.32 = 0.58, leaving a gap below the head, which ends
             // at 0.5.
             c.dome(0.5, 0.9, 0.34, 0.32, c.color);
         }},
        {"people", [](const Canvas& c) {
             c.disc(0.36, 0.34, 0.15, c.color);
             c.dome(0.36, 0.86, 0.27, 0.3, c.color);
             // The second figure is drawn later and overlaps the first one's shoulders; the darker
             // shade keeps the two apart.
             const QColor back = darker(c.color, 0.12);
             c.disc(0.7, 0.3, 0.13, back);
             c.dome(0.74, 0.78, 0.22, 0.26, back);
         }},
        {"invite", [](const Canvas& c) {
             c.disc(0.4, 0.32, 0.17, c.color);
             c.dome(0.4, 0.88, 0.31, 0.3, c.color);
             c.line(0.8, 0.28, 0.8, 0.6);
             c.line(0.64, 0.44, 0.96, 0.44);
         }},
        {"gear", [](const Canvas& c) {
             for (int i = 0; i < 8; ++i) {
                 const qreal a = qDegreesToRadians(45.0 * i);
                 const QPointF dir(std::cos(a), std::sin(a));
                 // Flat caps end the teeth at radius 0.44; round ones would lengthen them by half
                 // their width.
                 c.p.setPen(c.pen(c.color, 0.17 * c.s, Qt::FlatCap));
                 c.p.drawLine(c.at(0.5 + 0.24 * dir.x(), 0.5 + 0.24 * dir.y()),
                              c.at(0.5 + 0.44 * dir.x(), 0.5 + 0.44 * dir.y()));
             }
             // The ring covers radii 0.17 to 0.33, and the teeth start at 0.24 inside it, so no
             // gap shows between them.
             c.arc(0.5, 0.5, 0.25, 0, 360, 0.16 * c.s);
         }},
        {"help", [](const Canvas& c) {
             c.disc(0.5, 0.5, 0.44, c.color);
             c.glyph("?", 0.62 * c.s, 0.5, 0.5, c.detail(QColor::fromRgbF(0.15f, 0.15f, 0.25f)));
         }},
        {"copy", [](const Canvas& c) {
             c.outline(0.18, 0.28, 0.44, 0.52, 0.9);
             // Only the top and right edges of the rear sheet are drawn, as the front one hides
             // the rest.
             c.path({{0.36, 0.2}, {0.82, 0.2}, {0.82, 0.68}}, 0.9);
         }},
        {"gamepad", [](const Canvas& c) {
             c.capsule(0.5, 0.52, 0.44, 0.25, c.color);
             const QColor d = c.detail(QColor::fromRgbF(0, 0, 0, 0.55f));
             c.rect(0.22, 0.48, 0.18, 0.06, d);
             c.rect(0.28, 0.42, 0.06, 0.18, d);
             c.disc(0.68, 0.46, 0.045, d);
             c.disc(0.77, 0.56, 0.045, d);
         }},
        {"chat", [](const Canvas& c) {
             c.capsule(0.5, 0.44, 0.42, 0.32, c.color);
             // Two corners lie inside the bubble, whose lower edge is at 0.76, so the tail joins
             // it without a seam; the tip reaches 0.9.
             c.polygon({{0.24, 0.62}, {0.4, 0.7}, {0.18, 0.9}}, c.color);
             const QColor d = c.detail(QColor::fromRgbF(0, 0, 0, 0.5f));
             for (qreal x : {0.34, 0.5, 0.66}) c.disc(x, 0.44, 0.05, d);
         }},
        {"more", [](const Canvas& c) {
             for (qreal x : {0.2, 0.5, 0.8}) c.disc(x, 0.5, 0.085, c.color);
         }},
        {"send", [](const Canvas& c) { c.polygon({{0.14, 0.18}, {0.9, 0.5}, {0.14, 0.82}, {0.26, 0.5}}, c.color); }},
        {"smile", [](const Canvas& c) {
             c.arc(0.5, 0.5, 0.4, 0, 360, 0.9 * c.w);
             c.disc(0.36, 0.4, 0.055, c.color);
             c.disc(0.64, 0.4, 0.055, c.color);
             // Angles grow clockwise on screen, so 20 to 160 passes through the bottom and the
             // mouth curves upwards at its ends.
             c.arc(0.5, 0.52, 0.2, 20, 160, 0.9 * c.w);
         }},
        {"camera", [](const Canvas& c) {
             c.rect(0.12, 0.3, 0.76, 0.52, c.color);
             c.rect(0.34, 0.2, 0.32, 0.14, c.color);
             c.disc(0.5, 0.56, 0.16, c.detail(Qt::white));
             // Leaves a ring of the detail colour 0.07 wide around the lens.
             c.disc(0.5, 0.56, 0.09, c.color);
         }},
        {"lock", [](const Canvas& c) {
             // The shackle is the upper half circle, with ends at x = 0.3 and 0.7. The legs carry
             // on from there down to 0.5, past the body's top at 0.48, so they join.
             c.arc(0.5, 0.42, 0.2, 180, 360, c.w);
             c.line(0.3, 0.42, 0.3, 0.5);
             c.line(0.7, 0.42, 0.7, 0.5);
             c.rect(0.22, 0.48, 0.56, 0.4, c.color);
         }},
        {"edit", [](const Canvas& c) {
             c.line(0.24, 0.76, 0.72, 0.28, 1.6);
             c.polygon({{0.16, 0.84}, {0.2, 0.68}, {0.32, 0.8}}, c.color);
         }},
        {"clear", [](const Canvas& c) {
             c.disc(0.5, 0.5, 0.42, c.color);
             const QColor d = c.detail(Qt::white);
             c.line(0.35, 0.35, 0.65, 0.65, 1, &d);
             c.line(0.65, 0.35, 0.35, 0.65, 1, &d);
         }},
        {"robot", [](const Canvas& c) {
             c.rect(0.2, 0.3, 0.6, 0.48, c.color);
             c.line(0.5, 0.3, 0.5, 0.14);
             c.disc(0.5, 0.12, 0.07, c.color);
             const QColor d = c.detail(QColor::fromRgbF(0.1f, 0.12f, 0.25f));
             c.disc(0.38, 0.52, 0.07, d);
             c.disc(0.62, 0.52, 0.07, d);
         }},
        {"hat", [](const Canvas& c) {
             c.polygon({{0.3, 0.58}, {0.34, 0.22}, {0.66, 0.22}, {0.7, 0.58}}, c.color);
             c.capsule(0.5, 0.62, 0.46, 0.1, c.color);
         }},
        {"share", [](const Canvas& c) {
             c.line(0.26, 0.5, 0.74, 0.24, 0.8);
             c.line(0.26, 0.5, 0.74, 0.76, 0.8);
             // The dots come after the lines to cover their ends.
             for (const QPointF at : {QPointF(0.26, 0.5), QPointF(0.74, 0.24), QPointF(0.74, 0.76)})
                 c.disc(at.x(), at.y(), 0.11, c.color);
         }},
        {"exit", [](const Canvas& c) {
             c.path({{0.5, 0.18}, {0.18, 0.18}, {0.18, 0.82}, {0.5, 0.82}});
             c.line(0.4, 0.5, 0.88, 0.5);
             c.path({{0.72, 0.34}, {0.88, 0.5}, {0.72, 0.66}});
         }},
        {"crown", [](const Canvas& c) {
             c.polygon({{0.14, 0.76}, {0.14, 0.32}, {0.34, 0.52}, {0.5, 0.22}, {0.66, 0.52}, {0.86, 0.32}, {0.86, 0.76}},
                       c.color);
         }},
        {"sound", [](const Canvas& c) {
             c.polygon({{0.14, 0.38}, {0.3, 0.38}, {0.5, 0.2}, {0.5, 0.8}, {0.3, 0.62}, {0.14, 0.62}}, c.color);
             // Angles around zero open the waves to the right; the outer one reaches x = 0.84.
             c.arc(0.5, 0.5, 0.2, -50, 50, 0.8 * c.w);
             c.arc(0.5, 0.5, 0.34, -50, 50, 0.8 * c.w);
         }},
    };
    return table;
}

Drawing drawing_for(const QString& name) {
    // Built once from the table. Names must be unique there, since a later insert replaces an
    // earlier one. An unknown name gives nullptr, which draw turns into the plain disc.
    static const QHash<QString, Drawing> by_name = [] {
        QHash<QString, Drawing> map;
        for (const auto& [key, draw] : drawings()) map.insert(key, draw);
        return map;
    }();
    return by_name.value(name, nullptr);
}

}  // namespace

// The icon is created without a parent, so the caller must place it in a layout or give it one.
JZIcon* JZIcon::make(const QString& name, int px, const QColor& tint, const QColor& cutout) {
    auto* icon = new JZIcon;
    icon->icon_ = name;
    icon->color_ = tint;
    icon->cutout_ = cutout;
    // A picture of that name wins over the coded drawing; a null one lets draw go on to the table.
    icon->picture_ = UiKit::tex(QStringLiteral("assets/icons/%1.png").arg(name));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The minimum holds the size inside a layout; resize sets it for an icon placed without one.
    icon->setMinimumSize(px, px);
    icon->resize(px, px);
    return icon;
}

const QStringList& JZIcon::names() {
    static const QStringList list = [] {
        QStringList out;
        for (const auto& entry : drawings()) out << entry.first;
        return out;
    }();
    return list;
}

// A tenth of the side, but at least 1.6 pixels so small icons stay readable: 24 gives 2.4, while
// 12 gives 1.6 instead of 1.2. The floor applies below a side of 16.
qreal JZIcon::stroke_width(qreal side) { return std::max(1.6, side * 0.1); }

// Pointer events pass through to the widget behind, so an icon on a button does not block its
// clicks.
JZIcon::JZIcon(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void JZIcon::draw(QPainter& painter, QPointF origin, qreal side) const {
    const QRectF square(origin, QSizeF(side, side));
    // The caller's painter gets back its clip, hints, pen and brush at the end, so draw can be
    // used in the middle of other painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Strokes near the edges never spill out of the icon's square.
    painter.setClipRect(square, Qt::IntersectClip);
    if (!picture_.isNull()) {
        // The picture is stretched to the square and keeps its own colours; tint and cut-out act
        // on coded shapes only.
        painter.drawPixmap(square, picture_, picture_.rect());
    } else if (const Drawing drawing = drawing_for(icon_)) {
        drawing(Canvas{painter, origin, side, stroke_width(side), color_, cutout_});
    } else {
        // A name with neither picture nor drawing still shows a disc, 0.6 of the side across.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(square.center(), 0.3 * side, 0.3 * side);
    }
    painter.restore();
}

void JZIcon::paintEvent(QPaintEvent*) {
    // The icon stays square in any widget: 40 by 24 gives a side of 24 at origin (8, 0).
    const qreal side = std::min(width(), height());
    QPainter painter(this);
    apply_modulation(painter, this);
    draw(painter, QPointF((width() - side) / 2, (height() - side) / 2), side);
}

}  // namespace jz
