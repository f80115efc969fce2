/*
 * Draws a pixmap scaled into the widget's current area. The target rectangle is worked out afresh
 * at each paint, so a new picture or size needs no other bookkeeping.
 */
#include "PictureRect.h"

#include <QPainter>

#include "PaintModulation.h"
#include "UiKit.h"

namespace jz {

PictureRect::PictureRect(const QPixmap& picture, QSize size, Stretch stretch, QWidget* parent)
    : QWidget(parent), picture_(picture), stretch_(stretch) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(size);
    resize(size);
}

void PictureRect::set_picture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

QRectF PictureRect::picture_rect() const {
    const QSizeF area = size();
    const QSizeF picture = picture_.deviceIndependentSize();
    // An empty rectangle tells paintEvent to draw nothing; it also keeps empty sizes out of the
    // scaling below.
    if (picture.isEmpty() || area.isEmpty()) return {};
    switch (stretch_) {
    case Stretch::Scale:
        return {{0, 0}, area};
    case Stretch::KeepAspectCovered:
        return UiKit::cover_rect(picture, area);
    case Stretch::KeepAspectCentered:
        break;
    }
    const QSizeF fitted = picture.scaled(area, Qt::KeepAspectRatio);
    // A 200 × 100 picture in a 100 × 100 widget is fitted to 100 × 50 and placed at y = 25.
    return {QPointF((area.width() - fitted.width()) / 2, (area.height() - fitted.height()) / 2), fitted};
}

void PictureRect::paintEvent(QPaintEvent*) {
    const QRectF target = picture_rect();
    if (target.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    apply_modulation(painter, this);
    // The source rectangle is in the pixmap's own pixels, whereas the target was computed from its
    // device-independent size.
    painter.drawPixmap(target, picture_, picture_.rect());
}

}  // namespace jz
