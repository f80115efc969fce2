/*
 * Lays out the choices as buttons in one row and holds the selection as an index. Presses and
 * direct calls both go through select(), which stores the index, repaints all items through
 * redraw() and then tells the callback.
 */
#include "SegmentedControl.h"

#include <QHBoxLayout>

#include "UiKit.h"

namespace jz {

namespace {

const QColor SELECTED_SHADOW = QColor::fromRgbF(0, 0, 0, 0.12f);

// The selected item's face; the others get the same room with nothing drawn, so nothing moves.
BoxStyle item_face(bool selected) {
    return selected ? UiKit::box(UiKit::WHITE, 13, Qt::transparent, 0, 3, SELECTED_SHADOW)
                    : UiKit::box(Qt::transparent, 13, Qt::transparent, 0, 3, Qt::transparent);
}

}  // namespace

SegmentedControl::SegmentedControl(const QStringList& items, int selected, std::function<void(int)> on_select,
                                   bool dark)
    : Panel(UiKit::box(dark ? QColor::fromRgbF(1, 1, 1, 0.12f) : QColor(0xec, 0xe3, 0xd4), 16)),
      selected_(selected), on_select_(std::move(on_select)), dark_(dark) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    for (int i = 0; i < items.size(); ++i) {
        // Every button starts with the idle face; the redraw() after the loop marks the selected
        // one.
        Pressable* button = UiKit::pressable([this, i] { select(i); }, item_face(false), std::nullopt, {0, 40});
        // Ignoring the width hint keeps a long caption from widening its button, so the equal
        // stretch yields equal widths.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        Caption* caption = UiKit::label(items[i], 15, UiKit::MUTED, true, Qt::AlignHCenter);
        UiKit::add(UiKit::centered_row(button, 0), caption);
        row->addWidget(button, 1);
        items_.push_back({button, caption});
    }
    redraw();
}

void SegmentedControl::select(int index) {
    selected_ = index;
    redraw();
    // Runs last, so the callback already sees the new selection. It is called through a copy,
    // which stays alive even if the callback destroys this control, and no member is touched
    // afterwards.
    if (auto callback = on_select_) callback(index);
}

void SegmentedControl::redraw() {
    const QColor idle = dark_ ? QColor::fromRgbF(1, 1, 1, 0.75f) : UiKit::MUTED;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const bool on = i == selected_;
        items_[static_cast<size_t>(i)].button->set_faces(item_face(on));
        items_[static_cast<size_t>(i)].caption->set_color(on ? UiKit::INK : idle);
    }
}

}  // namespace jz
