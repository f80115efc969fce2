// The landscape room page's right panel: the room's chat inline (history, quick emoji, input,
// sticker and send buttons) and the member list with the host's kick buttons, in two tabs.
#include <QLayout>
#include <QScrollBar>
#include <QTimer>

#include "JsonRead.h"
#include "I18n.h"
#include "RoomService.h"
#include "AvatarView.h"
#include "CardFit.h"
#include "ChatRow.h"
#include "LobbyApp.h"
#include "LobbyScreen.h"
#include "UiKit.h"
#include "WideRoomPage.h"
#include "JZModal.h"
#include "ModalScripts.h"
#include "ScrollColumn.h"
#include "SegmentedControl.h"

namespace jz {

namespace {

// Shared by the quick emoji, the input, the sticker button and the send button, so both bottom
// rows of the chat tab keep one height.
constexpr int ROW_BUTTON = 48;
QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the panel for the selected tab only. Both tabs fill the same scroll column, and
// chat_scroll and chat_list are pointed at the new widgets before a row is added, because
// _add_chat_row() appends to whatever chat_list holds.
void WideRoomPage::_build_right(const nlohmann::json& snapshot) {
    Panel* panel = _glass_panel(24);
    panel->setObjectName(QStringLiteral("RightPanel"));
    const SafeInsets safe = lobby->safe();
    // The column is anchored to the right and bottom edges, inside the safe insets. With W() 1280,
    // H() 720, a pad of 16, right_w 300, safe.right 0 and safe.bottom 20, x is 964 and the height
    // 668, so the panel ends at 684, one pad above the inset.
    const QRectF face(W() - pad - safe.right - layout_.right_w, pad, layout_.right_w, H() - 2 * pad - safe.bottom);
    place_face(panel, face.toRect());
    QWidget* column = UiKit::vbox(10);
    column->layout()->setContentsMargins(14, 14, 14, 14);
    UiKit::add(panel, column);

    const int members = static_cast<int>(read_list(snapshot, "members").size());
    QWidget* head = UiKit::add(column, UiKit::hbox(10));
    SegmentedControl* tabs = JZModal::segmented(
        {QStringLiteral("聊天"), QStringLiteral("成员 (%d)")}, right_tab,
        [this](int index) {
            // The control is freed by the rebuild: switch once its press has finished.
            QTimer::singleShot(0, this, [this, index] { set_tab(index); });
        },
        true);
    tabs->setObjectName(QStringLiteral("Tabs"));
    // The second tab is created with the bare "%d" pattern as its caption; the formatted text with
    // the member count replaces it here. The count is taken at build time and changes with the
    // next rebuild.
    tabs->caption(1)->setText(q(I18n::format("成员 (%d)", {members})));
    UiKit::add(head, tabs, 1);
    Pressable* gear = _icon_button(QStringLiteral("gear"), [this] { _open_profile_or_settings(); }, 44);
    gear->setObjectName(QStringLiteral("PanelGear"));
    UiKit::add(head, gear);

    chat_scroll = new ScrollColumn(10);
    // The object name tells which tab's rows the shared column holds.
    chat_scroll->setObjectName(right_tab == 0 ? QStringLiteral("ChatList") : QStringLiteral("MemberList"));
    chat_list = chat_scroll->column();
    UiKit::add(column, chat_scroll, 1);
    add(QStringLiteral("ActionBar"), panel);

    if (right_tab == 1) {
        // This tab has no input. With the pointer cleared, chat_input() returns null and
        // _send_input() does nothing, even if the field of an earlier build has not been destroyed
        // yet.
        chat_input_field = nullptr;
        // Read once for the whole list, so every row agrees on whether kick buttons are offered.
        const bool host_device = room_app().is_host();
        for (const nlohmann::json& member : read_list(snapshot, "members"))
            UiKit::add(chat_list, _member_row(member, host_device));
        // The emoji row and the input bar belong to the chat tab. Leaving here also skips
        // mark_chat_read(), so building the member list does not mark messages as read.
        return;
    }

    // The rows go in before the scroll request below, which is meant to end at the newest message.
    for (const nlohmann::json& message : read_list(snapshot, "chats")) _add_chat_row(message);
    room_app().mark_chat_read();
    UiKit::scroll_to_bottom(chat_scroll.data());

    QWidget* quick = UiKit::add(column, UiKit::hbox(8));
    for (const QString& emoji : QUICK) {
        Pressable* button = UiKit::pressable([this, emoji] { _send(emoji); },
                                             UiKit::box(QColor::fromRgbF(1, 1, 1, 0.12f), 14), std::nullopt,
                                             {0, ROW_BUTTON});
        button->setObjectName(QStringLiteral("Quick"));
        // The Ignored policy drops the emoji's own width from the layout, and the equal stretch
        // then gives the buttons equal shares of the row.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        UiKit::add(UiKit::centered_row(button, 0), UiKit::raw_label(emoji, 22, UiKit::WHITE, false, Qt::AlignHCenter));
        UiKit::add(quick, button, 1);
    }

    QWidget* bar = UiKit::add(column, UiKit::hbox(8));
    InputField* input = UiKit::line_edit({}, QStringLiteral("输入消息..."), int(RoomService::MAX_CHAT_LENGTH));
    input->setObjectName(QStringLiteral("ChatInput"));
    input->setMinimumHeight(ROW_BUTTON);
    input->setMinimumWidth(40);
    input->setTextMargins(14, 0, 0, 0);
    const BoxStyle field = UiKit::box(QColor::fromRgbF(1, 1, 1, 0.1f), 14);
    // The same box is passed for both faces, so the field looks the same whichever of them is in
    // use.
    input->set_faces(field, field);
    // Starts from the field's current palette and changes three roles, so the other colours stay
    // as they were. White text and a half-transparent placeholder suit the translucent white fill.
    QPalette palette = input->palette();
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Highlight, QColor::fromRgbF(1, 1, 1, 0.3f));
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgbF(1, 1, 1, 0.5f));
    input->setPalette(palette);
    connect(input, &QLineEdit::returnPressed, this, [this] { _send_input(); });
    // _send_input() reads the text through this member, so it has to point at the field of the
    // latest build.
    chat_input_field = input;
    UiKit::add(bar, input, 1);
    Pressable* stickers = _icon_button(
        QStringLiteral("smile"), [this] { open_panel(QStringLiteral("emoji")); }, ROW_BUTTON);
    stickers->setObjectName(QStringLiteral("StickerButton"));
    UiKit::add(bar, stickers);
    Pressable* send = UiKit::pressable([this] { _send_input(); }, UiKit::box(QColor::fromRgbF(1, 1, 1, 0.16f), 14),
                                       std::nullopt, {ROW_BUTTON, ROW_BUTTON});
    send->setObjectName(QStringLiteral("SendButton"));
    send->setFixedSize(ROW_BUTTON, ROW_BUTTON);
    UiKit::add(UiKit::centered_row(send, 0), JZIcon::make(QStringLiteral("send"), 22, UiKit::WHITE));
    UiKit::add(bar, send);
}

// Appends one message to chat_list. While right_tab is 1 that column holds member rows, so call
// this only when the chat tab is the one built. The sender's member record is looked up by id, and
// the bubble width follows the panel: a right_w of 300 gives 200.
void WideRoomPage::_add_chat_row(const nlohmann::json& message) {
    LobbyApp& app = room_app();
    UiKit::add(chat_list, ChatRow::make(message, app.local_id(), app.member(read_string(message, "sender")),
                                        int(layout_.right_w) - 100, true));
}

// Builds a row from one member record of the snapshot. A record without "avatar" shows C01. The
// row keeps no link to the record, so a change of state shows only after a rebuild.
QWidget* WideRoomPage::_member_row(const nlohmann::json& member, bool host_device) {
    QWidget* row = UiKit::hbox(10);
    row->setObjectName(QStringLiteral("MemberRow"));
    UiKit::add(row, AvatarView::make(q(read_string(member, "avatar", "C01")), 44, UiKit::WHITE,
                                     q(read_string(member, "avatarData")), 2),
               0, Qt::AlignVCenter);
    QWidget* column = UiKit::add(row, UiKit::vbox(4), 1);
    // Decides two things: the own marker after the name, and that the local member gets no kick
    // button.
    const bool mine = q(read_string(member, "id")) == room_app().local_id();
    // The name as the member chose it; only the own marker is translated.
    const QString name = q(read_string(member, "name")) + (mine ? q(I18n::text("（你）")) : QString());
    Caption* caption = UiKit::raw_label(name, 16, UiKit::WHITE, true);
    caption->setObjectName(QStringLiteral("MemberName"));
    UiKit::add(column, caption);
    QWidget* tags = UiKit::add(column, UiKit::hbox(6));
    if (read_bool(member, "host")) UiKit::add(tags, UiKit::tag(QStringLiteral("房主"), UiKit::YELLOW, UiKit::INK_ON_YELLOW));
    if (read_bool(member, "ready")) UiKit::add(tags, UiKit::tag(QStringLiteral("已准备"), UiKit::MINT, UiKit::MINT_DARK));
    // A record without "online" counts as online, so the tag appears only when the field says
    // false.
    if (!read_bool(member, "online", true))
        UiKit::add(tags, UiKit::tag(QStringLiteral("离线"), QColor(0xf1, 0xe3, 0xe3), UiKit::CORAL));
    // The spacer takes the spare width, so the tags stay together at the left.
    UiKit::add(tags, UiKit::spacer());
    if (host_device && !mine) {
        // The closure keeps its own copy of the member, since the button outlives the list that
        // the caller loops over.
        Pressable* kick = UiKit::pressable([this, member] { _kick(member); },
                                           UiKit::box(QColor::fromRgbF(1, 0.36f, 0.36f, 0.2f), 12, UiKit::CORAL, 1),
                                           std::nullopt, {56, 36});
        kick->setObjectName(QStringLiteral("Kick"));
        kick->setFixedSize(56, 36);
        UiKit::add(UiKit::centered_row(kick, 0), UiKit::label(QStringLiteral("移出"), 13, QColor(0xff, 0xb3, 0xb3), true));
        UiKit::add(row, kick, 0, Qt::AlignVCenter);
    }
    return row;
}

// Only opens the confirm dialog; the kick itself is sent from on_confirm, so cancelling leaves the
// room unchanged.
void WideRoomPage::_kick(const nlohmann::json& member) {
    ModalArgs confirm;
    confirm.title = QStringLiteral("移出成员");
    confirm.message = q(I18n::format("确定把 %s 移出房间吗？", {read_string(member, "name")}));
    confirm.confirm = QStringLiteral("移出");
    confirm.danger = true;
    // Captures the screen and the member id instead of this page, because a resize can replace the
    // page while the dialog is open. If the screen is gone too, the callback returns without
    // kicking anyone.
    confirm.on_confirm = [screen = QPointer<LobbyScreen>(lobby), id = read_string(member, "id")] {
        if (!screen) return;
        LobbyApp& app = screen->lobby_app();
        const nlohmann::json result = app.kick(id);
        if (!read_bool(result, "ok")) screen->toast(app.error_text(read_string(result, "error")));
    };
    lobby->open_modal(ModalScripts::by_name(QStringLiteral("confirm")), confirm);
}

// Shared by the emoji buttons, which ignore the result, and _send_input(), which needs it to
// decide whether the field may be cleared.
bool WideRoomPage::_send(const QString& text) {
    LobbyApp& app = room_app();
    const nlohmann::json result = app.send_chat(text.toStdString());
    if (read_bool(result, "ok")) return true;
    lobby->toast(app.error_text(read_string(result, "error")));
    return false;
}

void WideRoomPage::_send_input() {
    // The text is cleared only after a successful send, so a refused message stays in the field
    // for another try.
    if (chat_input_field && _send(chat_input_field->text())) chat_input_field->clear();
}

}  // namespace jz
