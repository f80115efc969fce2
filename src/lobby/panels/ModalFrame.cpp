/*
 * Sets up a widget larger than its visible face by the shadow's margins, puts a child widget
 * exactly on the face, and paints the shadow first and the filled outline over it.
 */
#include "ModalFrame.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace jz {

namespace {

// A rectangle with `upper` rounding on its top corners and `lower` on its bottom ones.
QPainterPath frame_path(const QRectF& r, qreal upper, qreal lower) {
    // Two corners share each side, so neither radius may exceed half the shorter side: on a 300 x
    // 30 face an upper radius of 24 becomes 15.
    const qreal limit = std::min(r.width(), r.height()) / 2;
    upper = std::clamp(upper, 0.0, limit);
    lower = std::clamp(lower, 0.0, limit);
    QPainterPath path;
    path.moveTo(r.left() + upper, r.top());
    path.lineTo(r.right() - upper, r.top());
    // Qt measures arc angles counter-clockwise from three o'clock, so 90 with a sweep of -90 runs
    // clockwise from the top to the right.
    path.arcTo(r.right() - 2 * upper, r.top(), 2 * upper, 2 * upper, 90, -90);
    path.lineTo(r.right(), r.bottom() - lower);
    path.arcTo(r.right() - 2 * lower, r.bottom() - 2 * lower, 2 * lower, 2 * lower, 0, -90);
    path.lineTo(r.left() + lower, r.bottom());
    path.arcTo(r.left(), r.bottom() - 2 * lower, 2 * lower, 2 * lower, 270, -90);
    path.lineTo(r.left(), r.top() + upper);
    path.arcTo(r.left(), r.top(), 2 * upper, 2 * upper, 180, -90);
    path.closeSubpath();
    return path;
}

}  // namespace

ModalFrame::ModalFrame(const BoxStyle& style, qreal upper_radius, const QRect& face_rect, QWidget* parent)
    : QWidget(parent), style_(style), upper_radius_(upper_radius), face_(new QWidget(this)) {
    setObjectName(QStringLiteral("Frame"));
    const QMargins room = style_.room();
    setGeometry(face_rect.marginsAdded(room));
    face_->setGeometry(QRect(QPoint(room.left(), room.top()), face_rect.size()));
}

QRect ModalFrame::face_rect() const { return face_->geometry().translated(pos()); }

void ModalFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF face = face_->geometry();
    BoxStyle shadow_only = style_;
    // The shadow has a single radius for all corners, so it takes the larger of the two.
    shadow_only.radius = std::max(upper_radius_, style_.radius);
    shadow_only.paint_shadow(painter, face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(frame_path(face, upper_radius_, style_.radius), style_.color);
}

void ModalFrame::mousePressEvent(QMouseEvent* event) { event->accept(); }

}  // namespace jz
