/*
 * Makes a widget's own painting follow the opacity and press scale of the Pressable buttons it is
 * or sits in. Opacities multiply on the way up to the window: 0.5 inside 0.8 paints at 0.4.
 */
#include "ui/PaintModulation.h"

#include <QPainter>

#include "ui/Pressable.h"

namespace jz {

Modulation modulation_of(const QWidget* widget) {
    Modulation m;
    for (const QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const auto* button = qobject_cast<const Pressable*>(w);
        if (!button) continue;
        m.opacity *= button->opacity();
        const qreal scale = button->press_scale();
        if (scale != 1) {
            // The button's centre, in the painting widget's coordinates.
            const QPointF centre = QRectF(button->rect()).center() - QPointF(widget->mapTo(button, QPoint(0, 0)));
            // Scales about the centre, which stays put: with the centre at x = 50 and scale 0.9, x
            // = 0 lands on 5.
            QTransform about;
            about.translate(centre.x(), centre.y());
            about.scale(scale, scale);
            about.translate(-centre.x(), -centre.y());
            m.transform *= about;
        }
    }
    return m;
}

void apply_modulation(QPainter& painter, const QWidget* widget) {
    const Modulation m = modulation_of(widget);
    if (m.identity()) return;
    // The true combines this with the painter's existing transform instead of replacing it.
    painter.setTransform(m.transform, true);
    painter.setOpacity(painter.opacity() * m.opacity);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

}  // namespace jz
