/*
 * Paints one chat sticker by number and finishes it as a die-cut image with a white rim and a
 * shadow. sticker() sets up a slightly shrunken drawing area, drawSticker() picks the motif and
 * builds it from the small helpers above it, and sticker() then derives the rim and the shadow
 * from the alpha of the finished art. The art therefore has to be complete before it is copied.
 * Paint order is the layering, so a later shape covers an earlier one. The helpers change the pen
 * and brush of the shared painter, so a motif sets its own pen before it strokes a line.
 */
#include "StickerPainter.h"

#include "ArtKit.h"

#include <QtMath>
#include <vector>

namespace assetgen {

namespace {

const QColor kFaceTop{"#ffe680"};
const QColor kFaceBottom{"#ffb42e"};
const QColor kLine{"#8a4f12"};
const QColor kDark{"#3a2418"};
const QColor kHand{"#ffd15c"};
const QColor kRed{"#ff4f6d"};
const QColor kBlush{"#ff7a9a"};

// A shape built from thick strokes and discs, drawn outline first so that the parts merge.
struct Blob {
    // The ends are centre points and `width` is the full pen width. Equal ends mark a disc, which
    // draw() tests for.
    struct Stroke { QPointF a, b; double width; };
    std::vector<Stroke> strokes;
    void line(QPointF a, QPointF b, double w) { strokes.push_back({a, b, w}); }
    // A disc is a stroke without length: the round cap turns a pen of width 2 * r into a circle of
    // radius r.
    void disc(QPointF c, double r) { strokes.push_back({c, c, 2 * r}); }
    void draw(QPainter& p, const QColor& face, const QColor& line, double outline = 7) const {
        // The outline pass covers the whole list before the face pass starts. The second pass can
        // then paint over outlines where parts overlap, so fingers and palm read as one shape;
        // outlining stroke by stroke would leave seams between them.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Stroke& s : strokes) {
                // The pen grows on both sides. The palm disc in openHand() is 64 wide, so the
                // first pass uses 64 + 2 * 7 = 78 and a rim of 7 stays visible.
                QPen pen(pass == 0 ? line : face, s.width + (pass == 0 ? 2 * outline : 0), Qt::SolidLine,
                         Qt::RoundCap);
                p.setPen(pen);
                if (s.a == s.b) p.drawPoint(s.a); else p.drawLine(s.a, s.b);
            }
        }
    }
};

void face(QPainter& p, QPointF c, double r) {
    QPainterPath path;
    path.addEllipse(c, r, r);
    ArtKit::fill(p, path, kFaceTop, kFaceBottom, kLine, 7);
    // The highlight scales with the face: for r = 96 it lies 33.6 left of and 48 above the centre,
    // with radii of 28.8 and 15.36.
    ArtKit::ellipse(p, c + QPointF(-r * 0.35, -r * 0.5), r * 0.3, r * 0.16, QColor(255, 255, 255, 110));
}

void dotEye(QPainter& p, QPointF c, double s = 1) {
    ArtKit::ellipse(p, c, 10 * s, 14 * s, kDark);
    ArtKit::ellipse(p, c + QPointF(-3 * s, -5 * s), 4 * s, 4 * s, QColor("#ffffff"));
}

// An arc eye: `up` true gives a happy "^", false a closed sleeping curve.
void arcEye(QPainter& p, QPointF c, bool up, double w = 26) {
    p.setPen(QPen(kDark, 7, Qt::SolidLine, Qt::RoundCap));
    // QPainter fills an open path as if it were closed, so a brush left over from an earlier shape
    // would colour the area between the arc and its chord.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(c + QPointF(-w / 2, up ? 6 : -4));
    // A quadratic curve gets only halfway to its control point. With ends at 6 and control at -14
    // the happy arc peaks at 3 - 7 = -4; with -4 and 12 the sleeping one dips to -2 + 6 = 4.
    path.quadTo(c + QPointF(0, up ? -14 : 12), c + QPointF(w / 2, up ? 6 : -4));
    p.drawPath(path);
}

void smile(QPainter& p, QPointF c, double w, double depth) {
    p.setPen(QPen(kDark, 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(c + QPointF(-w / 2, 0));
    // The lowest point is depth / 2 below the ends, so a depth of 34 gives a smile 17 deep.
    path.quadTo(c + QPointF(0, depth), c + QPointF(w / 2, 0));
    p.drawPath(path);
}

// A wide open laughing mouth with a tongue.
void openMouth(QPainter& p, QPointF c, double w, double h, bool teeth = false) {
    QPainterPath m;
    m.moveTo(c + QPointF(-w / 2, 0));
    // At its middle the cubic reaches three quarters of the way to its control points: 0.75 * 1.3
    // * h = 0.975 * h, which makes `h` very nearly the real depth of the mouth.
    m.cubicTo(c + QPointF(-w / 2, h * 1.3), c + QPointF(w / 2, h * 1.3), c + QPointF(w / 2, 0));
    m.closeSubpath();
    ArtKit::fill(p, m, QColor("#7a2330"), QColor("#5a1420"), kDark, 6);
    p.save();
    // Teeth and tongue are plain shapes larger than the opening, so the clip cuts them to the
    // mouth. The restore() below has to come before the final outline, or the outer half of that
    // line would be cut away as well.
    p.setClipPath(m);
    if (teeth) {
        p.fillRect(QRectF(c.x() - w / 2, c.y() - 2, w, h * 0.38), QColor("#ffffff"));
    } else {
        ArtKit::ellipse(p, c + QPointF(0, h * 1.05), w * 0.3, h * 0.45, QColor("#ff7a8f"));
    }
    p.restore();
    // The outline is stroked a second time because the teeth or tongue have just covered its inner
    // half.
    p.setPen(QPen(kDark, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(m);
}

void blush(QPainter& p, QPointF c, double r, double dx, double dy, double a = 0.5) {
    ArtKit::ellipse(p, c + QPointF(-dx, dy), r, r * 0.6, ArtKit::alpha(kBlush, a));
    ArtKit::ellipse(p, c + QPointF(dx, dy), r, r * 0.6, ArtKit::alpha(kBlush, a));
}

void motionLines(QPainter& p, QPointF c, double r, double fromDeg, double toDeg, int n, const QColor& color) {
    p.setPen(QPen(color, 7, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < n; ++i) {
        // Angles run from `fromDeg` to `toDeg` inclusive, and since y grows downwards a negative
        // angle points up. Three lines from -80 to -20 land on -80, -50 and -20. The qMax keeps n
        // = 1 from dividing by zero and yields one line at `fromDeg`.
        const double a = qDegreesToRadians(fromDeg + (toDeg - fromDeg) * i / qMax(1, n - 1));
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * r, c + d * (r + 22));
    }
}

void heartShape(QPainter& p, QPointF c, double s, const QColor& color) {
    // The outline follows the size but stays at least 3 wide: s = 96 gives 13.44, while s = 16
    // would give 2.24 and is raised to 3.
    ArtKit::fill(p, ArtKit::heart(c, s), ArtKit::lighter(color, 0.2), ArtKit::darker(color, 0.08),
                 ArtKit::darker(color, 0.45), qMax(3.0, s * 0.14));
    ArtKit::ellipse(p, c + QPointF(-s * 0.45, -s * 0.28), s * 0.18, s * 0.12, QColor(255, 255, 255, 150));
}

void confetti(QPainter& p, const QRectF& area, int n, unsigned seed) {
    const QColor colors[] = {QColor("#ff5d7a"), QColor("#2f86ff"), QColor("#3fae63"), QColor("#ffd23f"),
                             QColor("#8b5cf6"), QColor("#24a8b8")};
    for (int i = 0; i < n; ++i) {
        // Each piece uses three consecutive noise inputs for x, y and rotation, so the scatter
        // depends on the seed alone. 22 pieces from seed 1300 use 1300 to 1365; seeds closer
        // together than 3 * n would share inputs and repeat parts of a pattern.
        const QPointF c(area.left() + ArtKit::noise(seed + i * 3) * area.width(),
                        area.top() + ArtKit::noise(seed + i * 3 + 1) * area.height());
        p.save();
        p.translate(c);
        p.rotate(ArtKit::noise(seed + i * 3 + 2) * 180);
        p.setPen(Qt::NoPen);
        p.setBrush(colors[i % 6]);
        // Every third piece is a dot. As colours repeat every six pieces, dots take just entries 0
        // and 3 of the table, and the strips take the other four.
        if (i % 3 == 0) p.drawEllipse(QPointF(0, 0), 6, 6);
        else p.drawRoundedRect(QRectF(-9, -4, 18, 8), 3, 3);
        p.restore();
    }
}

void text(QPainter& p, const QRectF& box, const QString& s, double size, const QColor& face) {
    ArtKit::outlinedText(p, box, s, ArtKit::font(size, true), face, QColor("#3a2418"), size * 0.22);
}

// Hands: a palm disc and finger strokes.
void openHand(QPainter& p, QPointF palm, double turn) {
    p.save();
    p.translate(palm);
    p.rotate(turn);
    Blob b;
    b.disc(QPointF(0, 0), 32);
    // The finger bases are 14 apart and the tips 16, which fans the hand out slightly. The two
    // outer fingers are 12 shorter: their tips end at y = -46 and the middle ones at -58.
    for (int i = 0; i < 4; ++i) b.line(QPointF(-21 + i * 14, -10), QPointF(-24 + i * 16, -58 + (i == 0 || i == 3 ? 12 : 0)), 17);
    b.line(QPointF(24, 8), QPointF(52, -14), 18);
    b.draw(p, kHand, kLine);
    p.restore();
}

// Works in the 256 × 256 coordinates of the unscaled sticker. A number without a case draws
// nothing, which leaves sticker() with no art to put a rim around. The cases end in their own
// return, so a new one without it would run on into the next motif.
void drawSticker(QPainter& p, int n) {
    const QPointF mid(128, 132);
    switch (n) {
    case 1: {  // hello
        face(p, QPointF(116, 142), 88);
        dotEye(p, QPointF(88, 128));
        dotEye(p, QPointF(144, 128));
        blush(p, QPointF(116, 142), 14, 50, 26);
        openMouth(p, QPointF(116, 168), 48, 26);
        openHand(p, QPointF(202, 92), 18);
        motionLines(p, QPointF(202, 70), 56, -80, -20, 3, QColor("#2f86ff"));
        return;
    }
    case 2: {  // laughing to tears
        face(p, mid, 96);
        arcEye(p, QPointF(94, 112), true, 34);
        arcEye(p, QPointF(162, 112), true, 34);
        openMouth(p, QPointF(128, 150), 96, 44, true);
        for (int side = -1; side <= 1; side += 2) {
            QPainterPath tear;
            // `side` is -1 or 1 and also multiplies the x offsets of the curves, so the two tears
            // at x = 36 and x = 220 are mirror images bulging outwards.
            const QPointF t(128 + side * 92, 130);
            tear.moveTo(t + QPointF(0, -26));
            tear.cubicTo(t + QPointF(side * 26, 4), t + QPointF(side * 18, 26), t + QPointF(0, 26));
            tear.cubicTo(t + QPointF(-side * 18, 26), t + QPointF(-side * 20, 4), t + QPointF(0, -26));
            ArtKit::fill(p, tear, QColor("#9fdcff"), QColor("#3d9df5"), QColor("#1f5f9e"), 5);
        }
        return;
    }
    case 3: {  // wink with tongue
        face(p, mid, 96);
        dotEye(p, QPointF(96, 114), 1.1);
        p.setPen(QPen(kDark, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(146, 100), QPointF(172, 114), QPointF(146, 126)}));
        smile(p, QPointF(128, 160), 84, 34);
        QPainterPath tongue;
        tongue.addRoundedRect(QRectF(128, 168, 30, 34), 14, 14);
        ArtKit::fill(p, tongue, QColor("#ff8fa3"), QColor("#ff5d7a"), kDark, 5);
        ArtKit::fill(p, ArtKit::star(QPointF(214, 56), 24, 9, 4, -90), QColor("#ffffff"), QColor("#e6f3ff"),
                     QColor("#2f86ff"), 5);
        return;
    }
    case 4: {  // shy happy smile
        face(p, mid, 96);
        arcEye(p, QPointF(94, 118), true, 30);
        arcEye(p, QPointF(162, 118), true, 30);
        blush(p, mid, 20, 68, 14, 0.7);
        smile(p, QPointF(128, 160), 46, 22);
        heartShape(p, QPointF(212, 60), 16, kRed);
        heartShape(p, QPointF(48, 56), 12, QColor("#ff8fc7"));
        return;
    }
    case 5: {  // thumbs up
        ArtKit::ellipse(p, mid, 104, 104, QColor("#dcebff"), QColor("#2f86ff"), 6);
        Blob b;
        b.line(QPointF(100, 150), QPointF(160, 150), 76);
        b.line(QPointF(112, 116), QPointF(100, 52), 30);
        b.draw(p, kHand, kLine);
        p.setPen(QPen(kLine, 4, Qt::SolidLine, Qt::RoundCap));
        // The fist is one stroke 76 wide around y = 150, so it spans 112 to 188. Lines at 128, 150
        // and 172 split it into four fingers.
        for (int i = 0; i < 3; ++i) p.drawLine(QPointF(140, 128 + i * 22), QPointF(192, 128 + i * 22));
        QPainterPath cuff;
        cuff.addRoundedRect(QRectF(32, 110, 30, 84), 10, 10);
        ArtKit::fill(p, cuff, QColor("#2f86ff"), QColor("#1d5fc0"), QColor("#173f80"), 5);
        return;
    }
    case 6:  // heart
        heartShape(p, QPointF(128, 136), 96, kRed);
        ArtKit::fill(p, ArtKit::star(QPointF(206, 50), 20, 7, 4), QColor("#ffffff"), QColor("#ffe9ee"),
                     QColor("#ff4f6d"), 4);
        ArtKit::fill(p, ArtKit::star(QPointF(48, 206), 14, 5, 4), QColor("#ffffff"), QColor("#ffe9ee"),
                     QColor("#ff4f6d"), 4);
        return;
    case 7: {  // happy star
        ArtKit::fill(p, ArtKit::star(mid + QPointF(0, 8), 118, 56, 5), QColor("#fff08a"), QColor("#ffb42e"), kLine, 7);
        dotEye(p, QPointF(106, 128), 0.85);
        dotEye(p, QPointF(150, 128), 0.85);
        smile(p, QPointF(128, 156), 36, 18);
        blush(p, QPointF(128, 150), 11, 38, 0, 0.55);
        return;
    }
    case 8: {  // victory sign
        ArtKit::ellipse(p, mid, 104, 104, QColor("#e6e6f7"), QColor("#8b5cf6"), 6);
        Blob b;
        b.disc(QPointF(128, 170), 44);
        b.line(QPointF(112, 150), QPointF(86, 54), 26);
        b.line(QPointF(144, 150), QPointF(170, 54), 26);
        b.line(QPointF(96, 186), QPointF(164, 186), 30);
        b.draw(p, kHand, kLine);
        p.setPen(QPen(kLine, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(100, 176), QPointF(156, 176));
        return;
    }
    case 9: {  // heart eyes
        face(p, mid, 96);
        heartShape(p, QPointF(94, 112), 26, kRed);
        heartShape(p, QPointF(162, 112), 26, kRed);
        openMouth(p, QPointF(128, 160), 70, 30);
        heartShape(p, QPointF(218, 46), 18, kRed);
        return;
    }
    case 10: {  // cool
        face(p, mid, 96);
        QPainterPath glasses;
        glasses.addRoundedRect(QRectF(52, 90, 70, 44), 18, 18);
        glasses.addRoundedRect(QRectF(134, 90, 70, 44), 18, 18);
        ArtKit::fill(p, glasses, QColor("#3a3f5c"), QColor("#12131f"), QColor("#0b0b14"), 5);
        p.setPen(QPen(QColor("#0b0b14"), 8, Qt::SolidLine, Qt::RoundCap));
        // The bridge covers the gap between the lenses, which end at x = 122 and start again at
        // 134. It is drawn after them so that it overlaps both rims.
        p.drawLine(QPointF(116, 100), QPointF(140, 100));
        p.drawLine(QPointF(56, 100), QPointF(36, 96));
        p.drawLine(QPointF(200, 100), QPointF(220, 96));
        ArtKit::ellipse(p, QPointF(72, 102), 9, 5, QColor(255, 255, 255, 170));
        ArtKit::ellipse(p, QPointF(154, 102), 9, 5, QColor(255, 255, 255, 170));
        p.setPen(QPen(kDark, 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath smirk;
        smirk.moveTo(98, 170);
        smirk.quadTo(140, 186, 166, 158);
        p.drawPath(smirk);
        return;
    }
    case 11: {  // clapping
        motionLines(p, QPointF(128, 120), 92, -150, -30, 5, QColor("#ffb42e"));
        for (int side = -1; side <= 1; side += 2) {
            p.save();
            p.translate(128 + side * 38, 150);
            p.rotate(side * 22);
            Blob b;
            b.line(QPointF(0, 40), QPointF(0, -10), 58);
            for (int i = 0; i < 4; ++i) b.line(QPointF(-18 + i * 12, -20), QPointF(-18 + i * 12, -70 + (i == 0 ? 14 : 0)), 14);
            // Multiplying by -side puts the thumb on the inner side of each hand, facing the other
            // one.
            b.line(QPointF(side * -22, 10), QPointF(side * -40, -24), 16);
            b.draw(p, kHand, kLine);
            p.restore();
        }
        return;
    }
    case 12: {  // OK sign
        ArtKit::ellipse(p, mid, 104, 104, QColor("#cdf2de"), QColor("#3aa35c"), 6);
        Blob b;
        b.disc(QPointF(150, 168), 42);
        b.line(QPointF(150, 140), QPointF(150, 58), 22);
        b.line(QPointF(174, 146), QPointF(184, 70), 20);
        b.line(QPointF(190, 162), QPointF(208, 100), 18);
        b.draw(p, kHand, kLine);
        // Thumb and index finger closing into a ring.
        p.setPen(QPen(kLine, 36, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(96, 142), 32, 32);
        // The same circle is stroked twice, 36 wide and then 22 wide, which leaves (36 - 22) / 2 =
        // 7 of line colour on either side. That matches the default outline of Blob::draw(), so
        // the ring and the hand look alike.
        p.setPen(QPen(kHand, 22, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(QPointF(96, 142), 32, 32);
        // Paints over the ring's outline where it crosses the palm, so that both join. The patch
        // starts at x = 150 - 40 = 110, just where the ring's hole ends (96 + 32 - 18), and so
        // leaves the hole open.
        ArtKit::fill(p, [] { QPainterPath c; c.addEllipse(QPointF(150, 170), 40, 36); return c; }(), kHand, kHand);
        p.setPen(QPen(kLine, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(160, 132), QPointF(162, 110));
        p.drawLine(QPointF(182, 140), QPointF(188, 118));
        return;
    }
    case 13: {  // party popper
        confetti(p, QRectF(90, 20, 150, 130), 22, 1300);
        p.setPen(QPen(QColor("#2f86ff"), 7, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath s1;
        s1.moveTo(120, 116);
        s1.cubicTo(150, 60, 190, 110, 220, 40);
        p.drawPath(s1);
        p.setPen(QPen(QColor("#ff5d7a"), 7, Qt::SolidLine, Qt::RoundCap));
        QPainterPath s2;
        s2.moveTo(132, 128);
        s2.cubicTo(180, 120, 170, 170, 230, 150);
        p.drawPath(s2);
        // The cone comes after the streamers because they start inside its outline, at (120, 116)
        // and (132, 128). Covered there, they seem to come out of its mouth.
        QPainterPath cone;
        cone.moveTo(32, 230);
        cone.lineTo(108, 96);
        cone.lineTo(166, 154);
        cone.closeSubpath();
        ArtKit::fill(p, cone, QColor("#ffd23f"), QColor("#ff9a2e"), kLine, 7);
        p.save();
        // The clip holds the bands inside the cone. It is dropped by restore() before the mouth is
        // drawn, since that ellipse reaches past the cone's edge.
        p.setClipPath(cone);
        p.setPen(QPen(QColor("#8b5cf6"), 12));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(20 + i * 34, 110 + i * 34), QPointF(160 + i * 34, 250 + i * 34 - 140));
        p.restore();
        ArtKit::ellipse(p, QPointF(137, 125), 30, 12, QColor("#ffe680"), kLine, 6);
        return;
    }
    case 14: {  // party face
        confetti(p, QRectF(10, 10, 236, 80), 12, 1400);
        face(p, QPointF(124, 146), 88);
        arcEye(p, QPointF(92, 134), true, 30);
        arcEye(p, QPointF(150, 134), true, 30);
        blush(p, QPointF(124, 146), 13, 56, 24);
        // Party hat.
        p.save();
        // The hat is laid out around its own origin near the brim, so moving or tilting it takes
        // only these two calls. save() and restore() keep the tilt away from the horn.
        p.translate(150, 62);
        p.rotate(18);
        QPainterPath hat;
        hat.moveTo(-40, 16); hat.lineTo(40, 16); hat.lineTo(0, -62); hat.closeSubpath();
        ArtKit::fill(p, hat, QColor("#8fd3ff"), QColor("#2f86ff"), QColor("#173f80"), 6);
        p.setClipPath(hat);
        for (int i = 0; i < 4; ++i) ArtKit::ellipse(p, QPointF(-20 + i * 14, -6 - (i % 2) * 22), 6, 6, QColor("#ffd23f"));
        // The bobble is centred on the tip of the hat, so most of it would vanish if the clip for
        // the dots were still on.
        p.setClipping(false);
        ArtKit::ellipse(p, QPointF(0, -62), 11, 11, QColor("#ff5d7a"), QColor("#a32a45"), 4);
        p.restore();
        // Party horn from the mouth.
        QPainterPath horn;
        horn.moveTo(120, 178);
        horn.lineTo(208, 166);
        horn.lineTo(214, 198);
        horn.closeSubpath();
        ArtKit::fill(p, horn, QColor("#ff8fc7"), QColor("#ff5d7a"), QColor("#8a2540"), 6);
        p.setPen(QPen(QColor("#ffd23f"), 6));
        p.drawLine(QPointF(160, 174), QPointF(164, 190));
        return;
    }
    case 15: {  // sleeping
        face(p, QPointF(118, 146), 90);
        arcEye(p, QPointF(86, 136), false, 32);
        arcEye(p, QPointF(150, 136), false, 32);
        ArtKit::ellipse(p, QPointF(118, 184), 12, 14, QColor("#7a2330"), kDark, 5);
        ArtKit::fill(p, [] { QPainterPath b; b.addEllipse(QPointF(62, 170), 13, 17); return b; }(), QColor("#dff3ff"),
                     QColor("#9fdcff"), QColor("#3d9df5"), 4);
        text(p, QRectF(150, 50, 60, 50), "Z", 50, QColor("#8fd3ff"));
        text(p, QRectF(194, 16, 44, 40), "z", 36, QColor("#8fd3ff"));
        text(p, QRectF(124, 24, 36, 30), "z", 26, QColor("#8fd3ff"));
        return;
    }
    case 16: {  // thinking
        face(p, QPointF(122, 132), 92);
        dotEye(p, QPointF(92, 118));
        dotEye(p, QPointF(150, 118));
        p.setPen(QPen(kDark, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(72, 88), QPointF(104, 82));
        p.drawLine(QPointF(138, 78), QPointF(166, 90));
        p.drawLine(QPointF(102, 170), QPointF(146, 162));
        Blob b;
        // The hand is painted after the face so that it lies over the chin: the face reaches down
        // to 132 + 92 = 224 and this stroke begins at 212 - 20 = 192.
        b.line(QPointF(100, 212), QPointF(150, 212), 40);
        b.line(QPointF(150, 212), QPointF(160, 178), 18);
        b.draw(p, kHand, kLine);
        text(p, QRectF(196, 20, 50, 70), "?", 64, QColor("#2f86ff"));
        return;
    }
    default:
        return;
    }
}

}  // namespace

// Returns a square image of side `size`. Everything is composed at 256 and scaled once at the end,
// so rim, shadow and line widths keep their proportions at any size.
QImage StickerPainter::sticker(int number, int size) {
    QImage art = ArtKit::canvas(256, 256);
    {
        QPainter p(&art);
        ArtKit::prepare(p);
        // Drawn a little smaller than the canvas so the white die-cut rim fits.
        p.translate(128, 128);
        // Scaling about the centre leaves a margin of 128 * 0.1 = 12.8 along each side, enough for
        // the rim of 8 around art that stays within the canvas.
        p.scale(0.9, 0.9);
        p.translate(-128, -128);
        drawSticker(p, number);
    }
    // The white die-cut rim: the silhouette in white, spread around the art.
    QImage rim = art;
    {
        QPainter p(&rim);
        // SourceIn keeps the alpha already in the image and replaces its colour, so the fill turns
        // the art into a white silhouette with the same soft edges. It works on a copy because the
        // coloured art is still needed on top.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(rim.rect(), QColor("#ffffff"));
    }
    QImage out = ArtKit::canvas(256, 256);
    {
        QPainter p(&out);
        ArtKit::prepare(p);
        // The shadow is the same silhouette tinted dark with an alpha of 60. Its own painter ends
        // with the inner block, before the image is drawn below.
        QImage shadow = rim;
        {
            QPainter s(&shadow);
            s.setCompositionMode(QPainter::CompositionMode_SourceIn);
            s.fillRect(shadow.rect(), QColor(40, 20, 60, 60));
        }
        // Sixteen faint copies on a circle of radius 7, shifted 10 down, add up to a dense middle
        // with a softer edge. They reach 17 below the art and the rim 8, so the shadow shows
        // mainly underneath.
        for (int i = 0; i < 16; ++i) {
            const double a = 2 * M_PI * i / 16;
            p.drawImage(QPointF(7 * std::cos(a), 10 + 7 * std::sin(a)), shadow);
        }
        // Twenty-four copies on a circle of radius 8 thicken the silhouette evenly on all sides.
        // This has to follow the shadow and precede the art, or the shadow would grey the rim or
        // the rim would hide the art.
        for (int i = 0; i < 24; ++i) {
            const double a = 2 * M_PI * i / 24;
            p.drawImage(QPointF(8 * std::cos(a), 8 * std::sin(a)), rim);
        }
        p.drawImage(0, 0, art);
    }
    return size == 256 ? out : out.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace assetgen
