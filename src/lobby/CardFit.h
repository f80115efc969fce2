#pragma once
// Sizing a shadowed card to its content: its face is given a width, gets the height its layout
// needs for it, and is placed by its face (the widget itself keeps room for the shadow around).
#include <QRect>
#include <QSize>

class QWidget;

namespace jz {

class Panel;
struct BoxStyle;

// The face size of `card` at `face_width`, as high as its content needs.
QSize fitted_face(const Panel* card, int face_width);
// Sets the card's geometry so its face covers `face`.
void place_face(Panel* card, const QRect& face);
// The same for any widget that keeps room for the shadow of `style` around its face.
void place_face(QWidget* widget, const BoxStyle& style, const QRect& face);

}  // namespace jz
