#pragma once
// How the table screen lets its rebuilt widgets go.
#include <QWidget>

namespace jz {

// Hidden at once and freed after the current event: a widget may be the button being pressed.
inline void drop_widget(QWidget* widget) {
    if (!widget) return;
    widget->hide();
    widget->deleteLater();
}

template <typename List>
void drop_widgets(List& widgets) {
    for (auto& widget : widgets) drop_widget(widget);
    widgets.clear();
}

}  // namespace jz
