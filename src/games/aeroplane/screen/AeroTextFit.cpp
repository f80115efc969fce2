/*
 * Measures text in the app's font to choose a pixel size and, if needed, a shortened text, then
 * draws that result on one baseline.
 */
#include "AeroTextFit.h"

#include <QFontMetricsF>
#include <QPainter>

#include "UiKit.h"

namespace jz {

AeroTextFit AeroTextFit::fit(const QString& text, bool bold, int start, qreal limit, int floor) {
    AeroTextFit out{UiKit::font(bold), text};
    // Qt rejects pixel sizes of 0 or less. A start at or below the floor skips the shrinking, so
    // only elision can apply.
    int size = std::max(1, start);
    out.font.setPixelSize(size);
    while (size > floor && QFontMetricsF(out.font).horizontalAdvance(text) > limit) out.font.setPixelSize(--size);
    const QFontMetricsF metrics(out.font);
    if (metrics.horizontalAdvance(text) > limit) out.text = metrics.elidedText(text, Qt::ElideRight, limit);
    return out;
}

qreal AeroTextFit::width() const { return QFontMetricsF(font).horizontalAdvance(text); }

void AeroTextFit::draw(QPainter& painter, QPointF point, bool centred) const {
    painter.setFont(font);
    painter.drawText(centred ? point - QPointF(width() / 2, 0) : point, text);
}

}  // namespace jz
