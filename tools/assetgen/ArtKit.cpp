/*
 * Builds shapes, colours, fonts and repeatable pseudo-random numbers, and paints through a
 * QPainter that the caller owns. The path builders return geometry only; fill() turns such a path
 * into pixels, and ellipse() goes through it too. Both leave their pen and brush set on the
 * painter, whereas softShadow() and outlinedText() restore its state. What survives between calls
 * is the pair of font family names held inside font().
 */
#include "ArtKit.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QtMath>

namespace assetgen {

QImage ArtKit::canvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it has to be cleared before anything is blended
    // onto it.
    img.fill(Qt::transparent);
    return img;
}

void ArtKit::prepare(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// Interpolates each channel linearly: t = 0 gives a, t = 1 gives b. Alpha is mixed as well, so
// lighter() and darker() also pull a translucent colour towards opaque.
QColor ArtKit::mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor ArtKit::alpha(const QColor& c, double a) {
    QColor out = c;
    out.setAlphaF(static_cast<float>(a));
    return out;
}

void ArtKit::fill(QPainter& p, const QPainterPath& path, const QColor& top, const QColor& bottom,
                  const QColor& line, double lineWidth) {
    const QRectF r = path.boundingRect();
    // The gradient spans the path's own bounding box, so top and bottom land on the shape's edges
    // wherever it is placed.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    if (lineWidth > 0) {
        QPen pen(line, lineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
    } else {
        // Without this, a pen left by an earlier call would outline the shape.
        p.setPen(Qt::NoPen);
    }
    p.drawPath(path);
}

void ArtKit::ellipse(QPainter& p, QPointF c, double rx, double ry, const QColor& color,
                     const QColor& line, double lineWidth) {
    QPainterPath path;
    path.addEllipse(c, rx, ry);
    fill(p, path, color, color, line, lineWidth);
}

void ArtKit::softShadow(QPainter& p, QPointF c, double rx, double ry, double strength) {
    QRadialGradient g(c, rx);
    g.setColorAt(0, QColor::fromRgbF(0.1f, 0.05f, 0.1f, static_cast<float>(strength)));
    g.setColorAt(1, QColor::fromRgbF(0.1f, 0.05f, 0.1f, 0));
    p.save();
    // Squashes a circle of radius rx to height ry while keeping c in place, so the round gradient
    // fades evenly to the oval's rim. rx must not be zero.
    p.translate(c);
    p.scale(1, ry / rx);
    p.translate(-c);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, rx, rx);
    p.restore();
}

QPainterPath ArtKit::star(QPointF c, double outer, double inner, int points, double turnDeg) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Corners alternate between the two radii, 180 / points degrees apart: 5 points give 10
        // corners, 36 degrees apart. As y grows downwards, the default turn of -90 puts the first
        // tip at the top.
        const double a = qDegreesToRadians(turnDeg + 180.0 * i / points);
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0) path.moveTo(pt); else path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

QPainterPath ArtKit::heart(QPointF c, double s) {
    QPainterPath path;
    // Runs from the bottom tip up the left side to the notch, then back down the mirrored right
    // side, ending where it began.
    path.moveTo(c.x(), c.y() + 0.9 * s);
    path.cubicTo(c.x() - 1.3 * s, c.y() + 0.1 * s, c.x() - 0.9 * s, c.y() - 0.95 * s, c.x(), c.y() - 0.35 * s);
    path.cubicTo(c.x() + 0.9 * s, c.y() - 0.95 * s, c.x() + 1.3 * s, c.y() + 0.1 * s, c.x(), c.y() + 0.9 * s);
    return path;
}

void ArtKit::outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                          const QColor& face, const QColor& line, double lineWidth, Qt::Alignment align) {
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text);
    double x = box.left();
    if (align & Qt::AlignHCenter) x = box.center().x() - w / 2;
    else if (align & Qt::AlignRight) x = box.right() - w;
    // Centres the line vertically whatever align says. With ascent 30 and descent 10 the baseline
    // sits 10 below the middle, leaving 20 on either side.
    const double y = box.center().y() + (fm.ascent() - fm.descent()) / 2;
    QPainterPath path;
    path.addText(QPointF(x, y), font, text);
    p.save();
    if (lineWidth > 0) {
        QPen pen(line, lineWidth);
        pen.setJoinStyle(Qt::RoundJoin);
        p.strokePath(path, pen);
    }
    // The face covers the inner half of the stroke, so about lineWidth / 2 of outline stays
    // visible around the letters.
    p.fillPath(path, face);
    p.restore();
}

QFont ArtKit::font(double pixelSize, bool bold, bool serif) {
    // The static initialiser runs on the first call only; a failed load leaves the family name
    // empty.
    static const QString sans = [] {
        QFontDatabase::addApplicationFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc");
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
        return id >= 0 ? QString("Noto Sans CJK SC") : QString();
    }();
    static const QString serifFamily = [] {
        const int id = QFontDatabase::addApplicationFont("/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc");
        return id >= 0 ? QString("Noto Serif CJK SC") : QString();
    }();
    QFont f(serif ? serifFamily : sans);
    // Keeps the size at one pixel or more, as Qt rejects zero: 0.4 rounds to 0 and becomes 1.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

double ArtKit::noise(unsigned seed) {
    unsigned x = seed * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28u) + 4u)) ^ x) * 277803737u;
    x = (x >> 22u) ^ x;
    // The low 24 bits divided by 2^24 give a value from 0 up to, but not including, 1; a seed
    // yields the same value on every run.
    return (x & 0xffffffu) / double(0x1000000);
}

}  // namespace assetgen
