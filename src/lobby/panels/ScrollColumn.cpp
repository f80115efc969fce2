/*
 * Wraps a top-aligned column in a scroll area that sizes it to the viewport, and frees a layout's
 * widgets on request.
 */
#include "ScrollColumn.h"

#include <QLayout>
#include <QVBoxLayout>

#include "UiKit.h"

namespace jz {

ScrollColumn::ScrollColumn(int gap, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    layout->setAlignment(Qt::AlignTop);
    column_ = content;
    setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on
    UiKit::drag_scroll(this);
}

void ScrollColumn::empty(QWidget* container) {
    QLayout* layout = container->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        // takeAt() gives up only the layout item; the widget is still a child of the container and
        // must be deleted too. Deletion is immediate, so a widget's own handler must not empty its
        // container.
        delete item->widget();
        delete item;
    }
}

}  // namespace jz
