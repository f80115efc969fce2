/*
 * Turns QAbstractButton's down state into a face, a scale and a repaint. The input handlers let
 * the base class update that state first, then call sync_press_state. Clicks from pointer or
 * keyboard meet in clicked_now, whose callback may destroy the button, so code after a possible
 * click must not touch members unguarded.
 */
#include "Pressable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "DragScroll.h"
#include "PaintModulation.h"

namespace jz {

Pressable::Pressable(std::function<void()> on_press, std::optional<BoxStyle> normal, std::optional<BoxStyle> pressed,
                     QSize min_size, QWidget* parent)
    : QAbstractButton(parent), on_press_(std::move(on_press)), min_size_(min_size) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &Pressable::clicked_now);
    set_faces(std::move(normal), std::move(pressed));
}

void Pressable::set_faces(std::optional<BoxStyle> normal, std::optional<BoxStyle> pressed) {
    normal_ = std::move(normal);
    pressed_ = std::move(pressed);
    // The room is the larger of the two faces' on each side, so content stays put when the face
    // changes on a press. Left margins of 4 and 10 give 10.
    room_ = {};
    for (const auto& face : {normal_, pressed_})
        if (face) {
            const QMargins r = face->room();
            room_ = QMargins(std::max(room_.left(), r.left()), std::max(room_.top(), r.top()),
                             std::max(room_.right(), r.right()), std::max(room_.bottom(), r.bottom()));
        }
    setContentsMargins(room_);
    // The size hints include the room, so the parent layout has to ask for them again.
    updateGeometry();
    update();
}

void Pressable::set_focus_face(std::optional<BoxStyle> focused) {
    focused_ = std::move(focused);
    setFocusPolicy(focused_ ? Qt::TabFocus : Qt::NoFocus);
    update();
}

// Being held outranks focus, but without a pressed face a focused button keeps its focus face
// while held.
std::optional<BoxStyle> Pressable::current_face() const {
    if (isDown() && pressed_) return pressed_;
    if (focused_ && hasFocus()) return focused_;
    return normal_;
}

qreal Pressable::press_scale() const { return isDown() ? PRESSED_SCALE : 1.0; }

void Pressable::set_opacity(qreal opacity) {
    // Out-of-range values are clamped before the comparison, so setting 1.3 on an opaque button
    // repaints nothing.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_) return;
    opacity_ = opacity;
    update();  // repaints the children in the button's area too
}

QSize Pressable::sizeHint() const {
    // A 44 × 44 minimum with 6 px of room on every side asks for at least 56 × 56; a layout with
    // larger content wins.
    return QAbstractButton::sizeHint().expandedTo(min_size_.grownBy(room_));
}

QSize Pressable::minimumSizeHint() const {
    return QAbstractButton::minimumSizeHint().expandedTo(min_size_.grownBy(room_));
}

void Pressable::paintEvent(QPaintEvent*) {
    if (const auto face = current_face()) {
        QPainter painter(this);
        // Includes this button's own scale and opacity, so the face shrinks and fades in step with
        // its children.
        apply_modulation(painter, this);
        face->paint(painter, rect(), room_);
    }
}

void Pressable::sync_press_state() {
    const bool down = isDown();
    // shown_down_ holds the state last synced, so moves that do not change it request no repaint
    // here.
    if (down == shown_down_) return;
    shown_down_ = down;
    update();
}

void Pressable::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    sync_press_state();
}

void Pressable::mouseReleaseEvent(QMouseEvent* event) {
    // The click may run a callback that frees this button.
    QPointer<Pressable> alive(this);
    QAbstractButton::mouseReleaseEvent(event);
    if (alive) sync_press_state();
}

void Pressable::mouseMoveEvent(QMouseEvent* event) {
    // The base class lifts the button when the held pointer leaves it and presses it again on
    // return.
    QAbstractButton::mouseMoveEvent(event);
    sync_press_state();
}

void Pressable::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An auto-repeated Enter goes to the base class, so holding the key does not click repeatedly.
    if (enter && !event->isAutoRepeat()) {
        click();  // may free this button
        return;
    }
    QAbstractButton::keyPressEvent(event);  // Space holds the button down until released
    sync_press_state();
}

void Pressable::keyReleaseEvent(QKeyEvent* event) {
    QPointer<Pressable> alive(this);
    QAbstractButton::keyReleaseEvent(event);
    if (alive) sync_press_state();
}

bool Pressable::event(QEvent* event) {
    if (event->type() == DragScroll::scroll_begin_event()) {
        // Once a drag turns into a scroll the button is lifted; a release that finds it up does
        // not click.
        setDown(false);
        sync_press_state();
        return true;
    }
    return QAbstractButton::event(event);
}

void Pressable::clicked_now() {
    // A copy: the callback may free this button, and with it on_press_.
    if (auto callback = on_press_) callback();
}

}  // namespace jz
