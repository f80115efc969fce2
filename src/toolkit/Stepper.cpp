/*
 * Two round buttons feed one signed step method, which after construction is the one place that
 * changes the value, redraws the number, dims a button at its limit and reports the result. The
 * range check sits in that method, so a dimmed button still takes presses, but they change and
 * report nothing.
 */
#include "Stepper.h"

#include <QHBoxLayout>

#include "Caption.h"
#include "Pressable.h"
#include "UiKit.h"

namespace jz {

Stepper::Stepper(int value, int min_value, int max_value, std::function<void(int)> on_change, QWidget* parent)
    : Panel(UiKit::box(UiKit::WHITE, 24, UiKit::CREAM_BORDER, 1, 3, QColor::fromRgbF(0.4f, 0.3f, 0.2f, 0.1f)), parent),
      value_(value),
      min_(min_value),
      max_(max_value),
      on_change_(std::move(on_change)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 3, 3, 3);
    row->setSpacing(6);
    row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QColor face("#f6f1ea");
    minus_ = UiKit::round_icon_button("minus", [this] { step(-1); }, 42, face);
    plus_ = UiKit::round_icon_button("plus", [this] { step(1); }, 42, face);
    value_label_ = UiKit::raw_label(QString::number(value_), 18, UiKit::INK, true, Qt::AlignHCenter);
    value_label_->setFixedSize(40, 44);
    row->addWidget(minus_);
    row->addWidget(value_label_);
    row->addWidget(plus_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    refresh();
}

void Stepper::step(int delta) {
    const int next = value_ + delta;
    if ((delta < 0 && value_ <= min_) || (delta > 0 && value_ >= max_)) return;
    value_ = next;
    refresh();
    // Called from a local copy and as the last act, so the function object outlives on_change_ if
    // the call destroys this stepper.
    if (auto callback = on_change_) callback(value_);
}

void Stepper::refresh() {
    value_label_->setText(QString::number(value_));
    minus_->set_opacity(value_ > min_ ? 1.0 : 0.4);
    plus_->set_opacity(value_ < max_ ? 1.0 : 0.4);
}

}  // namespace jz
