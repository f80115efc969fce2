/*
 * Builds the invitation sheet from the app's room snapshot. The code and address are read once per
 * build, and the QR code, the labels and the copy buttons share those values, so they agree with
 * each other. A change in the room shows after the next build. Without an app the sheet is still
 * built, from an empty snapshot and an empty address.
 */
#include "InvitePanel.h"

#include <QLayout>

#include "JsonRead.h"
#include "I18n.h"
#include "JorviZetApp.h"
#include "QrView.h"
#include "UiKit.h"
#include "ModalHost.h"

namespace jz {

std::string InvitePanel::room_address(const JorviZetApp& app) {
    if (app.mode() == JorviZetApp::MODE_HOST) return app.local_address() + ":" + std::to_string(app.host_port());
    return app.host_address();
}

std::string InvitePanel::join_link(const std::string& code, const std::string& address) {
    return "jorvizet://join?room=" + code + "&host=" + address;
}

// The gaps are for reading; the copy button and the link use the code without them.
QString InvitePanel::spaced(const QString& code) {
    QStringList characters;
    for (const QChar c : code) characters << QString(c);
    return characters.join(QLatin1Char(' '));
}

void InvitePanel::build() {
    SheetOptions options;
    options.height_ratio = 0.78;
    options.dialog_width = 460;
    options.dialog_height = 560;
    QWidget* column = make_sheet(QStringLiteral("邀请好友"), options);
    const nlohmann::json snapshot = app ? app->snapshot() : nlohmann::json::object();
    const std::string code = read_string(snapshot, "roomId");
    const std::string address = app ? room_address(*app) : std::string();
    link_ = join_link(code, address);

    QrView* qr = QrView::make(link_, QR_PX);
    qr->setObjectName(QStringLiteral("InviteQr"));
    UiKit::add(column, qr, 0, Qt::AlignHCenter);
    UiKit::add(column, UiKit::raw_label(QString::fromStdString(read_string(snapshot, "roomName")), 18, UiKit::INK, true,
                                        Qt::AlignHCenter));
    Caption* code_label = UiKit::raw_label(spaced(QString::fromStdString(code)), 40, UiKit::INK, true, Qt::AlignHCenter);
    code_label->setObjectName(QStringLiteral("InviteCode"));
    UiKit::add(column, code_label);
    Caption* address_label = UiKit::raw_label(QString::fromStdString(I18n::format("地址 %s", {address})), 14,
                                              UiKit::MUTED, false, Qt::AlignHCenter);
    address_label->setObjectName(QStringLiteral("InviteAddress"));
    UiKit::add(column, address_label);
    Caption* hint = UiKit::label(QStringLiteral("让朋友连接同一 Wi-Fi 或你的热点，在首页扫码或输入房间码加入。"), 13,
                                 UiKit::MUTED, false, Qt::AlignHCenter);
    hint->setWordWrap(true);
    UiKit::add(column, hint);
    UiKit::add(column, UiKit::spacer());

    // On a narrow phone the copy icon gives its room to the caption.
    const bool narrow = lobby && !lobby->is_landscape() && lobby->size().width() < 440;
    QWidget* buttons = UiKit::add(column, UiKit::hbox(12));
    // The button callbacks run after build has returned, so they capture these copies by value.
    const QString code_text = QString::fromStdString(code);
    const QString address_text = QString::fromStdString(address);
    // Without an icon name the button shows its caption alone. This holds for a portrait host up
    // to 439 wide; at 440 the icon is back.
    Pressable* copy_code = UiKit::primary_button(
        QStringLiteral("复制房间码"),
        [this, code_text] {
            if (lobby) lobby->copy_text(code_text, QStringLiteral("房间码已复制"));
        },
        52, narrow ? QString() : QStringLiteral("copy"), 16);
    copy_code->setObjectName(QStringLiteral("CopyCode"));
    // Ignored makes the layout disregard the caption's width, so two buttons with equal stretch
    // share the row evenly however long the translated captions are.
    copy_code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    UiKit::add(buttons, copy_code, 1);
    Pressable* copy_address = UiKit::secondary_button(
        QStringLiteral("复制地址"),
        [this, address_text] {
            if (lobby) lobby->copy_text(address_text, QStringLiteral("地址已复制"));
        },
        52, 16);
    copy_address->setObjectName(QStringLiteral("CopyAddress"));
    // An explicit minimum width would still hold under the Ignored policy, so it is lifted to let
    // the button shrink to its half.
    copy_address->setMinimumWidth(0);
    copy_address->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    UiKit::add(buttons, copy_address, 1);
}

}  // namespace jz
