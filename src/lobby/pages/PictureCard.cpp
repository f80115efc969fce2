/*
 * Paints the rounded fill first and then the chosen picture part, clipped to the same shape, so
 * the fill shows wherever the target does not reach.
 */
#include "PictureCard.h"

#include <QPainter>
#include <QPainterPath>

namespace jz {

PictureCard::PictureCard(const QPixmap& picture, const QColor& fill, qreal radius, QWidget* parent)
    : QWidget(parent), picture_(picture), fill_(fill), radius_(radius) {}

void PictureCard::show_part(const QRectF& source, const QRectF& target) {
    source_ = source;
    target_ = target;
    update();
}

void PictureCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius_, radius_);
    painter.fillPath(shape, fill_);
    // Until show_part has supplied two non-empty rectangles, the card stays plain even with a
    // picture.
    if (picture_.isNull() || source_.isEmpty() || target_.isEmpty()) return;
    painter.setClipPath(shape);
    painter.drawPixmap(target_, picture_, source_);
}

}  // namespace jz
