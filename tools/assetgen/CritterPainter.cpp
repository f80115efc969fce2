/*
 * Draws cartoon animals from small records of four colours and three style choices. Shapes are
 * laid out on a fixed 256 by 256 grid, mirrored about x = 128, and one transform fits that grid to
 * the target box. The picture is built by overpainting: body, ears behind, head, ears in front,
 * face, accessory, then raised arms. Each stage counts on the later ones to hide its loose ends,
 * so the order matters. The face style also steers ears, head and glasses, so a new style may need
 * handling in several stages.
 */
#include "CritterPainter.h"

#include "ArtKit.h"

#include <QtMath>

namespace assetgen {

namespace {

// Deriving the outline from the fill it surrounds means that a colour changed in the preset table
// takes its outline along.
QColor lineOf(const QColor& c) { return ArtKit::darker(c, 0.55); }

// The origin moves to `c` before the rotation, so the ellipse turns about its own centre and not
// about the corner of the grid. Positive angles turn clockwise on screen, because y points down.
void rotatedEllipse(QPainter& p, QPointF c, double rx, double ry, double deg, const QColor& color,
                    const QColor& line, double lw) {
    p.save();
    p.translate(c);
    p.rotate(deg);
    ArtKit::ellipse(p, QPointF(0, 0), rx, ry, color, line, lw);
    p.restore();
}

// Joins the points in the order given and closes the shape, so the outline is stroked along the
// last edge too.
QPainterPath polygon(std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        if (first) path.moveTo(pt); else path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// Maps x to 256 - x, so an ear corner at 58 lands at 198. QTransform applies the call made last to
// the point first: the flip gives -58, then the shift gives 198. With the two calls swapped, the
// shape would end up at -314, off the grid.
QPainterPath mirrored(const QPainterPath& path) {
    QTransform t;
    t.translate(256, 0);
    t.scale(-1, 1);
    return t.map(path);
}

// Both sides of a symmetric shape.
void pair(QPainter& p, const QPainterPath& left, const QColor& color, const QColor& line, double lw) {
    ArtKit::fill(p, left, color, color, line, lw);
    ArtKit::fill(p, mirrored(left), color, color, line, lw);
}

const QColor kPink{"#ff9fb5"};
const QColor kOrange{"#ff9a2e"};
// Used for eyes, mouth lines and the default nose, and for the lining of the fox's ears.
const QColor kDark{"#2b2433"};

}  // namespace

const std::vector<Critter>& CritterPainter::presets() {
    // Built on the first call and shared by reference afterwards. A row's position is the index
    // that avatar() takes, so index 0 is the C01 row, and inserting a row in the middle would
    // renumber those after it. The rows leave out `cheer`, which therefore stays false.
    static const std::vector<Critter> all = {
        {QColor("#ffb15c"), QColor("#fff1df"), QColor("#2f86ff"), QColor("#e07a2a"), Ears::Pointed, Face::Tiger, Extra::PartyHat},   // C01 ginger cat
        {QColor("#fff4f7"), QColor("#ffffff"), QColor("#ff5d5d"), QColor("#ffc2d1"), Ears::Long, Face::Plain, Extra::Bow},            // C02 bunny
        {QColor("#b57b4f"), QColor("#f0d2b0"), QColor("#ffd23f"), QColor("#7a4d2c"), Ears::Round, Face::Plain, Extra::None},          // C03 bear
        {QColor("#ffffff"), QColor("#ffffff"), QColor("#3aa35c"), QColor("#2b2b38"), Ears::Round, Face::Panda, Extra::Headphones},    // C04 panda
        {QColor("#ff8a3d"), QColor("#fffaf2"), QColor("#24a8b8"), QColor("#3a2a2a"), Ears::Pointed, Face::Fox, Extra::Star},           // C05 fox
        {QColor("#7ed957"), QColor("#e8ffc9"), QColor("#ff7eb6"), QColor("#4aa83a"), Ears::None, Face::Frog, Extra::Crown},            // C06 frog
        {QColor("#3d4b80"), QColor("#ffffff"), QColor("#ffd23f"), QColor("#ff9a2e"), Ears::None, Face::Penguin, Extra::Bow},           // C07 penguin
        {QColor("#f1d2a8"), QColor("#fff6ea"), QColor("#ff5d5d"), QColor("#9a6b45"), Ears::Floppy, Face::Spots, Extra::None},          // C08 puppy
        {QColor("#9b7bd1"), QColor("#f2e9ff"), QColor("#ff9a2e"), QColor("#6f4fae"), Ears::Tufts, Face::Owl, Extra::Glasses},          // C09 owl
        {QColor("#ffa53a"), QColor("#fff4e2"), QColor("#8b5cf6"), QColor("#3a2a36"), Ears::Round, Face::Tiger, Extra::None},           // C10 tiger
        {QColor("#ffe066"), QColor("#fff6c2"), QColor("#2f86ff"), QColor("#ff9a2e"), Ears::None, Face::Beak, Extra::Flower},           // C11 chick
        {QColor("#aab5c4"), QColor("#eef2f7"), QColor("#ff9a2e"), QColor("#3b3f4d"), Ears::Fluffy, Face::Koala, Extra::None},          // C12 koala
        {QColor("#ffb6c9"), QColor("#ff93ad"), QColor("#3fae63"), QColor("#e27a96"), Ears::Pointed, Face::Snout, Extra::PartyHat},     // C13 piglet
        {QColor("#c9c3d9"), QColor("#f4f1fa"), QColor("#ffd23f"), QColor("#ffb3c8"), Ears::BigRound, Face::Whiskers, Extra::None},     // C14 mouse
        {QColor("#9c6b4a"), QColor("#f2d3b3"), QColor("#24c6e0"), QColor("#6b4530"), Ears::Side, Face::Monkey, Extra::Headphones},     // C15 monkey
        {QColor("#fdfbff"), QColor("#ffffff"), QColor("#c8b6ff"), QColor("#ff8fc7"), Ears::Horns, Face::Plain, Extra::Star},           // C16 unicorn
        {QColor("#c98a55"), QColor("#f7e2c8"), QColor("#3fae63"), QColor("#7a4a26"), Ears::Antlers, Face::Spots, Extra::None},         // C17 fawn
        {QColor("#8e909e"), QColor("#f3f3f6"), QColor("#ff9a2e"), QColor("#34343f"), Ears::Pointed, Face::Raccoon, Extra::None},       // C18 raccoon
        {QColor("#f5bd55"), QColor("#fff0cf"), QColor("#ff5d5d"), QColor("#c76a22"), Ears::Round, Face::Mane, Extra::Crown},           // C19 lion
        {QColor("#efcdb8"), QColor("#fff8f0"), QColor("#2f86ff"), QColor("#fffdf7"), Ears::Floppy, Face::Wool, Extra::Flower},         // C20 sheep
        {QColor("#f5c48a"), QColor("#fff7ec"), QColor("#ff7eb6"), QColor("#c98a4b"), Ears::Round, Face::Cheeks, Extra::None},          // C21 hamster
        {QColor("#9fc3d9"), QColor("#eaf5fb"), QColor("#ffd23f"), QColor("#5b86a3"), Ears::None, Face::Whiskers, Extra::Glasses},      // C22 seal
        {QColor("#ffb0d6"), QColor("#ffe3f1"), QColor("#24a8b8"), QColor("#ff6fa8"), Ears::Gills, Face::Plain, Extra::None},           // C23 axolotl
        {QColor("#59c9a5"), QColor("#e2fff3"), QColor("#ff9a2e"), QColor("#2f9a78"), Ears::Horns, Face::Bill, Extra::PartyHat},        // C24 little dragon
    };
    return all;
}

// Draws a preset over the full canvas. An index past the table makes at() throw, and so does a
// negative one, since the cast turns it into a huge number.
QImage CritterPainter::avatar(int index, int size) {
    QImage img = ArtKit::canvas(size, size);
    QPainter p(&img);
    ArtKit::prepare(p);
    paint(p, presets().at(static_cast<size_t>(index)), QRectF(0, 0, size, size));
    return img;
}

// The stages below work in grid units and know nothing of the box. For a box 512 wide whose left
// edge is at 100, grid x = 128 lands at 100 + 128 * 2 = 356. Width and height scale separately, so
// a box that is not square stretches the figure.
void CritterPainter::paint(QPainter& p, const Critter& c, const QRectF& box) {
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 256.0, box.height() / 256.0);
    ArtKit::softShadow(p, QPointF(128, 246), 70, 10, 0.3);
    body(p, c);
    // ears() is called on both sides of head(), and each ear style draws in one of the two passes
    // at most. Floppy ears wait for the second pass because they hang over the head; the others
    // are partly covered by it.
    ears(p, c, false);
    head(p, c);
    ears(p, c, true);
    face(p, c);
    extra(p, c);
    // Raised arms come last so that nothing covers them. They lean outwards at the top, and body()
    // leaves out its lowered arms for the same flag, so a figure never has four.
    if (c.cheer) {
        const QColor ol = lineOf(c.fur);
        rotatedEllipse(p, QPointF(40, 140), 14, 30, -30, c.fur, ol, 4);
        rotatedEllipse(p, QPointF(216, 140), 14, 30, 30, c.fur, ol, 4);
    }
    p.restore();
}

// Goes from feet to arms to shirt, so the shirt hides where the limbs join. Its own top is hidden
// later: the shirt starts at y = 150, while the head reaches down to 104 + 68 = 172.
void CritterPainter::body(QPainter& p, const Critter& c) {
    const QColor ol = lineOf(c.fur);
    const QColor furDark = ArtKit::darker(c.fur, 0.12);
    // Feet.
    ArtKit::ellipse(p, QPointF(104, 238), 22, 12, furDark, ol, 4);
    ArtKit::ellipse(p, QPointF(152, 238), 22, 12, furDark, ol, 4);
    // Arms behind the shirt; cheering arms are drawn over the head instead.
    if (!c.cheer) {
        // A tilt of 22 degrees brings the upper end inwards under the shirt and lets the lower end
        // stick out at the side.
        rotatedEllipse(p, QPointF(80, 196), 14, 25, 22, c.fur, ol, 4);
        rotatedEllipse(p, QPointF(176, 196), 14, 25, -22, c.fur, ol, 4);
    }
    QPainterPath shirt;
    shirt.addRoundedRect(QRectF(82, 150, 92, 86), 38, 38);
    ArtKit::fill(p, shirt, ArtKit::lighter(c.shirt, 0.15), ArtKit::darker(c.shirt, 0.12), lineOf(c.shirt), 4);
    // A white party star on the shirt.
    ArtKit::fill(p, ArtKit::star(QPointF(128, 200), 17, 7.5, 5), QColor(255, 255, 255, 235),
                 QColor(255, 255, 255, 235));
}

// `front` tells which pass is running. A style that belongs to the other pass returns before it
// paints, so a new style needs such a check too or it would be drawn twice.
void CritterPainter::ears(QPainter& p, const Critter& c, bool front) {
    const QColor ol = lineOf(c.fur);
    // Only pointed ears use this lining colour. With a snout it follows the animal's light colour
    // instead of the fixed pink.
    const QColor inner = c.face == Face::Snout ? ArtKit::darker(c.light, 0.05) : kPink;
    switch (c.ears) {
    case Ears::Pointed:
        if (front) return;
        // Raccoon ears take the marking colour, the same one face() uses for the mask.
        pair(p, polygon({{58, 78}, {66, 10}, {116, 44}}), c.face == Face::Raccoon ? c.mark : c.fur, ol, 4);
        pair(p, polygon({{70, 62}, {73, 28}, {98, 46}}), c.face == Face::Fox ? kDark : inner, Qt::transparent, 0);
        return;
    case Ears::Round: {
        if (front) return;
        // Panda ears use the marking colour for fill and outline alike, so no separate edge shows.
        // The inner disc is a lighter shade of it, since `light` would put a pale spot in a dark
        // ear.
        const QColor ear = c.face == Face::Panda ? c.mark : c.fur;
        QPainterPath l;
        l.addEllipse(QPointF(66, 46), 26, 26);
        pair(p, l, ear, c.face == Face::Panda ? c.mark : ol, 4);
        QPainterPath in;
        in.addEllipse(QPointF(68, 49), 13, 13);
        pair(p, in, c.face == Face::Panda ? ArtKit::lighter(c.mark, 0.2) : c.light, Qt::transparent, 0);
        return;
    }
    case Ears::Long:
        if (front) return;
        // Mirrored by hand: 98 becomes 158 and the angle changes sign, which makes both ears lean
        // outwards.
        rotatedEllipse(p, QPointF(98, 38), 18, 46, -10, c.fur, ol, 4);
        rotatedEllipse(p, QPointF(158, 38), 18, 46, 10, c.fur, ol, 4);
        rotatedEllipse(p, QPointF(98, 40), 8, 34, -10, c.mark, Qt::transparent, 0);
        rotatedEllipse(p, QPointF(158, 40), 8, 34, 10, c.mark, Qt::transparent, 0);
        return;
    case Ears::Floppy:
        if (!front) return;
        // The woolly face keeps its ears in the fur colour, because its marking colour is the
        // colour of the wool.
        rotatedEllipse(p, QPointF(56, 98), 20, 40, 18, c.face == Face::Wool ? c.fur : c.mark, lineOf(c.mark), 4);
        rotatedEllipse(p, QPointF(200, 98), 20, 40, -18, c.face == Face::Wool ? c.fur : c.mark, lineOf(c.mark), 4);
        return;
    case Ears::Tufts:
        if (front) return;
        pair(p, polygon({{66, 58}, {58, 14}, {104, 40}}), c.mark, lineOf(c.mark), 4);
        return;
    case Ears::BigRound: {
        if (front) return;
        QPainterPath l;
        l.addEllipse(QPointF(56, 52), 40, 40);
        pair(p, l, c.fur, ol, 4);
        QPainterPath in;
        in.addEllipse(QPointF(58, 54), 25, 25);
        pair(p, in, c.mark, Qt::transparent, 0);
        return;
    }
    case Ears::Fluffy: {
        if (front) return;
        // The two radii, 40 and 32, are close together, so the eleven points stay shallow and read
        // as a fluffy edge.
        pair(p, ArtKit::star(QPointF(58, 64), 40, 32, 11), c.fur, ol, 4);
        QPainterPath in;
        in.addEllipse(QPointF(60, 66), 22, 22);
        pair(p, in, c.light, Qt::transparent, 0);
        return;
    }
    case Ears::Side: {
        if (front) return;
        QPainterPath l;
        // The ear spans x = 28 to 72 and the head's edge is at 128 - 76 = 52, so head() later
        // covers the inner part and leaves about 24 units sticking out.
        l.addEllipse(QPointF(50, 104), 22, 22);
        pair(p, l, c.fur, ol, 4);
        QPainterPath in;
        in.addEllipse(QPointF(52, 104), 12, 12);
        pair(p, in, c.light, Qt::transparent, 0);
        return;
    }
    case Ears::Horns: {
        if (front) return;
        // One ear style serves two animals, told apart by the face. Bill gets a pair of pale horns
        // and side spikes; any other face gets a single golden horn in the middle with two mane
        // locks.
        const QColor horn = c.face == Face::Bill ? QColor("#ffe9a8") : QColor("#ffd23f");
        if (c.face == Face::Bill) {
            pair(p, polygon({{86, 44}, {80, 6}, {108, 36}}), horn, lineOf(horn), 4);
            // Back spikes peeking out on both sides.
            pair(p, polygon({{54, 110}, {30, 96}, {54, 86}}), c.mark, lineOf(c.mark), 3);
        } else {
            // One golden horn and a pink mane lock.
            ArtKit::fill(p, polygon({{114, 40}, {128, 2}, {142, 40}}), ArtKit::lighter(horn, 0.3), horn,
                         lineOf(horn), 4);
            rotatedEllipse(p, QPointF(72, 54), 22, 30, -30, c.mark, lineOf(c.mark), 4);
            rotatedEllipse(p, QPointF(184, 54), 22, 30, 30, c.mark, lineOf(c.mark), 4);
        }
        return;
    }
    case Ears::Antlers: {
        if (front) return;
        QPen pen(c.mark, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (int side = 0; side < 2; ++side) {
            QPainterPath a;
            // Three open strokes make one antler: a main beam and two side branches. The beam
            // starts at (96, 44), just inside the head's outline, which is near y = 42 there, so
            // head() hides its round end.
            a.moveTo(96, 44); a.lineTo(78, 8);
            a.moveTo(86, 26); a.lineTo(62, 20);
            a.moveTo(82, 16); a.lineTo(92, 4);
            p.drawPath(side == 0 ? a : mirrored(a));
        }
        pair(p, polygon({{66, 70}, {46, 50}, {90, 52}}), c.fur, ol, 4);
        return;
    }
    case Ears::Gills:
        if (front) return;
        // Three fronds on each side, at y = 70, 96 and 122, with tilts of -30, 0 and 30 degrees.
        // The right side uses 256 - x and the opposite angle.
        for (int i = 0; i < 3; ++i) {
            const double y = 70 + i * 26;
            rotatedEllipse(p, QPointF(46 + i * 2, y), 22, 9, -30 + i * 30, c.mark, lineOf(c.mark), 3);
            rotatedEllipse(p, QPointF(210 - i * 2, y), 22, 9, 30 - i * 30, c.mark, lineOf(c.mark), 3);
        }
        return;
    case Ears::None:
        return;
    }
}

void CritterPainter::head(QPainter& p, const Critter& c) {
    const QColor ol = lineOf(c.fur);
    // The mane has to come before the head. Even its smaller radius, 84, is wider than the head's
    // 76 by 68, so a full fringe stays visible all round.
    if (c.face == Face::Mane)
        ArtKit::fill(p, ArtKit::star(QPointF(128, 104), 102, 84, 14), ArtKit::lighter(c.mark, 0.1), c.mark,
                     lineOf(c.mark), 4);
    // Outlined eye domes go under the head here, and slightly smaller ones without an outline go
    // over it further down. The second pair wipes out the piece of head outline that crosses the
    // domes, so domes and head look like one shape.
    if (c.face == Face::Frog) {
        ArtKit::ellipse(p, QPointF(92, 52), 30, 28, c.fur, ol, 4);
        ArtKit::ellipse(p, QPointF(164, 52), 30, 28, c.fur, ol, 4);
    }
    QPainterPath h;
    h.addEllipse(QPointF(128, 104), 76, 68);
    ArtKit::fill(p, h, ArtKit::lighter(c.fur, 0.12), ArtKit::darker(c.fur, 0.06), ol, 4);
    if (c.face == Face::Frog) {
        ArtKit::ellipse(p, QPointF(92, 52), 26, 24, c.fur);
        ArtKit::ellipse(p, QPointF(164, 52), 26, 24, c.fur);
    }
    if (c.face == Face::Wool) {
        // Nine curls follow the top of the head from -170 to -10 degrees; negative angles point up
        // because y grows downwards. The middle one, i = 4, is at -90 degrees and lands on (128,
        // 42). The wide curl after the loop thickens the fringe there.
        for (int i = 0; i < 9; ++i) {
            const double a = qDegreesToRadians(-170.0 + i * 20.0);
            ArtKit::ellipse(p, QPointF(128 + 70 * std::cos(a), 100 + 58 * std::sin(a)), 24, 22, c.mark,
                            QColor("#d9cbb8"), 3);
        }
        ArtKit::ellipse(p, QPointF(128, 48), 34, 22, c.mark, QColor("#d9cbb8"), 3);
    }
}

// Works in two rounds. The first switch lays colour patches on the fur; then eyes and blush go on
// top, and the second switch draws the mouth. Faces with a mouth or nose of their own return from
// that switch, while the others fall through to the shared muzzle, nose and smile.
void CritterPainter::face(QPainter& p, const Critter& c) {
    p.save();
    QPainterPath headClip;
    // Two units smaller than the head each way. The head's outline is 4 wide and centred on its
    // edge, so patches stop where the outline begins and cannot paint over it.
    headClip.addEllipse(QPointF(128, 104), 74, 66);
    p.setClipPath(headClip);
    switch (c.face) {
    case Face::Panda:
        rotatedEllipse(p, QPointF(98, 108), 20, 25, 25, c.mark, Qt::transparent, 0);
        rotatedEllipse(p, QPointF(158, 108), 20, 25, -25, c.mark, Qt::transparent, 0);
        break;
    case Face::Fox: {
        QPainterPath cheeks;
        cheeks.addEllipse(QPointF(92, 138), 40, 28);
        cheeks.addEllipse(QPointF(164, 138), 40, 28);
        ArtKit::fill(p, cheeks, c.light, c.light);
        break;
    }
    case Face::Penguin: {
        QPainterPath a, b, m;
        a.addEllipse(QPointF(104, 112), 38, 42);
        b.addEllipse(QPointF(152, 112), 38, 42);
        m.addEllipse(QPointF(128, 140), 46, 30);
        // united() merges the three ellipses into one outline, so the places where they overlap
        // fill as part of a single patch.
        ArtKit::fill(p, m.united(a).united(b), c.light, c.light);
        break;
    }
    case Face::Owl:
        // The discs are centred on x = 100 and 156, the same places where the eyes are drawn
        // below; moving one means moving the other.
        ArtKit::ellipse(p, QPointF(100, 106), 32, 32, c.light);
        ArtKit::ellipse(p, QPointF(156, 106), 32, 32, c.light);
        break;
    case Face::Tiger: {
        QPen pen(c.mark, 7, Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(QPointF(128, 38), QPointF(128, 62));
        p.drawLine(QPointF(108, 42), QPointF(114, 60));
        p.drawLine(QPointF(148, 42), QPointF(142, 60));
        p.drawLine(QPointF(54, 96), QPointF(76, 100));
        p.drawLine(QPointF(56, 116), QPointF(76, 114));
        p.drawLine(QPointF(202, 96), QPointF(180, 100));
        p.drawLine(QPointF(200, 116), QPointF(180, 114));
        break;
    }
    case Face::Monkey: {
        QPainterPath a, b, m;
        a.addEllipse(QPointF(106, 104), 30, 30);
        b.addEllipse(QPointF(150, 104), 30, 30);
        m.addEllipse(QPointF(128, 134), 48, 30);
        ArtKit::fill(p, m.united(a).united(b), c.light, c.light);
        break;
    }
    case Face::Raccoon: {
        QPainterPath mask;
        mask.moveTo(52, 96);
        mask.cubicTo(90, 80, 166, 80, 204, 96);
        // The lower edge rises to (128, 116) between the eyes, which splits the mask into two
        // lobes.
        mask.cubicTo(200, 130, 160, 126, 128, 116);
        mask.cubicTo(96, 126, 56, 130, 52, 96);
        ArtKit::fill(p, mask, c.mark, c.mark);
        ArtKit::ellipse(p, QPointF(128, 140), 34, 24, c.light);
        break;
    }
    case Face::Spots:
        // Floppy ears select a single patch around the right eye. Any other ears give five
        // forehead dots, at x = 98 to 158 in steps of 15, alternating between y = 50 and 60.
        if (c.ears == Ears::Floppy) {
            rotatedEllipse(p, QPointF(160, 100), 26, 22, 10, ArtKit::alpha(c.mark, 0.85), Qt::transparent, 0);
        } else {
            for (int i = 0; i < 5; ++i)
                ArtKit::ellipse(p, QPointF(98 + i * 15, 50 + (i % 2) * 10), 5, 5, c.light);
        }
        break;
    case Face::Cheeks:
        ArtKit::ellipse(p, QPointF(80, 136), 34, 28, c.light, ArtKit::darker(c.light, 0.12), 3);
        ArtKit::ellipse(p, QPointF(176, 136), 34, 28, c.light, ArtKit::darker(c.light, 0.12), 3);
        ArtKit::ellipse(p, QPointF(128, 60), 22, 16, c.light);
        break;
    default:
        break;
    }
    // The clip must end before the eyes: a frog's eyes sit in the domes and reach up to y = 42,
    // where the clip would cut their tops off.
    p.restore();

    // Eyes.
    const double eyeY = c.face == Face::Frog ? 54 : 106;
    const double eyeDx = c.face == Face::Frog ? 36 : 28;
    for (int side = -1; side <= 1; side += 2) {
        const QPointF e(128 + side * eyeDx, eyeY);
        const QColor eyeColor = c.face == Face::Panda ? QColor("#ffffff") : kDark;
        ArtKit::ellipse(p, e, 10, 12, c.face == Face::Panda ? c.mark : eyeColor);
        // On a panda the larger ellipse has taken the patch colour, so this smaller dark one is
        // what shows as the eye.
        if (c.face == Face::Panda) ArtKit::ellipse(p, e, 8, 10, kDark);
        // The highlight has the same offset in both eyes, not a mirrored one, so the light seems
        // to come from one side.
        ArtKit::ellipse(p, e + QPointF(-3, -4.5), 4, 4, QColor("#ffffff"));
    }
    // Blush.
    if (c.face != Face::Cheeks) {
        ArtKit::ellipse(p, QPointF(84, 132), 13, 8, ArtKit::alpha(QColor("#ff7a9a"), 0.45));
        ArtKit::ellipse(p, QPointF(172, 132), 13, 8, ArtKit::alpha(QColor("#ff7a9a"), 0.45));
    }
    const QPen mouth(kDark, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    // The cases that return here have drawn all they need. Anything painted after this switch
    // reaches just the faces that leave it through the default branch.
    switch (c.face) {
    case Face::Beak:
        ArtKit::fill(p, polygon({{114, 126}, {128, 116}, {142, 126}, {128, 140}}), QColor("#ffb13b"),
                     kOrange, ArtKit::darker(kOrange, 0.3), 3);
        return;
    case Face::Owl:
    case Face::Penguin:
        ArtKit::fill(p, polygon({{118, 124}, {138, 124}, {128, 142}}), QColor("#ffb13b"), kOrange,
                     ArtKit::darker(kOrange, 0.3), 3);
        return;
    case Face::Bill: {
        QPainterPath bill;
        bill.addRoundedRect(QRectF(100, 120, 56, 28), 14, 14);
        ArtKit::fill(p, bill, c.light, ArtKit::darker(c.light, 0.08), lineOf(c.fur), 3);
        ArtKit::ellipse(p, QPointF(116, 130), 3, 3, lineOf(c.fur));
        ArtKit::ellipse(p, QPointF(140, 130), 3, 3, lineOf(c.fur));
        return;
    }
    case Face::Snout: {
        ArtKit::ellipse(p, QPointF(128, 134), 24, 16, c.light, ArtKit::darker(c.light, 0.2), 3);
        ArtKit::ellipse(p, QPointF(120, 134), 4, 6, ArtKit::darker(c.light, 0.45));
        ArtKit::ellipse(p, QPointF(136, 134), 4, 6, ArtKit::darker(c.light, 0.45));
        return;
    }
    case Face::Frog: {
        p.setPen(mouth);
        p.setBrush(Qt::NoBrush);
        QPainterPath smile;
        smile.moveTo(92, 116);
        smile.quadTo(128, 146, 164, 116);
        p.drawPath(smile);
        return;
    }
    case Face::Koala:
        // The path is built by a lambda called on the spot. This face gets a big nose and no mouth
        // line.
        ArtKit::fill(p, [] { QPainterPath n; n.addRoundedRect(QRectF(114, 112, 28, 34), 13, 13); return n; }(),
                     QColor("#4a4658"), QColor("#2e2b38"));
        return;
    default:
        break;
    }
    // Fox, Monkey and Raccoon also get this far but are not listed, because the first switch has
    // already given them light fur around the mouth.
    const bool muzzle = c.face == Face::Plain || c.face == Face::Tiger || c.face == Face::Spots ||
                        c.face == Face::Whiskers || c.face == Face::Mane || c.face == Face::Cheeks ||
                        c.face == Face::Wool || c.face == Face::Panda;
    if (muzzle) ArtKit::ellipse(p, QPointF(128, 134), 27, 18, c.light);
    // The conditional applies to the whole "or": whiskers or long ears give a pink nose, and the
    // rest a dark one.
    const QColor nose = c.face == Face::Whiskers || c.ears == Ears::Long ? QColor("#ff7f9c") : kDark;
    ArtKit::fill(p, polygon({{119, 123}, {137, 123}, {128, 132}}), nose, nose, nose, 4);
    p.setPen(mouth);
    p.setBrush(Qt::NoBrush);
    QPainterPath w;
    w.moveTo(116, 138);
    w.quadTo(122, 145, 128, 136);
    w.quadTo(134, 145, 140, 138);
    p.drawPath(w);
    if (c.face == Face::Whiskers) {
        p.setPen(QPen(ArtKit::alpha(kDark, 0.6), 2.5, Qt::SolidLine, Qt::RoundCap));
        for (int i = -1; i <= 1; ++i) {
            // Whiskers start 6 units apart and end 10 apart, so they spread towards the tips: from
            // y = 126, 132 and 138 to 118, 128 and 138.
            p.drawLine(QPointF(98, 132 + i * 6), QPointF(70, 128 + i * 10));
            p.drawLine(QPointF(158, 132 + i * 6), QPointF(186, 128 + i * 10));
        }
    }
}

void CritterPainter::extra(QPainter& p, const Critter& c) {
    switch (c.extra) {
    case Extra::PartyHat: {
        p.save();
        // The hat is drawn around its own origin, with its base at y = 6 and its tip at y = -58,
        // so the move and the 22 degree tilt apply to cone, stripes and bobble together.
        p.translate(166, 40);
        p.rotate(22);
        const QPainterPath cone = polygon({{-28, 6}, {28, 6}, {0, -58}});
        ArtKit::fill(p, cone, QColor("#ffe27a"), QColor("#ffc21f"), QColor("#c7861a"), 3.5);
        // The stripes are longer than the cone is wide, and the clip trims them to its sides. It
        // is switched off before the bobble, which sits on the tip and would otherwise lose its
        // outer part.
        p.setClipPath(cone);
        p.setPen(QPen(QColor("#ff5d7a"), 7));
        for (int i = 0; i < 4; ++i) p.drawLine(QPointF(-40, -8 - i * 16), QPointF(40, 2 - i * 16));
        p.setClipping(false);
        ArtKit::ellipse(p, QPointF(0, -58), 9, 9, QColor("#2f86ff"), QColor("#1d5fc0"), 3);
        p.restore();
        return;
    }
    case Extra::Bow: {
        const QPointF k(174, 50);
        // A shirt in exactly this red switches the bow to yellow, so that the two do not match.
        const QColor bow = c.shirt == QColor("#ff5d5d") ? QColor("#ffd23f") : QColor("#ff5d7a");
        ArtKit::fill(p, polygon({k, k + QPointF(-26, -16), k + QPointF(-26, 16)}), bow, bow, lineOf(bow), 3.5);
        ArtKit::fill(p, polygon({k, k + QPointF(26, -16), k + QPointF(26, 16)}), bow, bow, lineOf(bow), 3.5);
        // The knot comes last and covers the point where both loops meet.
        ArtKit::ellipse(p, k, 8, 8, ArtKit::lighter(bow, 0.2), lineOf(bow), 3);
        return;
    }
    case Extra::Glasses: {
        // Uses the same eye heights as face(). The bridge runs from 120 to 136, which is where the
        // two lenses end: 100 + 20 and 156 - 20.
        const double y = c.face == Face::Frog ? 54 : 106;
        p.setBrush(QColor(255, 255, 255, 60));
        p.setPen(QPen(QColor("#2a2c45"), 5));
        p.drawEllipse(QPointF(100, y), 20, 18);
        p.drawEllipse(QPointF(156, y), 20, 18);
        p.drawLine(QPointF(120, y - 2), QPointF(136, y - 2));
        return;
    }
    case Extra::Flower: {
        const QPointF k(176, 52);
        for (int i = 0; i < 5; ++i) {
            // Five petals, 72 degrees apart, start straight up at -90. The centre is painted after
            // them and hides their inner edges.
            const double a = qDegreesToRadians(-90.0 + i * 72.0);
            ArtKit::ellipse(p, k + QPointF(13 * std::cos(a), 13 * std::sin(a)), 10, 10, QColor("#ff8fc7"),
                            QColor("#d9508f"), 2.5);
        }
        ArtKit::ellipse(p, k, 8, 8, QColor("#ffd23f"), QColor("#d9a21c"), 2.5);
        return;
    }
    case Extra::Headphones: {
        QPen band(QColor("#3d3f66"), 10, Qt::SolidLine, Qt::RoundCap);
        p.setPen(band);
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. The
        // band therefore starts at 20 degrees and sweeps 140 over the top, ending at 160.
        p.drawArc(QRectF(50, 24, 156, 150), 20 * 16, 140 * 16);
        QPainterPath cup;
        cup.addRoundedRect(QRectF(40, 86, 26, 44), 12, 12);
        pair(p, cup, QColor("#ff5d5d"), QColor("#a83232"), 4);
        return;
    }
    case Extra::Crown: {
        const QPainterPath crown = polygon({{102, 46}, {100, 14}, {116, 30}, {128, 8}, {140, 30}, {156, 14}, {154, 46}});
        ArtKit::fill(p, crown, QColor("#ffe27a"), QColor("#f2b51f"), QColor("#b77b12"), 3.5);
        ArtKit::ellipse(p, QPointF(128, 36), 5, 5, QColor("#ff5d5d"));
        return;
    }
    case Extra::Star:
        ArtKit::fill(p, ArtKit::star(QPointF(176, 48), 20, 9, 5), QColor("#fff27a"), QColor("#ffc21f"),
                     QColor("#c7861a"), 3.5);
        return;
    case Extra::None:
        return;
    }
}

}  // namespace assetgen
