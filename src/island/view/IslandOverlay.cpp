/*
 * Holds a panel box over the screen, placed in design units that `density` converts to widget
 * pixels. Showing or resizing the overlay runs `lay_out` again, and each placement refreshes the
 * input mask from the box's new geometry. Mouse and wheel events that arrive here are accepted, so
 * they do not travel on to the parent widget.
 */
#include "island/view/IslandOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace jz {

IslandOverlay::IslandOverlay(int level, QColor shade, bool takes_all_input, QWidget* parent)
    : QWidget(parent), level_(level), shade_(shade), takes_all_input_(takes_all_input) {
    setAttribute(Qt::WA_NoSystemBackground);
    // An explicit hide keeps Qt from showing the overlay together with its parent.
    hide();
}

qreal IslandOverlay::density() const {
    const QWidget* top = window();
    const qreal window_pixels = top->height() * top->devicePixelRatioF();
    if (window_pixels <= 0) return 1;
    // An overlay 1600 high in a window of 800 device pixels has density 2; the result never drops
    // below 1.
    return std::max<qreal>(1, height() / window_pixels);
}

QSizeF IslandOverlay::design_size() const { return QSizeF(size()) / density(); }

QRect IslandOverlay::box_rect() const { return box_ ? box_->geometry() : QRect(); }

void IslandOverlay::set_shade(QColor shade) {
    shade_ = shade;
    update();
}

void IslandOverlay::set_takes_all_input(bool takes) {
    takes_all_input_ = takes;
    update_mask();
}

void IslandOverlay::place_centred(QWidget* box, QSizeF size) {
    const QSizeF area = design_size();
    place_at(box, QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
}

void IslandOverlay::place_at(QWidget* box, QRectF design_rect) {
    const qreal d = density();
    // Stored before the mask update, which reads this box's geometry.
    box_ = box;
    // At density 2, a 100 × 50 design rectangle becomes 200 × 100.
    box->setGeometry(QRectF(design_rect.topLeft() * d, design_rect.size() * d).toRect());
    update_mask();
}

void IslandOverlay::update_mask() {
    // Presses outside the box reach the screen below; the mask also keeps painting to the box,
    // so only shade-less panels pass input through.
    if (takes_all_input_ || !box_) clearMask();
    else setMask(box_->geometry());
}

void IslandOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay_out();
}

void IslandOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window may have changed while the overlay was hidden, and the density depends on its
    // height.
    lay_out();
}

void IslandOverlay::paintEvent(QPaintEvent*) {
    if (shade_.alpha() == 0) return;
    QPainter(this).fillRect(rect(), shade_);
}

void IslandOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
