#pragma once
// A number picker pill: minus button, value, plus button. It keeps its value itself; each press
// moves it by one within [min, max] and calls `on_change` with the new value. A button that cannot
// move the value is drawn at 40 % and only clicks. Make steppers with UiKit::stepper; rebuild one
// to show a change made elsewhere.
#include <functional>

#include "Panel.h"

namespace jz {

class Caption;
class Pressable;

class Stepper : public Panel {
    Q_OBJECT
public:
    Stepper(int value, int min_value, int max_value, std::function<void(int)> on_change, QWidget* parent = nullptr);

    int value() const { return value_; }
    Pressable* minus_button() const { return minus_; }
    Pressable* plus_button() const { return plus_; }
    Caption* value_label() const { return value_label_; }

private:
    void step(int delta);
    void refresh();

    int value_;
    int min_;
    int max_;
    std::function<void(int)> on_change_;
    Pressable* minus_;
    Pressable* plus_;
    Caption* value_label_;
};

}  // namespace jz
