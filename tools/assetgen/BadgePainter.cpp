/*
 * Composes pictures from back to front, so the order of the drawing calls decides what hides what.
 * The painted cards start from cardBase(), an opaque gradient square, while the marks and the logo
 * start from a transparent ArtKit canvas; one card is returned as SVG text instead. Painted
 * coordinates are fractions of the requested side, or of width and height for the logo, so the
 * layout scales with the size. ArtKit::fill() and ellipse() leave their pen and brush on the
 * painter, so later strokes set their own pen and, where a path could be filled, clear the brush.
 */
#include "BadgePainter.h"

#include "ArtKit.h"
#include "TilePainter.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace assetgen {

namespace {

// An opaque square card with a diagonal gradient in the game's colours and a soft top light.
QImage cardBase(int side, const QColor& color, const QColor& dark) {
    // This format has no alpha and the image is not cleared first; the gradient below must
    // therefore cover every pixel with opaque colours.
    QImage img(side, side, QImage::Format_RGB32);
    QPainter p(&img);
    ArtKit::prepare(p);
    QLinearGradient g(0, 0, side, side);
    g.setColorAt(0, ArtKit::lighter(color, 0.25));
    g.setColorAt(1, dark);
    p.fillRect(img.rect(), g);
    // The light fades to nothing at 0.7 of the side from its centre at the upper left, and beyond
    // that radius the last, fully transparent stop continues.
    QRadialGradient light(QPointF(side * 0.3, side * 0.2), side * 0.7);
    light.setColorAt(0, QColor(255, 255, 255, 70));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), light);
    return img;
}

// A four-pointed star whose inner corners sit at 0.3 of the radius, which gives thin rays pointing
// up, right, down and left. Passing the colour twice makes the gradient flat.
void sparkle(QPainter& p, QPointF c, double r, const QColor& color = QColor(255, 255, 255, 230)) {
    ArtKit::fill(p, ArtKit::star(c, r, r * 0.3, 4), color, color);
}

void drawTile(QPainter& p, int id, QPointF centre, double height, double turn) {
    const QImage t = TilePainter::tile(id);
    // Width follows from the height so that the tile keeps its proportions.
    const double w = height * TilePainter::WIDTH / TilePainter::HEIGHT;
    p.save();
    // With the origin moved to the tile's centre, the turn pivots there; positive degrees lean it
    // clockwise. The shadow is drawn in the same turned frame and leans with the tile.
    p.translate(centre);
    p.rotate(turn);
    // Centred on the tile's bottom edge, so the image drawn next goes over the shadow's upper
    // half.
    ArtKit::softShadow(p, QPointF(0, height * 0.5), w * 0.6, height * 0.08, 0.35);
    p.drawImage(QRectF(-w / 2, -height / 2, w, height), t);
    p.restore();
}

}  // namespace

QImage BadgePainter::mahjongCard(int s) {
    QImage img = cardBase(s, QColor("#3fae63"), QColor("#23804a"));
    QPainter p(&img);
    // Render hints belong to a painter, not to the image, so those set inside cardBase() do not
    // carry over to this one.
    ArtKit::prepare(p);
    // The oval reaches from 0.64 to 0.92 of the side. The upright tile ends at 0.47 + 0.25 = 0.72,
    // so it appears to stand on it.
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.78), s * 0.46, s * 0.14, QColor(20, 80, 78, 120));
    drawTile(p, 314, QPointF(s * 0.28, s * 0.52), s * 0.46, -14);
    drawTile(p, 315, QPointF(s * 0.72, s * 0.52), s * 0.46, 14);
    // Drawn after the two leaning tiles so that it lies in front of them.
    drawTile(p, 1, QPointF(s * 0.5, s * 0.47), s * 0.5, 0);
    sparkle(p, QPointF(s * 0.12, s * 0.14), s * 0.05);
    sparkle(p, QPointF(s * 0.88, s * 0.12), s * 0.04);
    return img;
}

QImage BadgePainter::werewolfCard(int s) {
    QImage img = cardBase(s, QColor("#8b5cf6"), QColor("#3a1f8f"));
    QPainter p(&img);
    ArtKit::prepare(p);
    // The seeds for x and y run from 5 to 32 and those for the radius from 40 to 53, so no number
    // is used twice. Stars stay in the top 55 percent, and their radius lies between 0.01 and
    // 0.025 of the side.
    for (int i = 0; i < 14; ++i)
        sparkle(p, QPointF(ArtKit::noise(i * 2 + 5) * s, ArtKit::noise(i * 2 + 6) * s * 0.55), s * (0.01 + 0.015 * ArtKit::noise(i + 40)));
    // The glow shares its centre with the moon but has nearly twice its radius, so a halo remains
    // once the disc is painted over it.
    QRadialGradient glow(QPointF(s * 0.62, s * 0.36), s * 0.4);
    glow.setColorAt(0, QColor(255, 244, 200, 120));
    glow.setColorAt(1, QColor(255, 244, 200, 0));
    p.fillRect(img.rect(), glow);
    ArtKit::ellipse(p, QPointF(s * 0.62, s * 0.36), s * 0.22, s * 0.22, QColor("#fff4c8"));
    ArtKit::ellipse(p, QPointF(s * 0.56, s * 0.3), s * 0.04, s * 0.04, QColor("#f0e0a8"));
    ArtKit::ellipse(p, QPointF(s * 0.7, s * 0.42), s * 0.03, s * 0.03, QColor("#f0e0a8"));
    // A howling wolf on a hill, in silhouette.
    const QColor night("#24124f");
    QPainterPath hill;
    // Only the top edge is curved; the path then follows the bottom corners so that the hill fills
    // the card down to its edge.
    hill.moveTo(0, s * 0.86);
    hill.cubicTo(s * 0.3, s * 0.72, s * 0.7, s * 0.8, s, s * 0.84);
    hill.lineTo(s, s);
    hill.lineTo(0, s);
    hill.closeSubpath();
    p.fillPath(hill, night);
    QPainterPath wolf;
    // The body starts and ends at 0.84, below the crest of the hill, which is near 0.8 there. Both
    // shapes share one colour, so they merge without a gap.
    wolf.moveTo(s * 0.2, s * 0.84);
    wolf.lineTo(s * 0.24, s * 0.6);
    wolf.lineTo(s * 0.2, s * 0.5);
    wolf.lineTo(s * 0.26, s * 0.36);   // snout up
    wolf.lineTo(s * 0.3, s * 0.38);
    wolf.lineTo(s * 0.33, s * 0.44);
    wolf.lineTo(s * 0.36, s * 0.37);   // ear
    wolf.lineTo(s * 0.38, s * 0.47);
    wolf.cubicTo(s * 0.46, s * 0.55, s * 0.5, s * 0.66, s * 0.5, s * 0.84);
    wolf.closeSubpath();
    p.fillPath(wolf, night);
    // The eye has to come after the silhouette, which would otherwise cover it.
    ArtKit::ellipse(p, QPointF(s * 0.305, s * 0.43), s * 0.012, s * 0.008, QColor("#ffd23f"));
    return img;
}

QImage BadgePainter::islandCard(int s) {
    QImage img = cardBase(s, QColor("#8fc9ff"), QColor("#5a8fd6"));
    QPainter p(&img);
    ArtKit::prepare(p);
    ArtKit::ellipse(p, QPointF(s * 0.8, s * 0.2), s * 0.1, s * 0.1, QColor("#ffe27a"));
    // The gradient runs over the same span as the rectangle below, from 0.58 to the bottom edge,
    // so both end colours are reached.
    QLinearGradient sea(0, s * 0.58, 0, s);
    sea.setColorAt(0, QColor("#3fb6e8"));
    sea.setColorAt(1, QColor("#1f6fb8"));
    p.fillRect(QRectF(0, s * 0.58, s, s * 0.42), sea);
    p.setPen(QPen(QColor(255, 255, 255, 120), s * 0.012, Qt::SolidLine, Qt::RoundCap));
    // Five dashes, each 0.08 of the side long and 0.2 apart, on two alternating rows: i = 1 runs
    // from 0.26 to 0.34 at height 0.90, and its neighbours lie at 0.86.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(s * (0.06 + 0.2 * i), s * (0.86 + 0.04 * (i % 2))), QPointF(s * (0.14 + 0.2 * i), s * (0.86 + 0.04 * (i % 2))));
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.66), s * 0.4, s * 0.1, QColor("#ffe0a3"), QColor("#e8b865"), s * 0.01);
    // Smaller than the sand and slightly higher, so a rim of sand shows all around, widest at the
    // front.
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.63), s * 0.3, s * 0.06, QColor("#8fe08a"));
    // Palm tree.
    p.setPen(QPen(QColor("#9a6b45"), s * 0.035, Qt::SolidLine, Qt::RoundCap));
    // The grass ellipse left its brush on the painter; without clearing it, drawPath() would fill
    // the area between the curved trunk and its chord.
    p.setBrush(Qt::NoBrush);
    QPainterPath trunk;
    trunk.moveTo(s * 0.32, s * 0.64);
    trunk.quadTo(s * 0.3, s * 0.46, s * 0.38, s * 0.32);
    p.drawPath(trunk);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(s * 0.38, s * 0.32);
        // The five leaves point to -160, -120, -80, -40 and 0 degrees around the top of the trunk.
        // save() and restore() give each one a fresh frame, otherwise the shifts and turns would
        // add up.
        p.rotate(-160 + i * 40);
        QPainterPath leaf;
        leaf.moveTo(0, 0);
        leaf.quadTo(s * 0.09, -s * 0.06, s * 0.18, s * 0.02);
        // Returns to the stem along a flatter curve than the way out; the gap between the two
        // curves is the leaf's thickness.
        leaf.quadTo(s * 0.09, -s * 0.01, 0, 0);
        ArtKit::fill(p, leaf, QColor("#5fd36a"), QColor("#2e9a4f"), QColor("#1f6f38"), s * 0.006);
        p.restore();
    }
    // A little house with a red roof and a flag.
    p.fillRect(QRectF(s * 0.54, s * 0.5, s * 0.16, s * 0.12), QColor("#fff6e6"));
    QPainterPath roof;
    // The eaves stand out 0.03 beyond the walls on both sides, and the roof's base lies 0.01 below
    // the top of the wall, so no sky shows between them.
    roof.moveTo(s * 0.51, s * 0.51);
    roof.lineTo(s * 0.62, s * 0.41);
    roof.lineTo(s * 0.73, s * 0.51);
    roof.closeSubpath();
    ArtKit::fill(p, roof, QColor("#ff7a6a"), QColor("#e0453a"), QColor("#a8322a"), s * 0.006);
    // The door is centred under the ridge at 0.62 and ends level with the wall: 0.55 + 0.07 = 0.5
    // + 0.12.
    p.fillRect(QRectF(s * 0.6, s * 0.55, s * 0.04, s * 0.07), QColor("#9a6b45"));
    return img;
}

QImage BadgePainter::undercoverCard(int s) {
    QImage img = cardBase(s, QColor("#3d8ef5"), QColor("#2563c9"));
    QPainter p(&img);
    ArtKit::prepare(p);
    const QColor hat("#2a2c45");
    // A face in shadow under a detective's hat, with dark glasses.
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.6), s * 0.24, s * 0.26, QColor("#ffd9b8"), QColor("#c98f6a"), s * 0.012);
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.4), s * 0.42, s * 0.09, hat);
    QPainterPath crown;
    // The crown's open base lies on the brim's centre line, and both have the same colour, so they
    // read as one hat that hides the top of the face.
    crown.moveTo(s * 0.28, s * 0.4);
    crown.cubicTo(s * 0.28, s * 0.16, s * 0.72, s * 0.16, s * 0.72, s * 0.4);
    crown.closeSubpath();
    p.fillPath(crown, hat);
    // Has to follow the crown, since the band is painted on top of it.
    p.fillRect(QRectF(s * 0.29, s * 0.33, s * 0.42, s * 0.05), QColor("#ff5d5d"));
    QPainterPath glasses;
    glasses.addRoundedRect(QRectF(s * 0.31, s * 0.52, s * 0.17, s * 0.1), s * 0.04, s * 0.04);
    glasses.addRoundedRect(QRectF(s * 0.52, s * 0.52, s * 0.17, s * 0.1), s * 0.04, s * 0.04);
    p.fillPath(glasses, QColor("#12131f"));
    p.setPen(QPen(QColor("#12131f"), s * 0.02));
    // The lenses end at 0.48 and begin again at 0.52; the bridge runs from 0.47 to 0.53 and so
    // overlaps each by 0.01.
    p.drawLine(QPointF(s * 0.47, s * 0.55), QPointF(s * 0.53, s * 0.55));
    p.setPen(QPen(QColor("#8a4f3a"), s * 0.018, Qt::SolidLine, Qt::RoundCap));
    // The right end is 0.02 higher than the left, which turns the straight mouth into a slight
    // smirk.
    p.drawLine(QPointF(s * 0.44, s * 0.74), QPointF(s * 0.56, s * 0.72));
    ArtKit::outlinedText(p, QRectF(s * 0.72, s * 0.06, s * 0.24, s * 0.3), "?", ArtKit::font(s * 0.26, true),
                         QColor("#ffd23f"), QColor("#1d2a5a"), s * 0.03);
    return img;
}

// Assembles a fixed drawing on a 320 by 320 grid without a painter or a size argument; the viewBox
// lets a viewer scale it. SVG paints elements in document order, so the board comes before the
// plane that flies over it.
QByteArray BadgePainter::aeroplaneCardSvg() {
    // Sky card in the catalogue colours with a plane over the four-colour board.
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"320\" viewBox=\"0 0 320 320\">\n";
    // Gradient coordinates from 0 to 1 refer to the box of the shape being filled, so each wing
    // and the tail get the full white-to-blue run of their own. The ids must match the url(#...)
    // references further down.
    svg += "  <defs>\n"
           "    <linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"#c9ecf5\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#4b8fa7\"/>\n"
           "    </linearGradient>\n"
           "    <linearGradient id=\"wing\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
           "      <stop offset=\"0\" stop-color=\"#ffffff\"/>\n"
           "      <stop offset=\"1\" stop-color=\"#dcebff\"/>\n"
           "    </linearGradient>\n"
           "  </defs>\n";
    // Comes first among the shapes, because it covers the whole square.
    svg += "  <rect width=\"320\" height=\"320\" fill=\"url(#sky)\"/>\n";
    // Clouds.
    svg += "  <g fill=\"#ffffff\" opacity=\"0.85\">\n"
           "    <ellipse cx=\"70\" cy=\"62\" rx=\"44\" ry=\"16\"/><ellipse cx=\"96\" cy=\"52\" rx=\"28\" ry=\"16\"/>\n"
           "    <ellipse cx=\"250\" cy=\"96\" rx=\"40\" ry=\"14\"/><ellipse cx=\"272\" cy=\"86\" rx=\"24\" ry=\"14\"/>\n"
           "  </g>\n";
    // The board: four quarter discs in the players' colours around a white centre.
    svg += "  <g transform=\"translate(160 222)\" stroke=\"#ffffff\" stroke-width=\"5\">\n"
           "    <path d=\"M0 0 L-86 0 A86 86 0 0 1 0 -86 Z\" fill=\"#ff5d5d\"/>\n"
           "    <path d=\"M0 0 L0 -86 A86 86 0 0 1 86 0 Z\" fill=\"#ffd23f\"/>\n"
           "    <path d=\"M0 0 L86 0 A86 86 0 0 1 0 86 Z\" fill=\"#2f86ff\"/>\n"
           "    <path d=\"M0 0 L0 86 A86 86 0 0 1 -86 0 Z\" fill=\"#3fae63\"/>\n"
           "    <circle r=\"30\" fill=\"#ffffff\"/>\n"
           "  </g>\n";
    // The plane, nose up and to the right.
    svg += "  <g transform=\"translate(168 128) rotate(40)\" stroke=\"#1d3f66\" stroke-width=\"5\" stroke-linejoin=\"round\">\n"
           "    <path d=\"M-12 -20 L-78 14 L-78 30 L-12 14 Z\" fill=\"url(#wing)\"/>\n"
           "    <path d=\"M12 -20 L78 14 L78 30 L12 14 Z\" fill=\"url(#wing)\"/>\n"
           "    <path d=\"M-8 50 L-34 68 L-34 78 L0 70 L34 78 L34 68 L8 50 Z\" fill=\"url(#wing)\"/>\n"
           "    <path d=\"M0 -86 C18 -70 18 -40 16 0 L12 62 C8 76 -8 76 -12 62 L-16 0 C-18 -40 -18 -70 0 -86 Z\" fill=\"#ff5d5d\"/>\n"
           "    <ellipse cx=\"0\" cy=\"-52\" rx=\"8\" ry=\"12\" fill=\"#8fd3ff\" stroke-width=\"3\"/>\n"
           "  </g>\n";
    // Lower-case path commands are relative steps, so changing the two numbers after M moves a
    // whole star. The first star starts at its top tip (40, 150) and reaches down to 194, the
    // second from 30 to 60.
    svg += "  <g fill=\"#ffffff\">\n"
           "    <path d=\"M40 150 l6 16 l16 6 l-16 6 l-6 16 l-6 -16 l-16 -6 l16 -6 Z\"/>\n"
           "    <path d=\"M282 30 l4 11 l11 4 l-11 4 l-4 11 l-4 -11 l-11 -4 l11 -4 Z\"/>\n"
           "  </g>\n";
    svg += "</svg>\n";
    return svg;
}

QImage BadgePainter::readyMark(int s) {
    QImage img = ArtKit::canvas(s, s);
    QPainter p(&img);
    ArtKit::prepare(p);
    const QPointF c(s * 0.5, s * 0.5);
    // Shifted down by 0.05 of the side, so more of the shadow shows below the disc than above it.
    ArtKit::softShadow(p, c + QPointF(0, s * 0.05), s * 0.48, s * 0.48, 0.3);
    ArtKit::ellipse(p, c, s * 0.44, s * 0.44, QColor("#ffffff"));
    QPainterPath disc;
    // The white disc has radius 0.44 and the green one 0.37, which leaves a white ring 0.07 wide.
    disc.addEllipse(c, s * 0.37, s * 0.37);
    ArtKit::fill(p, disc, QColor("#6fd38b"), QColor("#2e9a4f"));
    QPainterPath tick;
    tick.moveTo(s * 0.31, s * 0.52);
    tick.lineTo(s * 0.45, s * 0.65);
    tick.lineTo(s * 0.7, s * 0.37);
    p.setPen(QPen(QColor("#ffffff"), s * 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The green gradient is still the current brush and would fill the triangle between the arms
    // of the tick.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
    return img;
}

QImage BadgePainter::robot(int s) {
    QImage img = ArtKit::canvas(s, s);
    QPainter p(&img);
    ArtKit::prepare(p);
    const QColor line("#2a3f73");
    // One outline width for all outlined parts, tied to the side so that small and large robots
    // look alike.
    const double lw = s * 0.03;
    // Antenna.
    p.setPen(QPen(line, lw * 1.3, Qt::SolidLine, Qt::RoundCap));
    // The stalk starts at the head's top edge; the ball drawn next hides its upper end, and the
    // head drawn later covers the lower one.
    p.drawLine(QPointF(s * 0.5, s * 0.22), QPointF(s * 0.5, s * 0.1));
    ArtKit::ellipse(p, QPointF(s * 0.5, s * 0.09), s * 0.06, s * 0.06, QColor("#ffd23f"), line, lw);
    // Ears.
    QPainterPath ears;
    // The ears reach 0.03 under the head, which spans 0.15 to 0.85, so they must be drawn before
    // it to look attached.
    ears.addRoundedRect(QRectF(s * 0.08, s * 0.42, s * 0.1, s * 0.2), s * 0.04, s * 0.04);
    ears.addRoundedRect(QRectF(s * 0.82, s * 0.42, s * 0.1, s * 0.2), s * 0.04, s * 0.04);
    ArtKit::fill(p, ears, QColor("#ff8a7a"), QColor("#ff5d5d"), line, lw);
    // Head and screen face.
    QPainterPath head;
    head.addRoundedRect(QRectF(s * 0.15, s * 0.22, s * 0.7, s * 0.6), s * 0.16, s * 0.16);
    ArtKit::fill(p, head, QColor("#ffffff"), QColor("#cfe3ff"), line, lw);
    QPainterPath screen;
    screen.addRoundedRect(QRectF(s * 0.24, s * 0.33, s * 0.52, s * 0.36), s * 0.1, s * 0.1);
    ArtKit::fill(p, screen, QColor("#2b3a78"), QColor("#1c2350"));
    ArtKit::ellipse(p, QPointF(s * 0.39, s * 0.48), s * 0.055, s * 0.065, QColor("#6ff0ff"));
    ArtKit::ellipse(p, QPointF(s * 0.61, s * 0.48), s * 0.055, s * 0.065, QColor("#6ff0ff"));
    p.setPen(QPen(QColor("#6ff0ff"), s * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 200 and sweeping 140 passes through 270, the lowest point, and so gives a smile.
    p.drawArc(QRectF(s * 0.42, s * 0.5, s * 0.16, s * 0.1), 200 * 16, 140 * 16);
    // The cheeks sit at 0.74, on the strip of the head between the screen's end at 0.69 and the
    // chin at 0.82.
    ArtKit::ellipse(p, QPointF(s * 0.27, s * 0.74), s * 0.03, s * 0.02, QColor("#ff9fb5"));
    ArtKit::ellipse(p, QPointF(s * 0.73, s * 0.74), s * 0.03, s * 0.02, QColor("#ff9fb5"));
    return img;
}

QImage BadgePainter::logo(int w, int h) {
    QImage img = ArtKit::canvas(w, h);
    QPainter p(&img);
    ArtKit::prepare(p);
    // The margins left around the plate give the shadow and the gold outline room inside the
    // canvas.
    const QRectF plate(w * 0.04, h * 0.1, w * 0.92, h * 0.78);
    ArtKit::softShadow(p, plate.center() + QPointF(0, h * 0.06), plate.width() * 0.52, plate.height() * 0.5, 0.35);
    QPainterPath board;
    board.addRoundedRect(plate, h * 0.2, h * 0.2);
    ArtKit::fill(p, board, QColor("#3a3f7a"), QColor("#1c1f3d"), QColor("#ffd23f"), h * 0.025);
    QPainterPath inner;
    // The inset of 0.04 h is also taken off the corner radius, 0.2 h - 0.04 h = 0.16 h, which
    // keeps the dashed line parallel to the plate's edge around the corners.
    inner.addRoundedRect(plate.adjusted(h * 0.04, h * 0.04, -h * 0.04, -h * 0.04), h * 0.16, h * 0.16);
    p.setPen(QPen(QColor(255, 255, 255, 50), h * 0.008, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    // The word mark, outline included, stays inside the plate's dashed edge.
    const double room = plate.width() - 2 * h * 0.09;
    QFont words = ArtKit::font(h * 0.36, true);
    // Shrinks the font a pixel at a time until both words plus one outline width fit. For w = 600
    // and h = 300, room is 552 - 54 = 498 and the size starts at 108, so the text may be at most
    // 483 wide.
    while (QFontMetricsF(words).horizontalAdvance("JorviZet") + h * 0.05 > room)
        words.setPixelSize(words.pixelSize() - 1);
    const QFontMetricsF fm(words);
    // Each half is measured on its own because the two have different colours. Widths of 260 and
    // 140 on a 600 canvas give x0 = 300 - 200 = 100, and the second half starts at 360.
    const double jw = fm.horizontalAdvance("Jorvi"), zw = fm.horizontalAdvance("Zet");
    const double x0 = w * 0.5 - (jw + zw) / 2;
    // The row ends at 0.62 h, exactly where the tagline's box begins, so the two have to be moved
    // together.
    const QRectF row(0, h * 0.16, w, h * 0.46);
    ArtKit::outlinedText(p, QRectF(x0, row.top(), jw, row.height()), "Jorvi", words, QColor("#ffd23f"),
                         QColor("#12142b"), h * 0.05, Qt::AlignLeft | Qt::AlignVCenter);
    ArtKit::outlinedText(p, QRectF(x0 + jw, row.top(), zw, row.height()), "Zet", words, QColor("#7cc8ff"),
                         QColor("#12142b"), h * 0.05, Qt::AlignLeft | Qt::AlignVCenter);
    ArtKit::outlinedText(p, QRectF(0, h * 0.62, w, h * 0.16), "酷噜派对 · Friends · Games · Anywhere",
                         ArtKit::font(h * 0.066, true), QColor("#ffffff"), QColor("#12142b"), h * 0.02);
    // A die and a star at the plate's corners.
    p.save();
    // The die is described around the origin, so it is moved into place and tilted as a whole. The
    // matching restore() keeps the tilt away from the star.
    p.translate(w * 0.1, h * 0.16);
    p.rotate(-16);
    QPainterPath die;
    die.addRoundedRect(QRectF(-h * 0.09, -h * 0.09, h * 0.18, h * 0.18), h * 0.04, h * 0.04);
    ArtKit::fill(p, die, QColor("#ffffff"), QColor("#e6e6f7"), QColor("#12142b"), h * 0.015);
    // The pips are fractions of h on one diagonal: with h = 300, -0.045 becomes 13.5 pixels up and
    // to the left of the die's centre.
    for (QPointF d : {QPointF(-0.045, -0.045), QPointF(0, 0), QPointF(0.045, 0.045)})
        ArtKit::ellipse(p, d * h, h * 0.017, h * 0.017, QColor("#ff5d5d"));
    p.restore();
    ArtKit::fill(p, ArtKit::star(QPointF(w * 0.9, h * 0.84), h * 0.09, h * 0.04, 5), QColor("#fff08a"),
                 QColor("#ffc21f"), QColor("#12142b"), h * 0.015);
    return img;
}

}  // namespace assetgen
