#pragma once
// Press feedback and fades reach everything drawn inside a Pressable: its face, and every toolkit
// widget within it (captions, icons, pictures, panels), which paint through the transform and
// opacity of their pressed or faded Pressable ancestors. A custom widget that should shrink and
// fade with its button calls apply_modulation on its painter first.
//
//   void MyWidget::paintEvent(QPaintEvent*) { QPainter p(this); apply_modulation(p, this); ... }
#include <QColor>
#include <QPixmap>
#include <QTransform>

class QPainter;
class QWidget;

namespace jz {

struct Modulation {
    QTransform transform;  // in the widget's own coordinates
    qreal opacity = 1;
    bool identity() const { return transform.isIdentity() && opacity >= 1; }
};

// The combined scale and opacity of `widget` (when it is a Pressable) and its Pressable ancestors.
Modulation modulation_of(const QWidget* widget);
void apply_modulation(QPainter& painter, const QWidget* widget);

// A copy of `picture` with every channel multiplied by `color`'s (alpha included): the dimmed
// look of an offline member's picture. White gives the picture unchanged.
QPixmap modulated(const QPixmap& picture, const QColor& color);

}  // namespace jz
