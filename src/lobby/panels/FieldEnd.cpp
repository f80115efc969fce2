#include "FieldEnd.h"

#include <QGridLayout>

#include "InputField.h"
#include "UiKit.h"

namespace jz {

QWidget* FieldEnd::make(InputField* field, QWidget* end, int inset) {
    auto* holder = new QWidget;
    auto* overlay = new QGridLayout(holder);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(field, 0, 0);
    // The text keeps its room at the start; the end makes room for the button.
    field->setTextMargins(field->textMargins().left(), 0, end->minimumSizeHint().width() + inset, 0);
    auto* place = new QWidget;
    auto* line = new QHBoxLayout(place);
    line->setContentsMargins(0, 0, inset, 0);
    line->addWidget(end);
    overlay->addWidget(place, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return holder;
}

}  // namespace jz
