/*
 * Paints the character picker's figures as flat pictures with QPainter. `render` turns the clock
 * into a small vertical shift and passes it to `portrait`, which paints from back to front:
 * shadow, body, head, face and finally the headgear from `draw_prop`. Colours come from a table of
 * looks, and the same index also picks the headgear, so the table's rows and the cases of
 * `draw_prop` must stay in the same order.
 */
#include "CharacterPreviews.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jz {

namespace {

// `hat` colours whatever is distinctive on the head: besides hats, also the mask's glass, the
// flower's petals and the goggles' lenses.
struct Look {
    QColor coat;
    QColor hat;
    QColor skin;
};
constexpr int LOOKS = 6;
const Look LOOK[LOOKS] = {
    {QColor("#ff706e"), QColor("#1d3557"), QColor("#ffd7b5")},  // captain
    {QColor("#2f6fd6"), QColor("#9fe3ff"), QColor("#f4c7a1")},  // diver
    {QColor("#58c28c"), QColor("#ff9ec7"), QColor("#ffe0c2")},  // gardener
    {QColor("#8e6ae6"), QColor("#ffd23f"), QColor("#f0c39a")},  // inventor
    {QColor("#ffbd5c"), QColor("#ffffff"), QColor("#ffd9b8")},  // cook
    {QColor("#27b8b2"), QColor("#ff5d5d"), QColor("#eec29b")},  // lighthouse keeper
};

// All places and sizes are multiples of the head's radius `r`, measured from its centre, apart
// from the corner roundings in pixels. Since y grows downwards, subtracting moves up: with `r` 30
// the cap's top edge lies 34.5 above the centre.
void draw_prop(QPainter& p, int index, QPointF head, qreal r, const Look& look) {
    // The pen of the smile is still set when this is called; without this line the headgear would
    // get an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(look.hat);
    switch (index) {
    case 0: {  // peaked cap
        p.drawRoundedRect(QRectF(head.x() - r * 1.05, head.y() - r * 1.15, r * 2.1, r * 0.6), 6, 6);
        p.drawRect(QRectF(head.x() - r * 1.25, head.y() - r * 0.62, r * 2.5, r * 0.18));
        p.setBrush(QColor("#ffd23f"));
        p.drawEllipse(QPointF(head.x(), head.y() - r * 0.85), r * 0.16, r * 0.16);
        break;
    }
    case 1: {  // diving mask
        p.setBrush(QColor(40, 60, 90));
        p.drawRoundedRect(QRectF(head.x() - r * 0.8, head.y() - r * 0.35, r * 1.6, r * 0.55), 8, 8);
        p.setBrush(look.hat);
        p.drawRoundedRect(QRectF(head.x() - r * 0.68, head.y() - r * 0.27, r * 1.36, r * 0.4), 6, 6);
        break;
    }
    case 2: {  // flower on a straw hat
        p.setBrush(QColor("#f2d18b"));
        p.drawEllipse(QRectF(head.x() - r * 1.35, head.y() - r * 0.9, r * 2.7, r * 0.55));
        p.drawEllipse(QRectF(head.x() - r * 0.75, head.y() - r * 1.35, r * 1.5, r * 0.9));
        p.setBrush(look.hat);
        for (int k = 0; k < 5; ++k) {
            // Five petals, 72 degrees apart, around a point on the right of the hat.
            const qreal a = k * 2 * M_PI / 5;
            p.drawEllipse(QPointF(head.x() + r * 0.55 + std::cos(a) * r * 0.18, head.y() - r * 1.05 + std::sin(a) * r * 0.18),
                          r * 0.14, r * 0.14);
        }
        break;
    }
    case 3: {  // goggles on the forehead
        p.setBrush(QColor(70, 50, 40));
        p.drawRect(QRectF(head.x() - r, head.y() - r * 0.62, r * 2, r * 0.14));
        p.setBrush(look.hat);
        p.drawEllipse(QPointF(head.x() - r * 0.38, head.y() - r * 0.55), r * 0.28, r * 0.28);
        p.drawEllipse(QPointF(head.x() + r * 0.38, head.y() - r * 0.55), r * 0.28, r * 0.28);
        break;
    }
    case 4: {  // chef's toque
        p.drawEllipse(QRectF(head.x() - r * 0.85, head.y() - r * 1.75, r * 1.7, r * 1.1));
        p.drawRect(QRectF(head.x() - r * 0.6, head.y() - r * 1.0, r * 1.2, r * 0.45));
        break;
    }
    default: {  // knitted beanie with a bobble
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse.
        // Its flat edge lies at the middle of the rectangle, 0.35 `r` above the head's centre.
        p.drawChord(QRectF(head.x() - r * 1.02, head.y() - r * 1.1, r * 2.04, r * 1.5), 0, 180 * 16);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(head.x(), head.y() - r * 1.1), r * 0.2, r * 0.2);
        break;
    }
    }
}

}  // namespace

QImage DrawnCharacterPreviews::portrait(int index, qreal bob) {
    // The remainder of a negative number is negative in C++, hence the second step: -1 gives 5,
    // and 7 gives 1.
    const int i = ((index % LOOKS) + LOOKS) % LOOKS;
    const Look& look = LOOK[i];
    QImage image(PICTURE_SIZE, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = PICTURE_SIZE.width() / 2.0;
    const qreal ground = PICTURE_SIZE.height() - 10.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    // The shadow leaves out `bob`, so it stays on the ground while the figure rises.
    p.drawEllipse(QPointF(cx, ground), 40, 8);
    // Body.
    const QRectF body(cx - 32, ground - 62 - bob, 64, 60);
    p.setBrush(look.coat);
    p.drawRoundedRect(body, 26, 26);
    p.setBrush(look.coat.lighter(120));
    p.drawRoundedRect(QRectF(cx - 14, body.top() + 10, 28, 34), 12, 12);
    // Head.
    const qreal r = 30;
    // The head overlaps the body by 10 pixels and moves with it. Without a bob its centre is at y
    // 60, and the tallest hat, 1.75 `r`, reaches up to 7.5. The largest bob from `render`, 4,
    // still leaves 3.5 pixels above it.
    const QPointF head(cx, body.top() - r + 10);
    p.setBrush(look.skin);
    p.drawEllipse(head, r, r);
    p.setBrush(QColor(0x2a, 0x2c, 0x45));
    p.drawEllipse(QPointF(head.x() - 10, head.y() + 2), 3.5, 4.5);
    p.drawEllipse(QPointF(head.x() + 10, head.y() + 2), 3.5, 4.5);
    p.setBrush(QColor(255, 140, 140, 150));
    p.drawEllipse(QPointF(head.x() - 17, head.y() + 11), 5, 3);
    p.drawEllipse(QPointF(head.x() + 17, head.y() + 11), 5, 3);
    QPen smile(QColor(0x2a, 0x2c, 0x45), 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(smile);
    p.setBrush(Qt::NoBrush);
    // From 200 degrees over a span of 140, counter-clockwise, which is the lower part of the
    // ellipse and so curves up at both ends.
    p.drawArc(QRectF(head.x() - 7, head.y() + 6, 14, 9), 200 * 16, 140 * 16);
    draw_prop(p, i, head, r, look);
    return image;
}

// The bob runs from 0 to 4 pixels, with a cycle of about 3.8 seconds. Adding `index` shifts the
// phase so that the figures don't move in step: at time 0 the first stands at 2 and the second at
// 4.
QImage DrawnCharacterPreviews::render(int index, qint64 now_ms) {
    // A slow breathing bob; whole pixels, so most frames reuse the same picture.
    const qreal bob = std::round(2 + 2 * std::sin(now_ms / 600.0 + index));
    return portrait(index, bob);
}

}  // namespace jz
