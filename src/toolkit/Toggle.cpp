/*
 * A press flips the stored state, schedules a repaint and then reports the new state. Painting
 * derives the track colour and knob position from that state alone.
 */
#include "Toggle.h"

#include <QEvent>
#include <QPainter>

#include "PaintModulation.h"
#include "JZSound.h"
#include "UiKit.h"

namespace jz {

Toggle::Toggle(bool on, std::function<void(bool)> on_change, bool enabled, QWidget* parent)
    : Pressable({}, std::nullopt, std::nullopt, {52, 44}, parent), on_(on), on_change_(std::move(on_change)) {
    setFixedSize(52, 44);
    JZSound::tag(this, "sfx_ui_select");
    set_on_press([this] {
        on_ = !on_;
        update();
        if (auto callback = on_change_) callback(on_);
    });
    setEnabled(enabled);
    // Set here as well, because setEnabled(true) on an enabled widget sends no EnabledChange
    // event.
    set_opacity(enabled ? 1.0 : 0.6);
}

QRectF Toggle::track_rect() const { return {0, 8, 52, 30}; }

QRectF Toggle::knob_rect() const {
    const QRectF track = track_rect();
    // The knob keeps a gap of 2 on either side: off it spans x 2 to 28, on 24 to 50 of 52.
    return {track.left() + (on_ ? 24 : 2), track.top() + 2, 26, 26};
}

void Toggle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) set_opacity(isEnabled() ? 1.0 : 0.6);
    Pressable::changeEvent(event);
}

void Toggle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    apply_modulation(painter, this);
    UiKit::box(on_ ? UiKit::BLUE : QColor("#dcdce4"), 15).paint_face(painter, track_rect());
    const BoxStyle knob = UiKit::box(UiKit::WHITE, 13, Qt::transparent, 0, 3, QColor::fromRgbF(0, 0, 0, 0.2f));
    knob.paint_shadow(painter, knob_rect());
    knob.paint_face(painter, knob_rect());
}

}  // namespace jz
