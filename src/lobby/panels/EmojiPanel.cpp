/*
 * Fills a sheet with a grid of sticker buttons, in the order given by StickerView::panel_order().
 * cell_size() derives the button side from the host's width, and each button hands its id to
 * send(), which posts it as a chat message of kind "sticker".
 */
#include "EmojiPanel.h"

#include <QGridLayout>
#include <algorithm>

#include "JorviZetApp.h"
#include "StickerView.h"
#include "UiKit.h"
#include "ModalHost.h"

namespace jz {

// A host 390 wide gives (390 - 72) / 4 = 79, and from 460 upwards it stays at 97. Widths below 72
// give 0 instead of a negative size.
int EmojiPanel::cell_size(int host_width) {
    return std::max(0, (std::min(host_width, DIALOG_WIDTH) - 72) / COLUMNS);
}

void EmojiPanel::build() {
    SheetOptions options;
    options.height_ratio = 0.62;
    options.dialog_width = DIALOG_WIDTH;
    options.dialog_height = DIALOG_HEIGHT;
    QWidget* column = make_sheet(QStringLiteral("快捷表情"), options);
    // Relies on the header's first child being the title; if it is not a label, the alignment is
    // left alone. Only the left edge moves, by 20 pixels.
    if (auto* title = qobject_cast<QLabel*>(header->children().first())) {
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title->setGeometry(title->geometry().adjusted(20, 0, 0, 0));
    }

    const int cell = cell_size(lobby ? lobby->size().width() : width());
    auto* grid_holder = new QWidget;
    auto* grid = new QGridLayout(grid_holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(GAP);
    grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const BoxStyle face = UiKit::box(QColor(0xff, 0xfa, 0xf2), 16, UiKit::CREAM_BORDER, 1, 3,
                                     QColor::fromRgbF(0.45f, 0.3f, 0.1f, 0.1f));
    const BoxStyle pressed = UiKit::box(QColor(0xff, 0xee, 0xc8), 16);
    int index = 0;
    for (const QString& id : StickerView::panel_order()) {
        Pressable* button = UiKit::pressable([this, id] { send(id); }, face, pressed, {cell, cell});
        button->setObjectName(id);
        UiKit::add(UiKit::centered_row(button, 0), StickerView::make(id, int(cell * 0.72)));
        // Fills row by row: index 5 lands in row 1, column 1.
        grid->addWidget(button, index / COLUMNS, index % COLUMNS);
        ++index;
    }
    UiKit::add(column, grid_holder, 1);
}

void EmojiPanel::send(const QString& id) {
    if (!app || refused(app->send_chat(id.toStdString(), "sticker"))) return;
    close();
}

}  // namespace jz
