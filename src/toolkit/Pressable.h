#pragma once
// The base of every button: takes keyboard focus only with a focus face, shows a pointing hand, and while the
// pointer holds it down draws itself and its children at 0.97 about its centre (PaintModulation.h).
// With a `normal` face it paints that box (the `pressed` face while held, else `normal` again);
// without one it is an invisible tappable area. `min_size` is the face's; a shadowed face adds its
// room around it (BoxStyle.h). `on_press` runs on a click (press and release on the button); the
// sound service plays the button's press sound then, as for every button of the app.
//
//   auto* b = UiKit::pressable([] { ... }, UiKit::box(UiKit::WHITE, 16));
//   JZSound::tag(b, "sfx_ui_back");   // or "none"; untagged buttons click
//   b->set_opacity(0.4);                        // fades the button and its content
//
// Content goes in as child widgets (UiKit::centered_row(b) etc.); the button's size hint grows to fit it.
#include <QAbstractButton>
#include <functional>
#include <optional>

#include "BoxStyle.h"

namespace jz {

class Pressable : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr qreal PRESSED_SCALE = 0.97;

    explicit Pressable(std::function<void()> on_press = {}, std::optional<BoxStyle> normal = std::nullopt,
                       std::optional<BoxStyle> pressed = std::nullopt, QSize min_size = {44, 44},
                       QWidget* parent = nullptr);

    void set_faces(std::optional<BoxStyle> normal, std::optional<BoxStyle> pressed = std::nullopt);
    // The face drawn while the button has keyboard focus: with one, Tab reaches the button and
    // Space, Enter or Return press it; pointer presses still leave the focus where it is.
    void set_focus_face(std::optional<BoxStyle> focused);
    void set_on_press(std::function<void()> on_press) { on_press_ = std::move(on_press); }
    // The face drawn now: the pressed face while held down, the focus face while focused; none for
    // an invisible button.
    std::optional<BoxStyle> current_face() const;
    // 0.97 while held down, else 1.
    qreal press_scale() const;
    // Fades the button with everything in it (the stepper's unusable buttons, disabled switches).
    void set_opacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Follows the down state into the face, shadow and scale; call after QAbstractButton::setDown.
    void sync_press_state();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void clicked_now();

    std::function<void()> on_press_;
    std::optional<BoxStyle> normal_;
    std::optional<BoxStyle> pressed_;
    std::optional<BoxStyle> focused_;
    QSize min_size_;
    QMargins room_;
    qreal opacity_ = 1;
    bool shown_down_ = false;
};

}  // namespace jz
