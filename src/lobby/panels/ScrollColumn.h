#pragma once
// The vertically scrolling list of a panel: a frameless, see-through scroll area (drag to scroll
// with the mouse) whose content is a column with the given gap, kept to the top. Panels fill the
// column and empty it to redraw.
#include <QScrollArea>

namespace jz {

class ScrollColumn : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollColumn(int gap, QWidget* parent = nullptr);
    // The column inside; add rows with UiKit::add.
    QWidget* column() const { return column_; }
    // Frees every row of the column at once.
    void clear() { empty(column_); }
    // Frees every widget in `container`'s layout at once.
    static void empty(QWidget* container);

private:
    QWidget* column_;
};

}  // namespace jz
