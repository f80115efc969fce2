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

// The toolkit's party palette, so that the pictures match the widgets drawn over them.
namespace ink {
inline const QColor navy{"#1c1f3d"};
inline const QColor navy2{"#262a52"};
inline const QColor cream{"#fbf3e6"};
inline const QColor cream2{"#f3e7d4"};
inline const QColor yellow{"#ffd23f"};
inline const QColor yellowDark{"#eba91c"};
inline const QColor text{"#2a2c45"};
inline const QColor mint{"#cdf2de"};
inline const QColor mintDark{"#3aa35c"};
inline const QColor blue{"#2f86ff"};
inline const QColor blueSoft{"#dcebff"};
inline const QColor teal{"#24a8b8"};
inline const QColor coral{"#ff5d5d"};
inline const QColor lavender{"#e6e6f7"};
inline const QColor white{"#ffffff"};
inline const QColor outline{"#3a2f45"};
}  // namespace ink

class ArtKit {
public:
    // A transparent ARGB canvas.
    static QImage canvas(int w, int h);
    // A painter with antialiasing and smooth picture scaling on.
    static void prepare(QPainter& p);

    static QColor mix(const QColor& a, const QColor& b, double t);
    static QColor lighter(const QColor& c, double t) { return mix(c, ink::white, t); }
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
