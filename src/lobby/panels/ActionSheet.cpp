/*
 * Puts a card over the dimmed page and fills it with either a column of actions or a confirm
 * dialog, depending on whether args.items is empty. The card is filled first, then measured, then
 * placed, because its height depends on its contents. Both forms get their buttons from
 * make_button(), which turns the flags of an ActionSheetItem into colours and connects the press
 * to the item's action.
 */
#include "ActionSheet.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "CardFit.h"
#include "UiKit.h"
#include "ModalHost.h"

namespace jz {

namespace {

const QString CANCEL = QStringLiteral("取消");

}  // namespace

void ActionSheet::build() {
    dim(0.45, true);
    // Without a lobby the sheet's own size serves as the area to place the card in.
    const QSize host = lobby ? lobby->size() : size();
    // Keeps at least 12 pixels free on each side, up to the maximum: a host 390 wide gives 366,
    // one 800 wide gives 420.
    const int width = std::min(host.width() - 24, MAX_WIDTH);
    const bool list = !args.items.empty();

    Panel* card = UiKit::panel(UiKit::box(UiKit::CREAM, 24, Qt::transparent, 0, 16, QColor::fromRgbF(0, 0, 0, 0.3f)));
    card->setObjectName(QStringLiteral("Card"));
    card->setParent(this);
    card_ = card;
    card->layout()->setContentsMargins(16, 18, 16, 16);
    QWidget* column = UiKit::add(card, UiKit::vbox(10));
    if (list) build_list(column);
    else build_confirm(column);

    const QSize face = fitted_face(card, width);
    const int x = (host.width() - width) / 2;
    // A confirm dialog is always centred; a list is centred only in landscape and otherwise sits
    // at the bottom edge.
    const bool centred = !list || (lobby && lobby->is_landscape());
    const qreal bottom_inset = lobby ? lobby->safe().bottom : 0;
    // For a host 800 high and a face of 300, centring gives y = 250. At the bottom with an inset
    // of 34, y is 454 and the card ends at 754, 12 pixels above the inset.
    const int y = centred ? (host.height() - face.height()) / 2
                          : host.height() - face.height() - 12 - static_cast<int>(bottom_inset);
    place_face(card, QRect(QPoint(x, y), face));
    card->show();
}

void ActionSheet::build_list(QWidget* column) {
    for (const ActionSheetItem& item : args.items) UiKit::add(column, make_button(item));
    // This item has no action, so pressing it only closes the sheet.
    ActionSheetItem cancel;
    cancel.text = CANCEL;
    cancel.muted = true;
    UiKit::add(column, make_button(cancel));
}

void ActionSheet::build_confirm(QWidget* column) {
    UiKit::add(column, UiKit::label(args.title, 19, UiKit::INK, true, Qt::AlignHCenter));
    if (!args.message.isEmpty()) {
        Caption* message = UiKit::label(args.message, 15, UiKit::MUTED, false, Qt::AlignHCenter);
        message->setWordWrap(true);
        // Wrapped within the card's width − 40; the card's margins take 32 of it.
        UiKit::add(column, UiKit::margin(message, 4, 0, 4, 0));
    }

    QWidget* row = UiKit::hbox(10);
    ActionSheetItem cancel;
    cancel.text = CANCEL;
    ActionSheetItem confirm;
    confirm.text = args.confirm;
    confirm.danger = args.danger;
    // The confirming button is either primary or danger, so it has exactly one of the two special
    // faces.
    confirm.primary = !args.danger;
    confirm.action = args.on_confirm;
    for (const ActionSheetItem& item : {cancel, confirm}) UiKit::add(row, make_button(item), 1);
    UiKit::add(column, row);
}

QWidget* ActionSheet::make_button(const ActionSheetItem& item) {
    BoxStyle face = UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1);
    std::optional<BoxStyle> pressed;
    // Primary wins over danger for the face, while the ink below tests danger first.
    if (item.primary) {
        face = UiKit::yellow_box(16);
        pressed = UiKit::yellow_box(16, true);
    } else if (item.danger) {
        face = UiKit::box(QColor(0xff, 0xf1, 0xf0), 16, UiKit::CORAL, 1);
    }
    const QColor ink = item.danger ? UiKit::CORAL : item.muted ? UiKit::MUTED : UiKit::INK;
    // The button needs its own copy: the item may be a local of build_list() or build_confirm()
    // that is gone by the time of the press.
    std::function<void()> action = item.action;
    Pressable* button = UiKit::pressable(
        [this, action] {
            close();
            if (action) action();
        },
        face, pressed, {0, BUTTON_HEIGHT});
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QWidget* row = UiKit::centered_row(button, 8);
    if (!item.icon.isEmpty()) UiKit::add(row, JZIcon::make(item.icon, 20, ink, UiKit::WHITE));
    UiKit::add(row, UiKit::label(item.text, 16, ink, true));
    if (item.primary) row->layout()->setContentsMargins(0, 0, 0, 5);
    return button;
}

}  // namespace jz
