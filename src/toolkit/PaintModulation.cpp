/*
 * Walks from a widget up to its window, collecting the press scale and opacity of the Pressables
 * on the way, and applies the result to a painter. A separate helper tints pixmaps by multiplying
 * their channels.
 */
#include "PaintModulation.h"

#include <QImage>
#include <QPainter>

#include "Pressable.h"

namespace jz {

Modulation modulation_of(const QWidget* widget) {
    Modulation m;
    // The window itself is still examined, then the walk stops, so a dialog does not take on the
    // fade of a button that owns it.
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const auto* button = qobject_cast<const Pressable*>(w);
        if (!button) continue;
        // Nested fades multiply: 0.5 inside 0.4 gives 0.2.
        m.opacity *= button->opacity();
        const qreal scale = button->press_scale();
        if (scale != 1) {
            // The button's centre, in the painting widget's coordinates.
            const QPointF centre = QRectF(button->rect()).center() - QPointF(widget->mapTo(button, QPoint(0, 0)));
            QTransform about;
            about.translate(centre.x(), centre.y());
            about.scale(scale, scale);
            about.translate(-centre.x(), -centre.y());
            // Inner buttons come first and outer ones are applied to their result. For a child at
            // x = 20 in a button 100 wide, the centre is 30 in child coordinates, so at scale 0.97
            // its left edge moves to 0.9.
            m.transform *= about;
        }
    }
    return m;
}

void apply_modulation(QPainter& painter, const QWidget* widget) {
    const Modulation m = modulation_of(widget);
    if (m.identity()) return;
    // Combines with the painter's existing transform instead of replacing it; opacity is
    // multiplied for the same reason. Nothing is restored, so everything drawn afterwards with
    // this painter is affected.
    painter.setTransform(m.transform, true);
    painter.setOpacity(painter.opacity() * m.opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPixmap modulated(const QPixmap& picture, const QColor& color) {
    if (picture.isNull() || color == QColor(Qt::white)) return picture;
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Premultiplied channels scale as they are: rgb by colour × alpha, alpha by alpha.
    const float a = color.alphaF();
    const float r = color.redF() * a, g = color.greenF() * a, b = color.blueF() * a;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Adding 0.5 rounds to nearest. A premultiplied red of 200 under a colour with red 0.5
            // and alpha 0.5 becomes 200 × 0.25 = 50.
            line[x] = qRgba(int(qRed(p) * r + 0.5f), int(qGreen(p) * g + 0.5f), int(qBlue(p) * b + 0.5f),
                            int(qAlpha(p) * a + 0.5f));
        }
    }
    QPixmap out = QPixmap::fromImage(image);
    // Keeps the logical size of a high-density picture.
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

}  // namespace jz
