/*
 * Shows the room's chat in a sheet with two pages, switched by the tabs in its header. build()
 * fills the list from the snapshot once; afterwards chat_added appends one row per message. Typed
 * text, quick emoji and phrases all pass through send(), which adds no row itself. The show and
 * hide events and the destructor report through set_open() whether the panel is on the screen.
 */
#include "ChatPanel.h"

#include <memory>

#include <QLayout>
#include <QScrollBar>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "JorviZetApp.h"
#include "RoomService.h"
#include "ChatRow.h"
#include "StickerView.h"
#include "UiKit.h"
#include "FieldEnd.h"
#include "ModalHost.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"

namespace jz {

namespace {

constexpr int BAR_BUTTON = 48;

}  // namespace

// A widget destroyed while visible is hidden by the base destructor, when the hideEvent() override
// no longer applies. The open flag is therefore cleared here, while controller_ still exists.
ChatPanel::~ChatPanel() { set_open(false); }

void ChatPanel::build() {
    // set_open() works through this pointer and does nothing while it is null, so it is set before
    // anything else.
    controller_ = app;
    const bool landscape = lobby && lobby->is_landscape();
    const int W = lobby ? lobby->size().width() : width();
    // Must be known before build_chat_page(), whose rows use it. In portrait a width of 390 gives
    // 241, and from about 404 upwards the limit of 250 applies.
    bubble_width_ = landscape ? 330 : std::min(250, int(0.62 * W));

    tabs_ = segmented({QStringLiteral("聊天"), QStringLiteral("快捷")}, 0, [this](int index) { show_page(index); }, true);
    SheetOptions options;
    options.title_node = tabs_;
    QWidget* column = make_sheet({}, options);
    // The header's height beyond HEADER_HEIGHT is the inset at its top, and the tabs move down by
    // it: an inset of 20 puts them at y = 26. Their width leaves 58 pixels free at the right in
    // portrait (14 + W - 72).
    const int top_inset = header->height() - HEADER_HEIGHT;
    tabs_->setGeometry(14, top_inset + 6, (landscape ? 560 : W) - 72, 46);
    column->layout()->setSpacing(10);

    chat_page_ = UiKit::add(column, UiKit::vbox(10), 1);
    phrase_page_ = UiKit::add(column, UiKit::vbox(10), 1);
    build_chat_page(chat_page_);
    build_phrase_page(phrase_page_);
    // Both pages share the column, so one has to be hidden; this matches the tab selected at the
    // start.
    phrase_page_->hide();

    set_open(true);
    if (app) {
        app->mark_chat_read();
        // The history is already in the list, so the signal only brings later messages. With this
        // as the context object, the connection ends together with the panel.
        connect(app, &JorviZetApp::chat_added, this, [this](const nlohmann::json& message) {
            add_row(message);
            if (app) app->mark_chat_read();
            UiKit::scroll_to_bottom(list_);
        });
    }
    UiKit::scroll_to_bottom(list_);
}

void ChatPanel::build_chat_page(QWidget* page) {
    list_ = new ScrollColumn(10);
    list_->setObjectName(QStringLiteral("ChatList"));
    UiKit::add(page, list_, 1);
    // The list grows at its end; keep the newest message in view as the rows are laid out, unless
    // the reader has scrolled back.
    connect(list_->verticalScrollBar(), &QScrollBar::rangeChanged, list_,
            [bar = list_->verticalScrollBar(), last = std::make_shared<int>(0)](int, int maximum) {
                // Compares the position with the previous maximum, since the new one has already
                // moved away. With a last maximum of 400, a reader at 399 is taken to a new
                // maximum of 460, and one at 300 stays there. The 2 pixels allow for a position
                // just short of the end.
                if (bar->value() >= *last - 2) bar->setValue(maximum);
                *last = maximum;
            });
    if (app)
        for (const nlohmann::json& message : read_list(app->snapshot(), "chats")) add_row(message);

    QWidget* bar = UiKit::add(page, UiKit::hbox(10));
    // The send button's shadow takes room above and below its face: the sticker button and the
    // field keep the same room, so the three faces line up.
    const BoxStyle send_face =
        UiKit::box(UiKit::BLUE, 14, Qt::transparent, 0, 5, QColor::fromRgbF(0.1f, 0.35f, 0.9f, 0.35f));
    const QMargins room = send_face.room();
    Pressable* sticker = UiKit::pressable(
        [this] {
            if (lobby) lobby->open_modal(ModalScripts::by_name(QStringLiteral("emoji")));
        },
        UiKit::box(QColor(0xff, 0xe3, 0xa3), 14), std::nullopt, {BAR_BUTTON, BAR_BUTTON});
    sticker->setObjectName(QStringLiteral("StickerButton"));
    sticker->setFixedSize(BAR_BUTTON, BAR_BUTTON);
    UiKit::add(UiKit::centered_row(sticker, 0), StickerView::make(QStringLiteral("E01"), 34));
    UiKit::add(bar, UiKit::margin(sticker, 0, room.top(), 0, room.bottom()));

    input_ = UiKit::line_edit({}, QStringLiteral("输入消息..."), int(RoomService::MAX_CHAT_LENGTH));
    input_->setObjectName(QStringLiteral("ChatInput"));
    // Lets the field shrink to about four characters, so the bar still fits a narrow sheet.
    input_->setMinimumWidth(input_->fontMetrics().averageCharWidth() * 4);
    input_->setMinimumHeight(BAR_BUTTON);
    connect(input_, &QLineEdit::returnPressed, this, [this] { send_input(); });
    JZIcon* smile = JZIcon::make(QStringLiteral("smile"), 22, UiKit::MUTED);  // decoration only
    smile->setObjectName(QStringLiteral("InputSmile"));
    UiKit::add(bar, UiKit::margin(FieldEnd::make(input_, smile, 12), 0, room.top(), 0, room.bottom()), 1);

    Pressable* send_button = UiKit::pressable([this] { send_input(); }, send_face, std::nullopt, {BAR_BUTTON, BAR_BUTTON});
    send_button->setObjectName(QStringLiteral("SendButton"));
    UiKit::add(UiKit::centered_row(send_button, 0), JZIcon::make(QStringLiteral("send"), 24, UiKit::WHITE));
    UiKit::add(bar, send_button);

    QWidget* quick = UiKit::add(page, UiKit::hbox(10));
    for (const QString& emoji : QUICK) {
        Pressable* button = UiKit::pressable([this, emoji] { send(emoji); },
                                             UiKit::box(UiKit::WHITE, 14, UiKit::CREAM_BORDER, 1), std::nullopt, {0, 50});
        button->setObjectName(QStringLiteral("Quick"));
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        UiKit::add(UiKit::centered_row(button, 0), UiKit::raw_label(emoji, 24, UiKit::INK, false, Qt::AlignHCenter));
        UiKit::add(quick, button, 1);
    }
}

void ChatPanel::build_phrase_page(QWidget* page) {
    auto* phrases = new ScrollColumn(10);
    UiKit::add(page, phrases, 1);
    for (const QString& phrase : PHRASES) {
        Pressable* card = row_card(
            [this, phrase] {
                // The phrase is translated before it is sent, so the message carries the text in
                // the sender's language rather than the key.
                send(QString::fromStdString(I18n::text(phrase.toStdString())));
                // Returns to the chat tab whatever send() reported.
                tabs_->select(0);
            },
            54);
        card->setObjectName(QStringLiteral("Phrase"));
        QWidget* row = UiKit::centered_row(card, 0);
        row->layout()->setContentsMargins(18, 0, 18, 0);
        UiKit::add(row, UiKit::label(phrase, 16, UiKit::INK, true), 1);
        UiKit::add(phrases->column(), card);
    }
}

// Rows may have been added while the chat page was hidden, so coming back to it scrolls to the
// newest one.
void ChatPanel::show_page(int index) {
    chat_page_->setVisible(index == 0);
    phrase_page_->setVisible(index == 1);
    if (index == 0) UiKit::scroll_to_bottom(list_);
}

// Used for the history and for new messages alike. Without an app the row is built with an empty
// local id and an empty sender record.
void ChatPanel::add_row(const nlohmann::json& message) {
    const QString local = app ? app->local_id() : QString();
    const nlohmann::json sender = app ? app->member(read_string(message, "sender")) : nlohmann::json::object();
    UiKit::add(list_->column(), ChatRow::make(message, local, sender, bubble_width_));
}

// Without an app nothing is sent and the result is false, so the caller keeps its text.
bool ChatPanel::send(const QString& text) {
    if (!app) return false;
    return !refused(app->send_chat(text.toStdString(), "text"));
}

void ChatPanel::send_input() {
    // Clears the field only for an accepted message; a refused one stays for editing.
    if (send(input_->text())) input_->clear();
}

void ChatPanel::set_open(bool open) {
    // Goes through the guarded controller_, so a call before build() or after the controller's
    // destruction has no effect.
    if (controller_) controller_->set_chat_open(open);
}

// build() sets the flag once; this restores it when a hidden panel is shown again.
void ChatPanel::showEvent(QShowEvent* event) {
    JZModal::showEvent(event);
    set_open(true);
}

void ChatPanel::hideEvent(QHideEvent* event) {
    JZModal::hideEvent(event);
    set_open(false);
}

}  // namespace jz
