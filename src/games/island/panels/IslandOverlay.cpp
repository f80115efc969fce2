/*
 * Keeps three things in step for an overlay: the box's place, the widget mask that decides which
 * presses it receives, and the shade painted behind it. Showing or resizing runs lay_out, where a
 * panel calls place_centred or place_at; these store the box and refresh the mask. With all input
 * taken, the overlay paints its own shade. Otherwise the mask cuts it down to the box, so a
 * sibling widget paints the shade over the full area instead.
 */
#include "IslandOverlay.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace jz {

namespace {

class PassShade : public QWidget {
public:
    explicit PassShade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color); }
};

}  // namespace

IslandOverlay::IslandOverlay(int level, QColor shade, bool takes_all_input, QWidget* parent)
    : QWidget(parent), level_(level), shade_(shade), takes_all_input_(takes_all_input) {
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

// The shade belongs to the overlay's parent, so Qt would not delete it along with the overlay. If
// the parent has already destroyed it, the QPointer is null and delete does nothing.
IslandOverlay::~IslandOverlay() { delete pass_shade_.data(); }

qreal IslandOverlay::density() const {
    const QWidget* top = window();
    const qreal window_pixels = top->height() * top->devicePixelRatioF();
    if (window_pixels <= 0) return 1;
    // An overlay 1600 high in a window of 800 device pixels gives 2; a smaller ratio stays at 1,
    // so panels never shrink below their design size.
    return std::max<qreal>(1, height() / window_pixels);
}

QSizeF IslandOverlay::design_size() const { return QSizeF(size()) / density(); }

QRect IslandOverlay::box_rect() const { return box_ ? box_->geometry() : QRect(); }

void IslandOverlay::set_shade(QColor shade) {
    shade_ = shade;
    update_pass_shade();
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
    box_ = box;
    // The geometry must be set before update_mask, which copies it into the mask.
    box->setGeometry(QRectF(design_rect.topLeft() * d, design_rect.size() * d).toRect());
    update_mask();
}

void IslandOverlay::update_mask() {
    // Presses outside the box reach the screen below; the mask also keeps painting to the box,
    // so only shade-less panels pass input through.
    if (takes_all_input_ || !box_) clearMask();
    else setMask(box_->geometry());
    update_pass_shade();
}

void IslandOverlay::update_pass_shade() {
    // Qt has already cleared isVisible() when hideEvent arrives, so the call from there hides the
    // shade too.
    const bool wanted = !takes_all_input_ && shade_.alpha() > 0 && isVisible() && parentWidget();
    if (!wanted) {
        if (pass_shade_) pass_shade_->hide();
        return;
    }
    if (!pass_shade_) pass_shade_ = new PassShade(parentWidget());
    static_cast<PassShade*>(pass_shade_.data())->color = shade_;
    pass_shade_->setGeometry(geometry());
    // stackUnder works only between siblings, which is why the shade is created on parentWidget().
    pass_shade_->stackUnder(this);
    pass_shade_->show();
    pass_shade_->update();
}

void IslandOverlay::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    lay_out();
    update_pass_shade();
}

void IslandOverlay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    lay_out();
    update_pass_shade();
}

void IslandOverlay::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    update_pass_shade();
}

void IslandOverlay::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    update_pass_shade();
}

void IslandOverlay::paintEvent(QPaintEvent*) {
    if (shade_.alpha() == 0 || !takes_all_input_) return;
    QPainter(this).fillRect(rect(), shade_);
}

void IslandOverlay::mousePressEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void IslandOverlay::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace jz
