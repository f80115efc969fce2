/*
 * Asks a yes-or-no question in a centred box and keeps that question tied to one match. open_for
 * records the match id and whether the match is in play, shows the overlay and passes the same
 * view on to consume_view, which takes the later views too. Those two recorded values choose the
 * wording and decide whether the box may stay open. A confirmed press leaves as a signal, and
 * closing just hides the widget, so one instance can be opened again and again.
 */
#include "IslandEndConfirmation.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <algorithm>

#include "JsonRead.h"
#include "I18nService.h"
#include "IslandTexts.h"
#include "IslandViewRead.h"
#include "UiKit.h"

namespace jz {

IslandEndConfirmation::IslandEndConfirmation(QWidget* parent)
    : IslandOverlay(END_CONFIRMATION, QColor::fromRgbF(0.01f, 0.02f, 0.06f, 0.72f), true, parent) {
    setFocusPolicy(Qt::StrongFocus);
    box_ = new Panel(UiKit::box(UiKit::NAVY, 24, UiKit::GLASS_BORDER, 1), this);
    box_->setObjectName(QStringLiteral("EndBox"));
    auto* column = new QVBoxLayout(box_);
    column->setContentsMargins(24, 22, 24, 22);
    column->setSpacing(14);

    QWidget* head = UiKit::hbox(14);
    Panel* emblem = UiKit::panel(UiKit::box(QColor(0x12, 0x14, 0x2c), 14));
    emblem->setObjectName(QStringLiteral("EndEmblem"));
    emblem->setFixedSize(56, 56);
    UiKit::add(UiKit::centered_row(emblem, 0), JZIcon::make("crown", 34, UiKit::YELLOW));
    UiKit::add(head, emblem, 0, Qt::AlignVCenter);
    QWidget* titles = UiKit::vbox(2);
    UiKit::add(titles, UiKit::label("酷噜海岛", 13, QColor(0xb7, 0xbc, 0xe0)));
    UiKit::add(titles, UiKit::label("结束本局", 24, UiKit::WHITE, true));
    UiKit::add(head, titles, 1, Qt::AlignVCenter);
    column->addWidget(head);

    Panel* note = UiKit::panel(UiKit::box(QColor::fromRgbF(1, 1, 1, 0.08f), 14));
    note->layout()->setContentsMargins(16, 12, 16, 12);
    message_ = UiKit::raw_label({}, 16, UiKit::CREAM);
    message_->setObjectName(QStringLiteral("EndMessage"));
    message_->setWordWrap(true);
    UiKit::add(note, message_);
    column->addWidget(note, 1);

    buttons_ = new QWidget;
    // A plain QBoxLayout, because lay_out flips its direction at run time and casts the layout
    // back to this type.
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    keep_ = UiKit::pressable([this] { close_panel(); }, UiKit::box(QColor(0x3a, 0x3f, 0x6e), 18),
                             UiKit::box(QColor(0x30, 0x34, 0x5c), 18), {120, 56});
    keep_->setObjectName(QStringLiteral("KeepPlaying"));
    UiKit::add(UiKit::centered_row(keep_, 0), UiKit::label("继续游玩", 18, UiKit::WHITE, true));
    confirm_ = UiKit::primary_button("结束对局", [this] { press_confirm(); }, 56);
    confirm_->setObjectName(QStringLiteral("ConfirmEndMatch"));
    row->addWidget(keep_, 1);
    row->addWidget(confirm_, 1);
    column->addWidget(buttons_);

    I18nService::connect_changed(this, &IslandEndConfirmation::refresh_message);
}

// The two recorded values must be set before consume_view runs, since it closes the panel on a
// mismatch, and show must come first because consume_view ignores a hidden panel. Taking the focus
// lets Escape reach keyPressEvent.
void IslandEndConfirmation::open_for(const json& view, bool online) {
    match_ = read_string(view, "matchId");
    settling_ = island::in_play(island::phase_of(view));
    show();
    raise();
    setFocus();
    consume_view(view, true, online);
    lay_out();
}

// A view for another match, a lost host role or a match that has entered or left play hides the
// box, so an answer can't be given to a question that has changed. Otherwise it sets the confirm
// button anew from online, which also frees it after an earlier press.
void IslandEndConfirmation::consume_view(const json& view, bool is_host, bool online) {
    if (isHidden()) return;
    if (!is_host || read_string(view, "matchId") != match_ || island::in_play(island::phase_of(view)) != settling_) {
        close_panel();
        return;
    }
    online_ = online;
    confirm_->setEnabled(online);
    confirm_->set_opacity(online ? 1 : OFFLINE_OPACITY);
    refresh_message();
}

void IslandEndConfirmation::close_panel() { hide(); }

void IslandEndConfirmation::press_confirm() {
    if (!confirm_->isEnabled()) return;
    // Disabled before the signal goes out, so a second press does nothing until consume_view
    // enables the button again.
    confirm_->setEnabled(false);
    emit confirmed();
}

// Reads the members alone, so a language change can call it without a view. Being offline wins
// over both questions.
void IslandEndConfirmation::refresh_message() {
    const char* text = !online_   ? "连接已断开，重连后才能操作"
                       : settling_ ? "结束本局并按当前排行榜定胜负？将先结清待付款，展示最终排名。"
                                   : "结束当前海岛旅行并让所有伙伴回到房间？";
    message_->setText(island::tr(text));
}

void IslandEndConfirmation::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && isVisible()) {
        close_panel();
        event->accept();
        return;
    }
    IslandOverlay::keyPressEvent(event);
}

// Below a width of 480 the buttons stack and the emblem shrinks from 56 to 44. An area 400 wide
// gives a box of 368, one of 1000 stops at 600, and one of 300 is held at 280.
void IslandEndConfirmation::lay_out() {
    const QSizeF area = design_size();
    stacked_ = area.width() < 480;
    static_cast<QBoxLayout*>(buttons_->layout())
        ->setDirection(stacked_ ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Stacked buttons need the room: the frame tightens around them.
    box_->layout()->setContentsMargins(stacked_ ? QMargins(18, 14, 18, 14) : QMargins(24, 22, 24, 22));
    static_cast<QBoxLayout*>(box_->layout())->setSpacing(stacked_ ? 8 : 14);
    buttons_->layout()->setSpacing(stacked_ ? 8 : 12);
    for (QWidget* emblem : box_->findChildren<QWidget*>(QStringLiteral("EndEmblem"))) emblem->setFixedSize(stacked_ ? QSize(44, 44) : QSize(56, 56));
    const qreal width = std::min(600.0, std::max(280.0, area.width() - 32));
    const qreal height = std::min(stacked_ ? 420.0 : 340.0, std::max(260.0, area.height() - 32));
    place_centred(box_, QSizeF(width, height));
}

}  // namespace jz
