/*
 * Builds one chat row as a tree of widgets. ChatRow::make reads the sender, kind and text from the
 * message, has head_line build the name and time, and takes either a sticker or a text_bubble as
 * content. The head line gets exactly one place: inside the bubble for one's own text, otherwise
 * in the column above the content. The side is set by a stretch before the column for one's own
 * rows and after it for others.
 */
#include "ChatRow.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QFontMetricsF>
#include <cmath>

#include "JsonRead.h"
#include "ProfileStore.h"
#include "AvatarView.h"
#include "StickerView.h"
#include "UiKit.h"

namespace jz {

namespace {

constexpr int TEXT_SIZE = 15;

// The cast is unchecked, so pass only containers whose layout is a box layout.
QBoxLayout* line_of(QWidget* container) { return static_cast<QBoxLayout*>(container->layout()); }

QWidget* head_line(const nlohmann::json& message, const nlohmann::json& sender, bool mine, bool dark) {
    const bool light_text = dark && !mine;
    const QColor name_color = light_text ? QColor::fromRgbF(1, 1, 1, 0.85f) : UiKit::INK;
    const QColor time_color = light_text ? QColor::fromRgbF(1, 1, 1, 0.5f) : UiKit::MUTED;
    Caption* name = nullptr;
    // "你" and "已离开" are captions to translate; a member's name goes through raw_label, so a name
    // that happens to match a source text stays as typed.
    if (mine) name = UiKit::label("你", 13, name_color, true);
    else if (sender.is_object() && !sender.empty())
        name = UiKit::raw_label(QString::fromStdString(read_string(sender, "name")), 13, name_color, true);
    else name = UiKit::label("已离开", 13, name_color, true);
    name->setObjectName("ChatName");
    Caption* time = UiKit::raw_label(ChatRow::time_stamp(read_number(message, "time")), 12, time_color);
    time->setObjectName("ChatTime");
    QWidget* head = UiKit::hbox(8);
    UiKit::add(head, name);
    UiKit::add(head, time);
    // The stretch takes the spare width, which keeps name and time together at the left.
    line_of(head)->addStretch(1);
    return head;
}

// `head` (one's own head line) goes inside, above the text, when given.
Panel* text_bubble(const QString& text, bool mine, bool dark, int max_width, QWidget* head) {
    const QColor face = mine ? UiKit::BLUE_SOFT : dark ? QColor::fromRgbF(1, 1, 1, 0.14f) : UiKit::WHITE;
    Panel* bubble = UiKit::panel(dark ? UiKit::box(face, 14)
                                      : UiKit::box(face, 14, Qt::transparent, 0, 3,
                                                   QColor::fromRgbF(0.4f, 0.3f, 0.2f, 0.1f)));
    bubble->setObjectName("ChatBubble");
    bubble->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QWidget* column = UiKit::add(bubble, UiKit::vbox(4));
    column->layout()->setContentsMargins(12, 7, 12, 8);
    if (head) UiKit::add(column, head);
    Caption* body = UiKit::raw_label(text, TEXT_SIZE, dark && !mine ? UiKit::WHITE : UiKit::INK);
    body->setObjectName("ChatText");
    body->setWordWrap(true);
    QFont regular = UiKit::font(false);
    regular.setPixelSize(TEXT_SIZE);
    // Must be measured in the font size the body uses. A text 96.3 pixels wide gives 97 + 4 = 101
    // and stays on one line; one 500 wide is held to a max_width of 260 and wraps. The lower bound
    // of 1 matters only when max_width is zero or negative, as an empty text already gives 4.
    const int one_line = int(std::ceil(QFontMetricsF(regular).horizontalAdvance(text))) + 4;
    body->setFixedWidth(std::max(1, std::min(one_line, max_width)));
    UiKit::add(column, body);
    return bubble;
}

}  // namespace

QString ChatRow::time_stamp(double unix_seconds) {
    // Fractions of a second are dropped downwards. In a zone eight hours ahead of UTC, 300.9
    // becomes 300 and shows as "08:05".
    const QDateTime local = QDateTime::fromSecsSinceEpoch(qint64(std::floor(unix_seconds))).toLocalTime();
    return QStringLiteral("%1:%2").arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

QWidget* ChatRow::make(const nlohmann::json& message, const QString& local_id, const nlohmann::json& sender,
                       int max_width, bool dark) {
    // Without the empty check, a message with an empty sender would count as one's own while no
    // local id is known.
    const bool mine = QString::fromStdString(read_string(message, "sender")) == local_id && !local_id.isEmpty();
    const bool sticker = read_string(message, "kind") == "sticker";
    const QString text = QString::fromStdString(read_string(message, "text"));

    QWidget* row = UiKit::hbox(8);
    // This covers the children too, so presses and drags on a row go to the widget behind it.
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    QWidget* head = head_line(message, sender, mine, dark);
    QWidget* content = nullptr;
    if (sticker) content = StickerView::make(text, STICKER_PX);
    else content = text_bubble(text, mine, dark, max_width, mine ? head : nullptr);

    QWidget* column = UiKit::vbox(4);
    if (mine) {
        line_of(row)->addStretch(1);
        // A sticker has no bubble to hold the head line. For text the bubble already owns it, and
        // adding it here would pull it out again.
        if (sticker) UiKit::add(column, head, 0, Qt::AlignRight);
        UiKit::add(column, content, 0, Qt::AlignRight);
        UiKit::add(row, column, 0, Qt::AlignTop);
        return row;
    }
    // A sender who has left gets the default avatar and no avatar data of their own.
    const bool present = sender.is_object() && !sender.empty();
    const QString avatar = present ? QString::fromStdString(read_string(sender, "avatar"))
                                   : QString::fromLatin1(ProfileStore::DEFAULT_AVATAR.data(), qsizetype(ProfileStore::DEFAULT_AVATAR.size()));
    const QString avatar_data = present ? QString::fromStdString(read_string(sender, "avatarData")) : QString();
    UiKit::add(row, AvatarView::make(avatar, AVATAR_PX, UiKit::WHITE, avatar_data, 2), 0, Qt::AlignTop);
    UiKit::add(column, head);
    UiKit::add(column, content, 0, Qt::AlignLeft);
    UiKit::add(row, column, 0, Qt::AlignTop);
    line_of(row)->addStretch(1);
    return row;
}

}  // namespace jz
