// Small drawing vocabulary shared by every picture of the generator.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace assetgen {

class ArtKit {
public:
    // A transparent ARGB canvas.
    static QImage canvas(int w, int h);
    // A painter with antialiasing and smooth picture scaling on.
    static void prepare(QPainter& p);

    static QColor mix(const QColor& a, const QColor& b, double t);
    static QColor lighter(const QColor& c, double t) { return mix(c, QColor(255, 255, 255), t); }
    static QColor darker(const QColor& c, double t) { return mix(c, QColor(0, 0, 0), t); }
    static QColor alpha(const QColor& c, double a);

    // A shape filled with a top-to-bottom gradient and an optional outline.
    static void fill(QPainter& p, const QPainterPath& path, const QColor& top, const QColor& bottom,
                     const QColor& line = Qt::transparent, double lineWidth = 0);
    static void ellipse(QPainter& p, QPointF c, double rx, double ry, const QColor& color,
                        const QColor& line = Qt::transparent, double lineWidth = 0);
    static void softShadow(QPainter& p, QPointF c, double rx, double ry, double strength = 0.25);
    static QPainterPath star(QPointF c, double outer, double inner, int points, double turnDeg = -90);
    static QPainterPath heart(QPointF c, double size);
    // Text with a thick outline behind it; `font` is a family loaded by `fontFamily`.
    static void outlinedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                             const QColor& face, const QColor& line, double lineWidth,
                             Qt::Alignment align = Qt::AlignCenter);
    // Loads the CJK fonts once; `serif` picks the brush-like serif face used on mahjong tiles.
    static QFont font(double pixelSize, bool bold, bool serif = false);
    // A tiny deterministic generator for scattered decorations.
    static double noise(unsigned seed);
};

}  // namespace assetgen
