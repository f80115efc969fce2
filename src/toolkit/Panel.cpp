/*
 * Paints a BoxStyle behind its children and reserves the style's room as contents margins, so a
 * layout keeps them clear of the shadow.
 */
#include "Panel.h"

#include <QPainter>

#include "PaintModulation.h"

namespace jz {

Panel::Panel(const BoxStyle& style, QWidget* parent) : QWidget(parent) { set_style(style); }

void Panel::set_style(const BoxStyle& style) {
    style_ = style;
    setContentsMargins(style_.room());
    update();
}

void Panel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    apply_modulation(painter, this);
    style_.paint(painter, rect(), style_.room());
}

}  // namespace jz
