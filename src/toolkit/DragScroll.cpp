/*
 * Turns left-button mouse drags into scroll bar movement through an event filter on the viewport
 * and the widgets below it. attach creates the scroller, watch spreads the filter, and eventFilter
 * follows press, move and release. When the path grows past the threshold, notify_subtree
 * announces the start and further moves are swallowed; the next left press or release announces
 * the end.
 */
#include "DragScroll.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QInputDevice>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <cmath>

namespace jz {

namespace {

// Widgets whose own pointer drags matter more than scrolling (a nested scroll area takes its subtree along).
bool keeps_own_drags(const QWidget* widget) {
    return qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget);
}

bool from_touch(const QMouseEvent* event) {
    // Touch shows up either as the device itself or as a mouse event synthesized from it; both are
    // left alone here.
    const QInputDevice* device = event->device();
    return (device && device->type() == QInputDevice::DeviceType::TouchScreen) ||
           event->source() != Qt::MouseEventNotSynthesized;
}

}  // namespace

QEvent::Type DragScroll::scroll_begin_event() {
    // Registered once, on first use, so the number stays the same for the whole run; the end event
    // has a number of its own.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type DragScroll::scroll_end_event() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool DragScroll::touch_screen_present() {
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen) return true;
    return false;
}

QScrollArea* DragScroll::attach(QScrollArea* area, bool touch_screen) {
    // Attaching twice changes nothing. Only direct children are searched, so the scroller of a
    // nested area does not count as this one's.
    if (!area || touch_screen || area->findChild<DragScroll*>(QString(), Qt::FindDirectChildrenOnly)) return area;
    auto* scroller = new DragScroll(area);
    scroller->watch(area->viewport());
    return area;
}

DragScroll::DragScroll(QScrollArea* area) : QObject(area), area_(area) {}

void DragScroll::watch(QWidget* widget) {
    // Returning before the loop leaves out the whole subtree, not just this widget.
    if (keeps_own_drags(widget)) return;
    widget->installEventFilter(this);  // installing twice keeps one filter
    for (QObject* child : widget->children())
        if (child->isWidgetType()) watch(static_cast<QWidget*>(child));
}

void DragScroll::notify_subtree(QEvent::Type type) {
    if (!area_) return;
    QWidget* root = area_->viewport();
    QList<QPointer<QWidget>> widgets{root};
    for (QWidget* w : root->findChildren<QWidget*>()) widgets.append(w);
    for (const QPointer<QWidget>& w : widgets) {
        if (!w) continue;  // a handler may free widgets of the subtree
        // A button that is no longer down does not click when the mouse is released over it.
        if (type == scroll_begin_event())
            if (auto* button = qobject_cast<QAbstractButton*>(w.data())) button->setDown(false);
        QEvent event(type);
        QCoreApplication::sendEvent(w, &event);
    }
}

bool DragScroll::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // The child is still being built: look at its kind once it is complete.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            QTimer::singleShot(0, this, [this, added = QPointer<QWidget>(static_cast<QWidget*>(child))] {
                // The child may have been deleted before the timer fired.
                if (added) watch(added);
            });
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        break;
    default:
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (from_touch(mouse) || !area_) return false;
    if (event->type() != QEvent::MouseMove) {
        if (mouse->button() != Qt::LeftButton) return false;
        // The state is reset before the end is announced, so handlers see dragging() as false, and
        // a release that travels on to a watched parent does not announce it twice. A new press
        // also ends a drag whose release never arrived.
        const bool ended = dragging_;
        travelled_ = 0;
        dragging_ = false;
        button_down_ = event->type() == QEvent::MouseButtonPress;
        last_position_ = mouse->globalPosition();
        if (ended) notify_subtree(scroll_end_event());
        return false;
    }
    if (!button_down_ || !(mouse->buttons() & Qt::LeftButton)) return false;
    // An event that a child ignored reaches its parents too; it moves nothing there.
    const QPointF motion = mouse->globalPosition() - last_position_;
    last_position_ = mouse->globalPosition();
    // This sums the path, not the distance from the press: 5 pixels right and 5 back make 10,
    // which starts a drag.
    travelled_ += std::hypot(motion.x(), motion.y());
    if (!dragging_ && travelled_ > DRAG_THRESHOLD) {
        dragging_ = true;
        notify_subtree(scroll_begin_event());
    }
    if (!dragging_) return false;
    // Subtracting makes the content follow the pointer: moving down 12 takes the value from 100 to
    // 88. A bar switched off by policy locks its axis.
    if (area_->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        area_->verticalScrollBar()->setValue(area_->verticalScrollBar()->value() - qRound(motion.y()));
    if (area_->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        area_->horizontalScrollBar()->setValue(area_->horizontalScrollBar()->value() - qRound(motion.x()));
    // Swallowing the move also keeps the button under the pointer from going down again.
    return true;
}

}  // namespace jz
