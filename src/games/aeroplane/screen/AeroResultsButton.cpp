#include "AeroResultsButton.h"

#include <QPainter>

#include "PaintModulation.h"

namespace jz {

void AeroResultsButton::paintEvent(QPaintEvent*) {
    const auto face = current_face();
    if (!face) return;
    QPainter painter(this);
    apply_modulation(painter, this);
    // The face shown follows the down and focus states; the faces themselves are set once.
    const QString key = QString("%1 %2").arg(isDown()).arg(hasFocus());
    _face.draw(painter, {0, 0}, 0, 1, QRectF(rect()), key,
               [&](QPainter& q) { face->paint(q, rect(), contentsMargins()); });
}

}  // namespace jz
