/*
 * Paints the room and home backgrounds, the party table and the hero group as QImages. Small
 * helpers draw one prop each, such as a balloon, a garland or a window, and the RoomScenePainter
 * methods layer them from back to front, so the order of calls decides what covers what. Positions
 * and sizes are largely fractions of the picture, which lets one layout serve many resolutions.
 * Two pictures are composed from others: portraitRoom lays partyTable into portraitTableRect, and
 * homeDesign puts homeHero over homeClean. Scattered details take their places from ArtKit::noise
 * with fixed seeds.
 */
#include "RoomScenePainter.h"

#include "ArtKit.h"
#include "CritterPainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace assetgen {

namespace {

// The garlands, lights and confetti cycle through these with a literal % 7, so a change in the
// number of colours must be made there too. Other props pick fixed entries by index, so reordering
// recolours them.
const QColor kParty[] = {QColor("#ff5d7a"), QColor("#ffd23f"), QColor("#2f86ff"), QColor("#3fae63"),
                         QColor("#8b5cf6"), QColor("#24a8b8"), QColor("#ff9a2e")};

void gradientRect(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// c is the centre of the body, not of the whole figure: the body reaches 1.18 r above it and the
// string hangs to 3 r below. The string is painted first so that the body and the knot, which
// spans 1.12 r to 1.3 r, hide its upper end at 1.2 r.
void balloon(QPainter& p, QPointF c, double r, const QColor& color) {
    p.setPen(QPen(QColor(255, 255, 255, 170), r * 0.06));
    p.setBrush(Qt::NoBrush);
    QPainterPath string;
    string.moveTo(c + QPointF(0, r * 1.2));
    string.cubicTo(c + QPointF(r * 0.3, r * 1.8), c + QPointF(-r * 0.3, r * 2.3), c + QPointF(0, r * 3));
    p.drawPath(string);
    QPainterPath body;
    body.addEllipse(c, r, r * 1.18);
    QRadialGradient g(c + QPointF(-r * 0.35, -r * 0.45), r * 1.5);
    g.setColorAt(0, ArtKit::lighter(color, 0.45));
    g.setColorAt(0.5, color);
    g.setColorAt(1, ArtKit::darker(color, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    QPainterPath knot;
    knot.moveTo(c + QPointF(0, r * 1.12));
    knot.lineTo(c + QPointF(-r * 0.14, r * 1.3));
    knot.lineTo(c + QPointF(r * 0.14, r * 1.3));
    knot.closeSubpath();
    p.setBrush(ArtKit::darker(color, 0.2));
    p.drawPath(knot);
    ArtKit::ellipse(p, c + QPointF(-r * 0.38, -r * 0.5), r * 0.18, r * 0.3, QColor(255, 255, 255, 120));
}

// A garland of triangle flags hanging between two points.
void bunting(QPainter& p, QPointF a, QPointF b, double sag, int flags, double size, int colorShift = 0) {
    // A parabola stands in for a hanging cord: 4t(1 - t) is 0 at both ends and 1 in the middle, so
    // the lowest drop below the straight line from a to b is exactly sag. The flags use the same
    // curve and therefore stay attached to the cord.
    auto at = [&](double t) {
        const QPointF lin = a + (b - a) * t;
        return lin + QPointF(0, sag * 4 * t * (1 - t));
    };
    p.setPen(QPen(QColor("#fff7e8"), size * 0.08));
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(a);
    for (int i = 1; i <= 40; ++i) line.lineTo(at(i / 40.0));
    p.drawPath(line);
    for (int i = 0; i < flags; ++i) {
        // Each flag takes the middle 80 percent of its share of the cord, leaving gaps between
        // neighbours. With 11 flags the first runs from t = 0.1 / 11, about 0.009, to 0.9 / 11,
        // about 0.082.
        const double t0 = (i + 0.1) / flags, t1 = (i + 0.9) / flags;
        const QPointF l = at(t0), r = at(t1), m = at((t0 + t1) / 2);
        QPainterPath flag;
        flag.moveTo(l);
        flag.lineTo(r);
        flag.lineTo(m + QPointF(0, size));
        flag.closeSubpath();
        const QColor c = kParty[(i + colorShift) % 7];
        ArtKit::fill(p, flag, ArtKit::lighter(c, 0.15), c, ArtKit::darker(c, 0.3), size * 0.05);
    }
}

// Hangs on the same parabola as bunting. Bulbs sit at the middle of equal shares of the wire, so
// with 16 of them the first is at t = 0.5 / 16, about 0.031, and none falls on an end point.
void stringLights(QPainter& p, QPointF a, QPointF b, double sag, int bulbs, double r) {
    auto at = [&](double t) { return a + (b - a) * t + QPointF(0, sag * 4 * t * (1 - t)); };
    p.setPen(QPen(QColor(40, 30, 50, 160), r * 0.3));
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(a);
    for (int i = 1; i <= 40; ++i) line.lineTo(at(i / 40.0));
    p.drawPath(line);
    for (int i = 0; i < bulbs; ++i) {
        const QPointF c = at((i + 0.5) / bulbs) + QPointF(0, r * 1.2);
        const QColor col = kParty[i % 7];
        // The halo goes down before its bulb and fades to the same hue at zero alpha, so its rim
        // at 4 r shows no edge. The bulb's centre is 1.2 r below the wire and its half height 1.3
        // r, so it just touches the wire.
        QRadialGradient glow(c, r * 4);
        glow.setColorAt(0, ArtKit::alpha(ArtKit::lighter(col, 0.5), 0.55));
        glow.setColorAt(1, ArtKit::alpha(col, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, r * 4, r * 4);
        ArtKit::ellipse(p, c, r, r * 1.3, ArtKit::lighter(col, 0.35));
    }
}

// Each piece reads noise at offsets 0, 1 and 2 from seed + i * 5, for x, y and angle. The stride
// of 5 keeps those inputs distinct between pieces; a stride below 3 would tie one piece's position
// to another's angle.
void confetti(QPainter& p, const QRectF& area, int n, unsigned seed, double size, double opacity = 1) {
    for (int i = 0; i < n; ++i) {
        const QPointF c(area.left() + ArtKit::noise(seed + i * 5) * area.width(),
                        area.top() + ArtKit::noise(seed + i * 5 + 1) * area.height());
        // Each piece moves and turns the painter, so the state is restored after it; otherwise the
        // shifts and rotations would add up from piece to piece.
        p.save();
        p.translate(c);
        p.rotate(ArtKit::noise(seed + i * 5 + 2) * 180);
        p.setPen(Qt::NoPen);
        p.setBrush(ArtKit::alpha(kParty[i % 7], opacity));
        // Every third piece is a dot and the rest are strips. Shape repeats after 3 pieces and
        // colour after 7, so the same pairing returns only after 21.
        if (i % 3 == 0) p.drawEllipse(QPointF(0, 0), size * 0.5, size * 0.5);
        else p.drawRoundedRect(QRectF(-size * 0.7, -size * 0.3, size * 1.4, size * 0.6), size * 0.2, size * 0.2);
        p.restore();
    }
}

void stars(QPainter& p, const QRectF& area, int n, unsigned seed, double size) {
    for (int i = 0; i < n; ++i) {
        const QPointF c(area.left() + ArtKit::noise(seed + i * 7) * area.width(),
                        area.top() + ArtKit::noise(seed + i * 7 + 1) * area.height());
        // The 0.4 is added before scaling, so a star whose noise value is near zero still has a
        // visible size.
        const double s = size * (0.4 + ArtKit::noise(seed + i * 7 + 2));
        ArtKit::fill(p, ArtKit::star(c, s, s * 0.35, 4), QColor(255, 250, 220, 230), QColor(255, 240, 190, 230));
    }
}

// Wooden planks seen from above at a slant: horizontal seams, staggered joints.
void plankFloor(QPainter& p, const QRectF& r, const QColor& wood, unsigned seed) {
    gradientRect(p, r, ArtKit::darker(wood, 0.12), ArtKit::lighter(wood, 0.06));
    const double rowH = r.height() / 14;
    for (int row = 0; row < 14; ++row) {
        const double y = r.top() + row * rowH;
        // Only the upper half of each row gets a faint tint, light on odd rows and brown on even
        // ones, which makes the boards read as separate without hiding the gradient beneath.
        p.fillRect(QRectF(r.left(), y, r.width(), rowH * 0.5),
                   ArtKit::alpha(row % 2 ? QColor(255, 255, 255) : QColor(120, 60, 20), 0.05));
        p.setPen(QPen(ArtKit::alpha(ArtKit::darker(wood, 0.45), 0.45), qMax(1.5, rowH * 0.05)));
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        const double plankW = r.width() / 3.2;
        // Starting up to one plank before the left edge staggers the joints from row to row while
        // the loop still reaches the right edge. Joints at or left of the edge are skipped, so
        // none is drawn outside the floor.
        const double shift = ArtKit::noise(seed + row) * plankW;
        for (double x = r.left() - shift; x < r.right(); x += plankW)
            if (x > r.left()) p.drawLine(QPointF(x, y), QPointF(x, y + rowH));
    }
}

// Margins and corner radii come from the width alone, so the wooden border is equally thick on all
// four sides whatever the window's proportions.
void window(QPainter& p, const QRectF& r, bool night) {
    QPainterPath frame;
    frame.addRoundedRect(r, r.width() * 0.08, r.width() * 0.08);
    ArtKit::fill(p, frame, QColor("#fff7ea"), QColor("#e9d8bf"), QColor("#a7825a"), r.width() * 0.02);
    const QRectF glass = r.adjusted(r.width() * 0.06, r.width() * 0.06, -r.width() * 0.06, -r.width() * 0.06);
    p.save();
    QPainterPath g;
    g.addRoundedRect(glass, r.width() * 0.05, r.width() * 0.05);
    // Keeps the sky and whatever is drawn in it inside the rounded glass. The clip is lifted
    // before the crossbars, which are laid over the finished view.
    p.setClipPath(g);
    if (night) {
        gradientRect(p, glass, QColor("#151a46"), QColor("#3b3f8f"));
        stars(p, glass, 14, 77, glass.width() * 0.03);
        ArtKit::ellipse(p, glass.topRight() + QPointF(-glass.width() * 0.25, glass.height() * 0.25),
                        glass.width() * 0.12, glass.width() * 0.12, QColor("#fff3c4"));
    } else {
        gradientRect(p, glass, QColor("#7cc8ff"), QColor("#d6f0ff"));
        // Two clouds of two ellipses each, placed on a falling diagonal: the first at 30 percent
        // across and 35 percent down, the second at 70 and 60 percent.
        for (int i = 0; i < 2; ++i) {
            const QPointF c = glass.topLeft() + QPointF(glass.width() * (0.3 + 0.4 * i), glass.height() * (0.35 + 0.25 * i));
            ArtKit::ellipse(p, c, glass.width() * 0.16, glass.width() * 0.07, QColor(255, 255, 255, 220));
            ArtKit::ellipse(p, c + QPointF(glass.width() * 0.08, -glass.width() * 0.04), glass.width() * 0.1,
                            glass.width() * 0.07, QColor(255, 255, 255, 220));
        }
    }
    p.restore();
    p.setPen(QPen(QColor("#e9d8bf"), r.width() * 0.035));
    p.drawLine(QPointF(glass.center().x(), glass.top()), QPointF(glass.center().x(), glass.bottom()));
    p.drawLine(QPointF(glass.left(), glass.center().y()), QPointF(glass.right(), glass.center().y()));
}

// A round rug: a field with a scalloped coral border and two inner rings.
void rug(QPainter& p, const QRectF& r, const QColor& field) {
    ArtKit::softShadow(p, r.center() + QPointF(0, r.height() * 0.03), r.width() * 0.52, r.height() * 0.52, 0.25);
    const int bumps = 36;
    QPainterPath edge;
    for (int i = 0; i <= bumps * 4; ++i) {
        const double a = 2 * M_PI * i / (bumps * 4);
        // Four samples are taken per bump, so cos(a * bumps) runs through 1, 0, -1, 0 and k
        // through 1.025, 1, 0.975, 1. The border thus reaches 2.5 percent beyond r at its crests.
        // The last sample, i = 144, falls on the first again and closes the outline.
        const double k = 1 + 0.025 * std::cos(a * bumps);
        const QPointF pt(r.center().x() + r.width() / 2 * k * std::cos(a), r.center().y() + r.height() / 2 * k * std::sin(a));
        if (i == 0) edge.moveTo(pt); else edge.lineTo(pt);
    }
    ArtKit::fill(p, edge, QColor("#ff8a7a"), QColor("#f06a6a"), QColor("#c94a55"), r.width() * 0.006);
    QPainterPath ring;
    ring.addEllipse(r.center(), r.width() * 0.46, r.height() * 0.46);
    ArtKit::fill(p, ring, QColor("#ffe7a8"), QColor("#ffd27a"));
    QPainterPath f;
    f.addEllipse(r.center(), r.width() * 0.43, r.height() * 0.43);
    ArtKit::fill(p, f, field, field);
    p.setPen(QPen(ArtKit::alpha(QColor("#ffffff"), 0.5), r.width() * 0.006, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), r.width() * 0.40, r.height() * 0.40);
}

// base is the middle of the bottom edge, so the cake stands on that point and grows upwards. The
// icing ellipse is centred on the body's top edge and hides its rounded upper corners.
void cake(QPainter& p, QPointF base, double w) {
    const double h = w * 0.5;
    QPainterPath body;
    body.addRoundedRect(QRectF(base.x() - w / 2, base.y() - h, w, h), w * 0.12, w * 0.12);
    ArtKit::fill(p, body, QColor("#ffd6e4"), QColor("#ff9fbd"), QColor("#b8506f"), w * 0.03);
    ArtKit::ellipse(p, QPointF(base.x(), base.y() - h), w / 2, w * 0.14, QColor("#fff5f8"), QColor("#b8506f"), w * 0.03);
    // i + 2 picks entries 1 to 3 of the palette for the three candles. Each flame reaches down to
    // 0.21 w above the candle's foot, just overlapping the candle's top at 0.22 w.
    for (int i = -1; i <= 1; ++i) {
        const QPointF c(base.x() + i * w * 0.22, base.y() - h - w * 0.02);
        p.fillRect(QRectF(c.x() - w * 0.025, c.y() - w * 0.22, w * 0.05, w * 0.22), kParty[i + 2]);
        ArtKit::ellipse(p, c - QPointF(0, w * 0.28), w * 0.04, w * 0.07, QColor("#ffcf3f"));
    }
}

// base is the middle of the foot. The cup widens from 0.72 w at the foot to w at the rim, and the
// straw starts on the rim and leans right to 1.7 w above the foot.
void cup(QPainter& p, QPointF base, double w, const QColor& color) {
    QPainterPath c;
    c.moveTo(base.x() - w * 0.5, base.y() - w * 1.1);
    c.lineTo(base.x() + w * 0.5, base.y() - w * 1.1);
    c.lineTo(base.x() + w * 0.36, base.y());
    c.lineTo(base.x() - w * 0.36, base.y());
    c.closeSubpath();
    ArtKit::fill(p, c, ArtKit::lighter(color, 0.2), color, ArtKit::darker(color, 0.4), w * 0.08);
    p.setPen(QPen(QColor("#ffffff"), w * 0.12));
    p.drawLine(QPointF(base.x() - w * 0.44, base.y() - w * 0.8), QPointF(base.x() + w * 0.44, base.y() - w * 0.8));
    p.setPen(QPen(QColor("#ff5d7a"), w * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(base.x() + w * 0.1, base.y() - w * 1.1), QPointF(base.x() + w * 0.35, base.y() - w * 1.7));
}

void plate(QPainter& p, QPointF c, double w, const QColor& snack) {
    ArtKit::ellipse(p, c, w / 2, w * 0.2, QColor("#ffffff"), QColor("#c9b9a6"), w * 0.03);
    // Five snacks lie side by side from -0.24 w to 0.24 w, with even ones 0.04 w above the centre
    // and odd ones as far below, so they form a zigzag and not a straight row.
    for (int i = 0; i < 5; ++i)
        ArtKit::ellipse(p, c + QPointF((i - 2) * w * 0.12, ((i % 2) - 0.5) * w * 0.08), w * 0.1, w * 0.07, snack,
                        ArtKit::darker(snack, 0.35), w * 0.02);
}

}  // namespace

// The square's size follows the width only, so a taller page moves the table without stretching
// it. For 1000 by 2000 the side is 880, the left edge 505 - 440 = 65 and the top 764 - 178.64,
// about 585.
QRectF RoomScenePainter::portraitTableRect(double width, double height) {
    const double side = 0.88 * width;
    return QRectF(0.505 * width - side / 2, 0.382 * height - 0.203 * side, side, side);
}

// Overhangs the page by 2 percent of its width on both sides, so the rug's side curves are cut by
// the edges. For 1000 by 2000 it spans x from -20 to 1020 and y from 430 to 1470, starting just
// below the wall, which ends at 400.
QRectF RoomScenePainter::portraitRugRect(double width, double height) {
    // Holds every seat point of the table and circle layouts, with room for the figures' feet.
    return QRectF(-width * 0.02, height * 0.215, width * 1.04, height * 0.52);
}

// Works in fractions of the side s around top, the centre of the tabletop, which lies above the
// middle of the image to leave room for the drape and the foot. Moving top carries the cloth and
// the food along, while the shadow, foot and leg have places of their own.
QImage RoomScenePainter::partyTable(int side) {
    QImage img = ArtKit::canvas(side, side);
    QPainter p(&img);
    ArtKit::prepare(p);
    const double s = side;
    const QPointF top(0.5 * s, 0.40 * s);
    const double rx = 0.44 * s, ry = 0.20 * s;
    // Floor shadow and the pedestal.
    ArtKit::softShadow(p, QPointF(0.5 * s, 0.73 * s), 0.42 * s, 0.07 * s, 0.35);
    ArtKit::ellipse(p, QPointF(0.5 * s, 0.735 * s), 0.17 * s, 0.035 * s, QColor("#9a5a2a"), QColor("#6b3a17"), s * 0.006);
    // Starts at 0.52 s, well behind the cloth painted next. The hem hangs to about 0.69 s in the
    // middle, so only the last 0.04 s of the leg shows above the foot.
    QPainterPath leg;
    leg.addRoundedRect(QRectF(0.45 * s, 0.52 * s, 0.1 * s, 0.21 * s), 0.02 * s, 0.02 * s);
    ArtKit::fill(p, leg, QColor("#c27a3f"), QColor("#8a4d22"), QColor("#6b3a17"), s * 0.006);
    // The cloth's drape: the ellipse's lower half dropped, with a scalloped hem.
    QPainterPath drape;
    drape.moveTo(top.x() - rx, top.y());
    const int scallops = 14;
    for (int i = 0; i <= scallops * 4; ++i) {
        const double a = M_PI * i / (scallops * 4);
        // The factor 2 gives 14 full waves over the half turn from 0 to pi. Sampled at four steps
        // per wave, the sine runs through 0, 1, 0, -1, so the drop below the ellipse varies
        // between 0.078 s and 0.102 s.
        const double hem = 0.09 * s + 0.012 * s * std::sin(a * scallops * 2);
        drape.lineTo(top.x() - rx * std::cos(a), top.y() + ry * std::sin(a) + hem);
    }
    drape.closeSubpath();
    ArtKit::fill(p, drape, QColor("#ff8fa6"), QColor("#ee5f7e"), QColor("#b43c58"), s * 0.006);
    p.save();
    // The stripes are plain rectangles taller than the cloth, and the clip trims them to its hem.
    // They repeat every 0.08 s, and each is 0.036 s wide.
    p.setClipPath(drape);
    for (int i = 0; i < 11; ++i) {
        const double x = top.x() - rx + (i + 0.5) * 2 * rx / 11;
        p.fillRect(QRectF(x - 0.018 * s, 0.3 * s, 0.036 * s, 0.5 * s), QColor(255, 255, 255, 70));
    }
    p.restore();
    // The tabletop: cream cloth with a yellow trim.
    ArtKit::ellipse(p, top, rx, ry, QColor("#ffd23f"), QColor("#c98f16"), s * 0.006);
    QPainterPath cloth;
    cloth.addEllipse(top, rx * 0.95, ry * 0.92);
    ArtKit::fill(p, cloth, QColor("#fffaf0"), QColor("#fde9cc"));
    // The scatter area stays on the cream cloth: its corners lie at 0.7 / 0.95 and 0.6 / 0.92 of
    // the cloth's radii, whose squares add up to about 0.97, below the 1 that marks the edge.
    confetti(p, QRectF(top.x() - rx * 0.7, top.y() - ry * 0.6, rx * 1.4, ry * 1.2), 18, 55, s * 0.018, 0.7);
    // Snacks, cups and the cake in the middle.
    plate(p, top + QPointF(-0.24 * s, 0.03 * s), 0.16 * s, QColor("#ffb13b"));
    plate(p, top + QPointF(0.24 * s, 0.05 * s), 0.16 * s, QColor("#8fd3ff"));
    cup(p, top + QPointF(-0.13 * s, 0.12 * s), 0.045 * s, QColor("#2f86ff"));
    cup(p, top + QPointF(0.14 * s, 0.13 * s), 0.045 * s, QColor("#3fae63"));
    cup(p, top + QPointF(-0.3 * s, -0.06 * s), 0.04 * s, QColor("#8b5cf6"));
    cup(p, top + QPointF(0.31 * s, -0.05 * s), 0.04 * s, QColor("#ff9a2e"));
    // Painted last so that it stands in front of the plates and cups it may overlap.
    cake(p, top + QPointF(0, 0.02 * s), 0.17 * s);
    return img;
}

// A new RGB32 image starts with undefined pixels, so wall and floor together have to cover all of
// it. Wallpaper dots stand w / 11 apart, and odd rows shift by half a step, which gives a diagonal
// pattern.
QImage RoomScenePainter::portraitRoom(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::prepare(p);
    const double wallH = h * 0.2;
    gradientRect(p, QRectF(0, 0, w, wallH), QColor("#8c7bd9"), QColor("#b7a6f0"));
    // Wallpaper dots.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            ArtKit::ellipse(p, QPointF((x + (y % 2) * 0.5) * w / 11.0, y * wallH / 7.0), w * 0.006, w * 0.006,
                            QColor(255, 255, 255, 40));
    window(p, QRectF(w * 0.12, h * 0.05, w * 0.26, h * 0.12), false);
    window(p, QRectF(w * 0.62, h * 0.05, w * 0.26, h * 0.12), false);
    // The cord's ends lie 10 pixels outside the picture, so it seems to continue past the edges.
    // Coming after the windows, its flags hang in front of them, with the cord's lowest point at
    // 0.085 h.
    bunting(p, QPointF(-10, h * 0.035), QPointF(w + 10, h * 0.035), h * 0.05, 11, w * 0.05);
    plankFloor(p, QRectF(0, wallH, w, h - wallH), QColor("#e3a866"), 11);
    // Skirting board where wall meets floor.
    gradientRect(p, QRectF(0, wallH - h * 0.012, w, h * 0.016), QColor("#fff2e0"), QColor("#d9bfa0"));
    rug(p, portraitRugRect(w, h), QColor("#7fd3c4"));
    balloon(p, QPointF(w * 0.05, h * 0.12), w * 0.045, kParty[0]);
    balloon(p, QPointF(w * 0.95, h * 0.11), w * 0.045, kParty[2]);
    balloon(p, QPointF(w * 0.5, h * 0.1), w * 0.04, kParty[1]);
    // A gift and a speaker in the corners of the floor.
    QPainterPath gift;
    gift.addRoundedRect(QRectF(w * 0.84, h * 0.82, w * 0.12, w * 0.1), w * 0.01, w * 0.01);
    ArtKit::fill(p, gift, QColor("#8fd3ff"), QColor("#2f86ff"), QColor("#1d5fc0"), w * 0.005);
    p.fillRect(QRectF(w * 0.89, h * 0.82, w * 0.02, w * 0.1), QColor("#ffd23f"));
    // The table itself, painted where the page lays its table picture.
    p.drawImage(portraitTableRect(w, h), partyTable(800));
    return img;
}

// night swaps colours, the view in the windows and the garland for string lights, but the layout
// of windows, floor, rug and balloons is the same for both. Change positions here once and day and
// night stay matched.
QImage RoomScenePainter::landscapeRoom(int w, int h, bool night) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::prepare(p);
    // A low wall and a deep floor: on wide phone screens the seats sit high in the picture.
    const double wallH = h * 0.38;
    if (night) gradientRect(p, QRectF(0, 0, w, wallH), QColor("#1f2150"), QColor("#35336e"));
    else gradientRect(p, QRectF(0, 0, w, wallH), QColor("#ffd9b8"), QColor("#ffe9d2"));
    window(p, QRectF(w * 0.38, h * 0.06, w * 0.24, h * 0.26), night);
    window(p, QRectF(w * 0.07, h * 0.08, w * 0.13, h * 0.22), night);
    window(p, QRectF(w * 0.80, h * 0.08, w * 0.13, h * 0.22), night);
    if (night) stringLights(p, QPointF(-10, h * 0.04), QPointF(w + 10, h * 0.04), h * 0.08, 16, w * 0.006);
    else bunting(p, QPointF(-10, h * 0.03), QPointF(w + 10, h * 0.03), h * 0.07, 15, h * 0.06);
    plankFloor(p, QRectF(0, wallH, w, h - wallH), night ? QColor("#8a5a52") : QColor("#e3a866"), 23);
    gradientRect(p, QRectF(0, wallH - h * 0.015, w, h * 0.02), night ? QColor("#4a4780") : QColor("#fff2e0"),
                 night ? QColor("#2e2c5c") : QColor("#d9bfa0"));
    // A wide rug under the seat scene, a little left of centre like the page's middle band, running
    // off the picture's bottom: the six seat points stand on it from phone to 1440p screens, where
    // the side columns stop growing and the front seats spread far apart.
    rug(p, QRectF(w * 0.03, h * 0.4, w * 0.92, h * 0.66), night ? QColor("#4b6fb5") : QColor("#7fd3c4"));
    // The gradient holds its last colour beyond its radius, and that colour has zero alpha, so
    // filling the whole picture tints only the circle. It comes after floor and rug to warm them,
    // and before the balloons so that they keep their own colours.
    if (night) {
        // Lamp glow pooling on the floor.
        QRadialGradient glow(QPointF(w * 0.49, h * 0.7), w * 0.4);
        glow.setColorAt(0, QColor(255, 210, 140, 70));
        glow.setColorAt(1, QColor(255, 210, 140, 0));
        p.fillRect(QRectF(0, 0, w, h), glow);
    }
    // Two pairs mirrored about the centre line, at 0.28 and 0.72 and at 0.32 and 0.68 of the
    // width, fill the gaps beside the middle window.
    balloon(p, QPointF(w * 0.28, h * 0.14), h * 0.05, kParty[0]);
    balloon(p, QPointF(w * 0.32, h * 0.18), h * 0.045, kParty[1]);
    balloon(p, QPointF(w * 0.72, h * 0.15), h * 0.05, kParty[2]);
    balloon(p, QPointF(w * 0.68, h * 0.19), h * 0.045, kParty[4]);
    return img;
}

// The background without figures. The sky gradient fills the whole image first, which also gives
// each pixel a defined value before the translucent sun and clouds are blended in.
QImage RoomScenePainter::homeClean(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::prepare(p);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor("#5fb8ff"));
    sky.setColorAt(0.45, QColor("#a9d8ff"));
    sky.setColorAt(0.7, QColor("#ffd9e8"));
    sky.setColorAt(1, QColor("#ffc7a8"));
    p.fillRect(img.rect(), sky);
    QRadialGradient sun(QPointF(w * 0.8, h * 0.08), w * 0.5);
    sun.setColorAt(0, QColor(255, 250, 210, 200));
    sun.setColorAt(1, QColor(255, 250, 210, 0));
    p.fillRect(img.rect(), sun);
    for (int i = 0; i < 4; ++i) {
        // Cloud centres run from 15 to 90 percent of the width in steps of 25 and alternate
        // between 6 and 11 percent of the height. Each has three puffs, the middle one raised.
        const QPointF c(w * (0.15 + 0.25 * i), h * (0.06 + 0.05 * (i % 2)));
        for (int k = 0; k < 3; ++k)
            ArtKit::ellipse(p, c + QPointF((k - 1) * w * 0.07, (k == 1 ? -1 : 0) * h * 0.012), w * 0.09, h * 0.025,
                            QColor(255, 255, 255, 200));
    }
    confetti(p, QRectF(0, h * 0.02, w, h * 0.5), 60, 901, w * 0.02, 0.85);
    // Rolling party lawn and a stage.
    QPainterPath hill;
    hill.moveTo(0, h * 0.6);
    hill.cubicTo(w * 0.3, h * 0.55, w * 0.7, h * 0.57, w, h * 0.59);
    hill.lineTo(w, h);
    hill.lineTo(0, h);
    hill.closeSubpath();
    ArtKit::fill(p, hill, QColor("#8fe08a"), QColor("#3fae63"));
    // The stage the hero figures stand on.
    ArtKit::ellipse(p, QPointF(w * 0.5, h * 0.7), w * 0.46, h * 0.06, QColor("#ffe7a8"), QColor("#eba91c"), w * 0.006);
    ArtKit::ellipse(p, QPointF(w * 0.5, h * 0.7), w * 0.4, h * 0.045, QColor("#fff3cf"));
    // A shift of 2 starts the flags at the third palette colour, where the rooms' garlands start
    // at the first.
    bunting(p, QPointF(-10, h * 0.32), QPointF(w + 10, h * 0.32), h * 0.06, 12, w * 0.055, 2);
    balloon(p, QPointF(w * 0.1, h * 0.42), w * 0.06, kParty[0]);
    balloon(p, QPointF(w * 0.9, h * 0.4), w * 0.06, kParty[2]);
    balloon(p, QPointF(w * 0.82, h * 0.47), w * 0.05, kParty[1]);
    return img;
}

QImage RoomScenePainter::homeHero(int side) {
    QImage img = ArtKit::canvas(side, side);
    QPainter p(&img);
    ArtKit::prepare(p);
    const double s = side;
    const auto& all = CritterPainter::presets();
    // These are copies, so raising cheer does not touch the shared presets. The indices need a
    // preset list of at least five entries.
    Critter left = all[4], mid = all[0], right = all[1];
    left.cheer = mid.cheer = right.cheer = true;
    CritterPainter::paint(p, left, QRectF(0.02 * s, 0.3 * s, 0.42 * s, 0.42 * s));
    CritterPainter::paint(p, right, QRectF(0.56 * s, 0.3 * s, 0.42 * s, 0.42 * s));
    // The middle figure is larger and painted after the other two, because its box from 0.21 to
    // 0.79 of the side overlaps both of theirs and it has to stand in front.
    CritterPainter::paint(p, mid, QRectF(0.21 * s, 0.16 * s, 0.58 * s, 0.58 * s));
    confetti(p, QRectF(0.05 * s, 0.04 * s, 0.9 * s, 0.2 * s), 26, 4242, s * 0.022);
    return img;
}

// The hero's square takes its size from the width and only its top from the height, so the figures
// keep their proportions on any page. Its placement is tied to the stage in homeClean; move one
// and the other needs a look.
QImage RoomScenePainter::homeDesign(int w, int h) {
    QImage img = homeClean(w, h);
    QPainter p(&img);
    ArtKit::prepare(p);
    // Where the home page puts its hero over the clean background.
    p.drawImage(QRectF(w * 0.05, h * 0.3, w * 0.9, w * 0.9), homeHero(800));
    return img;
}

}  // namespace assetgen
