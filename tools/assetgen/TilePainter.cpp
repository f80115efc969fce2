/*
 * Paints mahjong tiles and names their image files, both driven by a numeric id that holds the
 * suit in the hundreds and the value in the remainder. allIds() lists the ids, relativePath()
 * turns one into a file path, and tile() draws the blank body and hands the face to paintFace(),
 * which picks the painter for the suit. Those painters place their marks as fractions of the face
 * rectangle or scale them by its width, so the same code serves faces of different sizes. The suit
 * order is repeated in relativePath() and paintFace() and has to stay the same in both.
 */
#include "TilePainter.h"

#include "ArtKit.h"

#include <QtMath>

namespace assetgen {

namespace {

const QColor kIvory{"#fbf6ea"};
const QColor kIvorySide{"#e2d8c4"};
const QColor kBack{"#f6c94e"};
const QColor kInk{"#1d2a5a"};
const QColor kRed{"#d3302f"};
const QColor kGreen{"#1f8a4c"};
const QColor kBlue{"#2563c9"};

// Indexed by value - 10, so the order must follow the honour values 10 to 16 and match the faces
// drawn in honour().
const char* const kHonourWords[] = {"dong", "nan", "xi", "bei", "zhong", "fa", "bai"};

void glyph(QPainter& p, const QRectF& box, const QString& text, double size, const QColor& color) {
    const QFont font = ArtKit::font(size, true, true);
    ArtKit::outlinedText(p, box, text, font, color, ArtKit::alpha(color, 0.25), size * 0.04);
}

// One dot: a coloured ring, a white ring and a centre, the classic coin look.
void coin(QPainter& p, QPointF c, double r, const QColor& color) {
    // Each smaller disc covers the middle of the one before, so the order matters. What remains
    // visible is colour from r to 0.72 r, ivory to 0.52 r, colour again to 0.2 r and an ivory
    // centre.
    ArtKit::ellipse(p, c, r, r, color);
    ArtKit::ellipse(p, c, r * 0.72, r * 0.72, kIvory);
    ArtKit::ellipse(p, c, r * 0.52, r * 0.52, color);
    ArtKit::ellipse(p, c, r * 0.2, r * 0.2, kIvory);
}

void stick(QPainter& p, QPointF c, double len, double w, const QColor& color) {
    const QRectF r(c.x() - w / 2, c.y() - len / 2, w, len);
    QPainterPath body;
    body.addRoundedRect(r, w * 0.45, w * 0.45);
    // The gradient runs across the stick, dark at both edges and lightest a little left of the
    // middle, which makes the flat shape look round.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, ArtKit::darker(color, 0.2));
    g.setColorAt(0.45, ArtKit::lighter(color, 0.25));
    g.setColorAt(1, ArtKit::darker(color, 0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(body);
    // Nodes at the ends and the middle.
    p.setPen(QPen(ArtKit::darker(color, 0.45), qMax(2.0, w * 0.16), Qt::SolidLine, Qt::RoundCap));
    for (double t : {0.18, 0.5, 0.82}) {
        // The inset of 0.12 * w exceeds the round cap, which adds half the pen, 0.08 * w, so the
        // nodes stay inside the stick.
        const double y = r.top() + len * t;
        p.drawLine(QPointF(r.left() + w * 0.12, y), QPointF(r.right() - w * 0.12, y));
    }
}

}  // namespace

const std::vector<int>& TilePainter::allIds() {
    // Built once on first use and returned by reference. It holds 3 * 9 + 7 = 34 ids in the order
    // 1 to 9, 101 to 109, 201 to 209 and 310 to 316.
    static const std::vector<int> ids = [] {
        std::vector<int> out;
        for (int suit = 0; suit < 3; ++suit)
            for (int v = 1; v <= 9; ++v) out.push_back(suit * 100 + v);
        for (int v = 10; v <= 16; ++v) out.push_back(300 + v);
        return out;
    }();
    return ids;
}

// Id 105 gives suit 1 and value 5, hence "mahjong/tiles/tong/tong_05.png", and 312 gives
// "zipai_xi.png" in its own folder. The tables are indexed without a range check, so the id must
// be one from allIds().
QString TilePainter::relativePath(int id) {
    const int suit = id / 100, value = id % 100;
    if (suit == 3) return QString("mahjong/tiles/zipai/zipai_%1.png").arg(kHonourWords[value - 10]);
    const char* const dirs[] = {"wan", "tong", "tiao"};
    return QString("mahjong/tiles/%1/%1_%2.png").arg(dirs[suit]).arg(value, 2, 10, QChar('0'));
}

QImage TilePainter::tile(int id) {
    QImage img = ArtKit::canvas(WIDTH, HEIGHT);
    QPainter p(&img);
    ArtKit::prepare(p);
    // Body with the gold back showing along the bottom, as a tile standing up.
    QPainterPath back;
    back.addRoundedRect(QRectF(1, 1, WIDTH - 2, HEIGHT - 2), 26, 26);
    ArtKit::fill(p, back, kBack, ArtKit::darker(kBack, 0.12), ArtKit::darker(kBack, 0.35), 2);
    QPainterPath body;
    // The body ends 25 above the bottom of the image and the back 1 above it, which leaves a gold
    // band of 24.
    body.addRoundedRect(QRectF(3, 3, WIDTH - 6, HEIGHT - 28), 24, 24);
    ArtKit::fill(p, body, ArtKit::lighter(kIvory, 0.3), kIvory, kIvorySide, 3);
    paintFace(p, id, faceRect());
    return img;
}

// Can draw onto any painter, not just the one in tile(): save() and restore() give the caller back
// its pen, brush and clip.
void TilePainter::paintFace(QPainter& p, int id, const QRectF& face) {
    p.save();
    const int suit = id / 100, value = id % 100;
    if (suit == 0) characters(p, value, face);
    else if (suit == 1) dots(p, value, face);
    else if (suit == 2) bamboo(p, value, face);
    else honour(p, value, face);
    p.restore();
}

void TilePainter::characters(QPainter& p, int value, const QRectF& f) {
    static const QString numerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Glyph sizes are given for a face 201 wide and scaled from there; on a face of 402 the
    // numeral would be 208 instead of 104.
    const double s = f.width() / 201.0;
    glyph(p, QRectF(f.left(), f.top() + 4 * s, f.width(), f.height() * 0.42), numerals[value - 1], 104 * s, kInk);
    glyph(p, QRectF(f.left(), f.top() + f.height() * 0.46, f.width(), f.height() * 0.5), "萬", 118 * s, kRed);
}

void TilePainter::dots(QPainter& p, int value, const QRectF& f) {
    // x and y are fractions of the face's width and height, but the radius `r` is a fraction of
    // the width alone, so coins stay round on a face that is not square.
    struct Dot { double x, y; int color; };  // 0 blue, 1 green, 2 red
    std::vector<Dot> d;
    double r = 0.18;
    switch (value) {
    case 1:
        r = 0.4;
        d = {{0.5, 0.5, 2}};
        break;
    case 2: r = 0.23; d = {{0.5, 0.27, 1}, {0.5, 0.73, 0}}; break;
    case 3: r = 0.18; d = {{0.24, 0.2, 0}, {0.5, 0.5, 2}, {0.76, 0.8, 1}}; break;
    case 4: r = 0.2; d = {{0.28, 0.27, 0}, {0.72, 0.27, 1}, {0.28, 0.73, 1}, {0.72, 0.73, 0}}; break;
    case 5: r = 0.17; d = {{0.25, 0.2, 0}, {0.75, 0.2, 1}, {0.5, 0.5, 2}, {0.25, 0.8, 1}, {0.75, 0.8, 0}}; break;
    case 6:
        r = 0.16;
        d = {{0.3, 0.17, 1}, {0.7, 0.17, 1}, {0.3, 0.52, 2}, {0.7, 0.52, 2}, {0.3, 0.83, 2}, {0.7, 0.83, 2}};
        break;
    case 7:
        r = 0.13;
        d = {{0.2, 0.12, 1}, {0.5, 0.24, 1}, {0.8, 0.36, 1},
             {0.3, 0.62, 2}, {0.7, 0.62, 2}, {0.3, 0.87, 2}, {0.7, 0.87, 2}};
        break;
    case 8:
        r = 0.135;
        for (int i = 0; i < 4; ++i) {
            d.push_back({0.3, 0.12 + i * 0.253, 0});
            d.push_back({0.7, 0.12 + i * 0.253, 0});
        }
        break;
    default:
        r = 0.135;
        // The row number doubles as the colour index, giving a blue, a green and a red row.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) d.push_back({0.18 + col * 0.32, 0.17 + row * 0.33, row});
        break;
    }
    const QColor colors[] = {kBlue, kGreen, kRed};
    for (const Dot& dot : d) {
        const QPointF c(f.left() + dot.x * f.width(), f.top() + dot.y * f.height());
        const double rr = r * f.width();
        if (value == 1) {
            // The one of dots: a large decorated coin.
            ArtKit::ellipse(p, c, rr, rr, kGreen);
            // The star's points alternate between 0.96 and 0.78 of the radius, so the green disc
            // shows between them as a toothed rim. The coin drawn next has radius 0.74 and leaves
            // a thin ivory band inside the teeth.
            ArtKit::fill(p, ArtKit::star(c, rr * 0.96, rr * 0.78, 16), kIvory, kIvory);
            coin(p, c, rr * 0.74, kRed);
            ArtKit::ellipse(p, c, rr * 0.3, rr * 0.3, kBlue);
            ArtKit::ellipse(p, c, rr * 0.12, rr * 0.12, kIvory);
        } else {
            coin(p, c, rr, colors[dot.color]);
        }
    }
}

void TilePainter::bamboo(QPainter& p, int value, const QRectF& f) {
    auto at = [&](double x, double y) { return QPointF(f.left() + x * f.width(), f.top() + y * f.height()); };
    const double W = f.width(), H = f.height();
    if (value == 1) {
        // The one of bamboo: a little bird on a stalk.
        const QPointF c = at(0.5, 0.52);
        // The stalk is centred at 0.82 and 0.3 long, so it starts at 0.67 of the height, just
        // under the body, which ends at 0.52 + 0.13 = 0.65.
        stick(p, at(0.5, 0.82), H * 0.3, W * 0.1, kGreen);
        QPainterPath tail;
        tail.moveTo(c + QPointF(-W * 0.05, H * 0.02));
        tail.cubicTo(c + QPointF(-W * 0.4, H * 0.05), c + QPointF(-W * 0.5, -H * 0.3), c + QPointF(-W * 0.3, -H * 0.36));
        tail.cubicTo(c + QPointF(-W * 0.25, -H * 0.15), c + QPointF(-W * 0.1, -H * 0.08), c + QPointF(-W * 0.05, H * 0.02));
        ArtKit::fill(p, tail, kBlue, ArtKit::darker(kBlue, 0.2), ArtKit::darker(kBlue, 0.4), 2);
        ArtKit::ellipse(p, c + QPointF(W * 0.05, 0), W * 0.22, H * 0.13, kGreen, ArtKit::darker(kGreen, 0.4), 2);
        QPainterPath wing;
        wing.addEllipse(c + QPointF(0, -H * 0.01), W * 0.13, H * 0.07);
        ArtKit::fill(p, wing, ArtKit::lighter(kRed, 0.2), kRed, ArtKit::darker(kRed, 0.4), 2);
        ArtKit::ellipse(p, c + QPointF(W * 0.24, -H * 0.13), W * 0.1, W * 0.1, kGreen, ArtKit::darker(kGreen, 0.4), 2);
        ArtKit::ellipse(p, c + QPointF(W * 0.27, -H * 0.14), W * 0.025, W * 0.025, kInk);
        QPainterPath beak;
        beak.moveTo(c + QPointF(W * 0.32, -H * 0.14));
        beak.lineTo(c + QPointF(W * 0.44, -H * 0.11));
        beak.lineTo(c + QPointF(W * 0.32, -H * 0.09));
        beak.closeSubpath();
        ArtKit::fill(p, beak, QColor("#f2a11f"), QColor("#f2a11f"));
        ArtKit::fill(p, ArtKit::star(c + QPointF(W * 0.2, -H * 0.24), W * 0.06, W * 0.025, 3), kRed, kRed);
        return;
    }
    struct Stick { double x, y; int color; };  // 0 green, 1 red, 2 blue
    std::vector<Stick> s;
    // Length is a fraction of the height and width a fraction of the width. Two rows centred on
    // 0.26 and 0.74 span 0.06 to 0.46 and 0.54 to 0.94. Three rows would overlap at 0.4, so seven
    // and nine use 0.28.
    double len = 0.4, w = 0.16;
    switch (value) {
    case 2: s = {{0.5, 0.26, 2}, {0.5, 0.74, 0}}; break;
    case 3: s = {{0.5, 0.26, 2}, {0.3, 0.74, 0}, {0.7, 0.74, 0}}; break;
    case 4: s = {{0.3, 0.26, 2}, {0.7, 0.26, 0}, {0.3, 0.74, 0}, {0.7, 0.74, 2}}; break;
    case 5: s = {{0.22, 0.26, 0}, {0.78, 0.26, 2}, {0.5, 0.5, 1}, {0.22, 0.74, 2}, {0.78, 0.74, 0}}; break;
    case 6: s = {{0.2, 0.26, 0}, {0.5, 0.26, 0}, {0.8, 0.26, 0}, {0.2, 0.74, 2}, {0.5, 0.74, 2}, {0.8, 0.74, 2}}; break;
    case 7:
        len = 0.28;
        w = 0.15;
        s = {{0.5, 0.16, 1}, {0.2, 0.5, 0}, {0.5, 0.5, 0}, {0.8, 0.5, 0}, {0.2, 0.84, 2}, {0.5, 0.84, 2}, {0.8, 0.84, 2}};
        break;
    case 8:
        w = 0.13;
        for (int i = 0; i < 4; ++i) {
            // i % 3 == 0 picks the outer columns 0 and 3: they are green above and blue below, and
            // the inner two are the reverse.
            s.push_back({0.14 + i * 0.24, 0.26, i % 3 == 0 ? 0 : 2});
            s.push_back({0.14 + i * 0.24, 0.74, i % 3 == 0 ? 2 : 0});
        }
        break;
    default:
        len = 0.28;
        w = 0.15;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) s.push_back({0.2 + col * 0.3, 0.16 + row * 0.34, col == 1 ? 1 : (row == 1 ? 2 : 0)});
        break;
    }
    const QColor colors[] = {kGreen, kRed, kBlue};
    for (const Stick& st : s) stick(p, at(st.x, st.y), len * H, w * W, colors[st.color]);
}

void TilePainter::honour(QPainter& p, int value, const QRectF& f) {
    static const QString words[] = {"東", "南", "西", "北", "中", "發"};
    const double s = f.width() / 201.0;
    // Must be handled before the lookup below, because `words` has six entries, for values 10 to
    // 15, and 16 would index past its end.
    if (value == 16) {
        // White dragon: a blue double frame.
        QPainterPath outer;
        outer.addRoundedRect(f.adjusted(22 * s, 26 * s, -22 * s, -26 * s), 14 * s, 14 * s);
        p.setPen(QPen(kBlue, 12 * s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(outer);
        p.setPen(QPen(kBlue, 5 * s));
        p.drawRoundedRect(f.adjusted(42 * s, 46 * s, -42 * s, -46 * s), 8 * s, 8 * s);
        return;
    }
    const QColor color = value == 14 ? kRed : (value == 15 ? kGreen : kInk);
    glyph(p, f.adjusted(0, 0, 0, -6 * s), words[value - 10], 168 * s, color);
}

}  // namespace assetgen
