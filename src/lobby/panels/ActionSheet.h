#pragma once
// The panel behind "sheet" and "confirm": a card of actions when the arguments carry items (with
// "取消" last), else a confirm dialog with a title, a message, "取消" and the confirming button.
// The card closes before the pressed action runs, so an action may open another panel.
#include "JZModal.h"

namespace jz {

class ActionSheet : public JZModal {
    Q_OBJECT
public:
    static constexpr int MAX_WIDTH = 420;
    static constexpr int BUTTON_HEIGHT = 52;

    // The card holding the buttons (or the dialog's texts and buttons).
    QWidget* card() const { return card_; }

protected:
    void build() override;

private:
    // A button of the card; pressing it closes the sheet, then runs `action`.
    QWidget* make_button(const ActionSheetItem& item);
    void build_list(QWidget* column);
    void build_confirm(QWidget* column);

    QWidget* card_ = nullptr;
};

}  // namespace jz
