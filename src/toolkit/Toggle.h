#pragma once
// The on/off switch: a 52 × 44 button with a 52 × 30 track (blue when on, grey when off) and a
// white knob that sits left when off and right when on. A press flips it and calls `on_change`
// with the new state; the switch keeps its state itself. Disabled, it is drawn at 60 % and
// ignores presses. Its press sound is "sfx_ui_select". Make switches with UiKit::toggle.
#include <functional>

#include "Pressable.h"

namespace jz {

class Toggle : public Pressable {
    Q_OBJECT
public:
    Toggle(bool on, std::function<void(bool)> on_change, bool enabled = true, QWidget* parent = nullptr);

    bool is_on() const { return on_; }
    // The knob in widget coordinates.
    QRectF knob_rect() const;
    QRectF track_rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool on_;
    std::function<void(bool)> on_change_;
};

}  // namespace jz
