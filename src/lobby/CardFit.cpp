#include "CardFit.h"

#include <QLayout>

#include "BoxStyle.h"
#include "Panel.h"

namespace jz {

QSize fitted_face(const Panel* card, int face_width) {
    // The card's layout fills its face: the widget keeps the shadow's room as contents margins.
    const QLayout* layout = card->layout();
    if (!layout) return {face_width, card->sizeHint().height() - card->style().room().top() - card->style().room().bottom()};
    return {face_width, layout->hasHeightForWidth() ? layout->heightForWidth(face_width) : layout->sizeHint().height()};
}

void place_face(Panel* card, const QRect& face) { place_face(card, card->style(), face); }

void place_face(QWidget* widget, const BoxStyle& style, const QRect& face) {
    widget->setGeometry(face.marginsAdded(style.room()));
}

}  // namespace jz
