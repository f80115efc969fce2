#pragma once
// Mouse drag-to-scroll for a QScrollArea on devices without a touch screen: once the pointer has
// travelled more than 8 pixels with the left button held, the content follows it, and a button
// pressed where the drag began is released without firing. Sliders, spin boxes, text fields and
// nested scroll areas keep their own drags. Attach through UiKit::drag_scroll(area).
//
// Widgets inside the area receive scroll_begin_event() when a drag starts and scroll_end_event()
// when it ends (Pressable cancels its press on the first).
#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QScrollArea;
class QWidget;

namespace jz {

class DragScroll : public QObject {
    Q_OBJECT
public:
    static constexpr qreal DRAG_THRESHOLD = 8;

    // Adds drag-to-scroll to `area` unless `touch_screen` (the platform's touch scrolling applies then).
    static QScrollArea* attach(QScrollArea* area, bool touch_screen);
    static bool touch_screen_present();
    static QEvent::Type scroll_begin_event();
    static QEvent::Type scroll_end_event();

    bool dragging() const { return dragging_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit DragScroll(QScrollArea* area);
    void watch(QWidget* widget);
    void notify_subtree(QEvent::Type type);

    QPointer<QScrollArea> area_;
    qreal travelled_ = 0;
    bool button_down_ = false;
    bool dragging_ = false;
    QPointF last_position_;
};

}  // namespace jz
