/*
 * Builds a sheet from the stored mahjong sessions, nesting widgets from sessions down to single
 * hands. The store is loaded at the start of build, and each session passes through a card, its
 * details and its hand rows; the details are built up front, so a tap on a header only shows or
 * hides them. Taps on the save, share and clear buttons go through two flags held by the panel,
 * one for a running export and one for the armed clear button. The modal has to be registered
 * before it can be opened by name.
 */
#include "HistoryPanel.h"

#include <QBoxLayout>
#include <QScrollArea>

#include "DeviceContext.h"
#include "JsonRead.h"
#include "I18n.h"
#include "ShareService.h"
#include "InfoPanel.h"
#include "MahjongHistory.h"
#include "HistoryTexts.h"
#include "MahjongShareCard.h"
#include "SettlementCard.h"
#include "StoredHandTiles.h"
#include "UiKit.h"
#include "ModalHost.h"
#include "ModalScripts.h"

namespace jz {

namespace {

using json = nlohmann::json;

constexpr int SEATS = 4;
const QColor ROW_FACE{0xfb, 0xf7, 0xf0};
const QColor SOFT_FACE{0xf4, 0xef, 0xe6};
const QColor FAN_COLOR{0xc0, 0x58, 0x2d};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A label that never asks for more width than it gets: long texts are cut off.
Caption* yielding(Caption* label) {
    // With the Ignored policy the layout disregards the width of the text, so a long room or
    // player name cannot widen its row. Callers add the label with stretch 1, which gives it the
    // width its neighbours leave over.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    return label;
}

Caption* signed_label(int64_t value, int size, bool bold = true) {
    return UiKit::raw_label(MahjongShareCard::signed_text(value), size, MahjongShareCard::sign_color(value), bold,
                            Qt::AlignRight);
}

// The owner must not have a layout yet, because a Qt widget keeps its first layout and refuses a
// second one. The new layout belongs to the owner.
void stack_children(QWidget* owner, int separation) {
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(separation);
}

// A header that opens and closes `details` on every tap.
Pressable* opener(QWidget* details) {
    // The guarded pointer turns null when the details are destroyed, so a later tap does nothing.
    // Testing isVisible is enough here although it also depends on the parents: a header can only
    // be tapped while those are on screen.
    const QPointer<QWidget> target(details);
    Pressable* head = UiKit::pressable([target] {
        if (target) target->setVisible(!target->isVisible());
    }, std::nullopt, std::nullopt, {0, 0});
    head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return head;
}

QWidget* rank_badge(int rank, int size) {
    const bool first = rank == 1;
    // The corner value is half the side, so a badge of 26 gets 13 and appears as a disc. The fixed
    // square size below is what keeps it round inside a row.
    Panel* badge = UiKit::panel(UiKit::box(first ? UiKit::YELLOW : SOFT_FACE, size / 2.0));
    badge->setFixedSize(size, size);
    UiKit::add(badge, UiKit::raw_label(QString::number(rank), 14, first ? UiKit::INK_ON_YELLOW : UiKit::MUTED, true,
                                       Qt::AlignCenter));
    return badge;
}

// Falls back to the stored reason itself when there is no text for it, so an unfamiliar reason
// still shows up.
QString draw_reason_text(const std::string& reason) {
    const char* text = SettlementCard::draw_reason_text(reason);
    return text ? history_text(text) : qs(reason);
}

// Gives 0 when the list has no entry for the seat or the entry is no number. With changes of [8,
// -8], seat 1 gives -8 and seat 2 gives 0.
int64_t change_of(const json& round, int seat) {
    const json changes = read_list(round, "changes");
    return size_t(seat) < changes.size() ? MahjongHistory::whole_value(changes[size_t(seat)]) : 0;
}

}  // namespace

void HistoryPanel::register_modal() {
    ModalScripts::provide(MODAL_NAME, &ModalScripts::make<HistoryPanel>);
    // The history is loaded again on each call, so the count follows newly recorded hands and a
    // clearing.
    InfoPanel::stored_matches = [] { return int(MahjongHistory::load_all(DeviceContext::current().data_path()).size()); };
}

void HistoryPanel::build() {
    SheetOptions options;
    options.back = true;
    options.close = false;
    options.dialog_width = DIALOG_WIDTH;
    QWidget* column = make_sheet(QStringLiteral("战局记录"), options);

    const std::vector<json> sessions = MahjongHistory::load_all(DeviceContext::current().data_path());
    if (sessions.empty()) {
        // With nothing stored, build ends after this text: there is no summary, no list and no
        // clear button, and clear_caption_ stays null.
        Caption* empty = UiKit::label(QStringLiteral("还没有战局记录\n打完一局麻将后会自动记录在这里"), 15, UiKit::MUTED, false,
                                      Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("EmptyText"));
        UiKit::add(column, empty, 1);
        return;
    }
    UiKit::add(column, summary_strip(sessions));

    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("SessionList"));
    area->setFrameShape(QFrame::NoFrame);
    // The list takes the width of the viewport, and the horizontal bar is off, so long texts are
    // cut within their rows and the list scrolls only up and down.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    const std::string wanted = args.match_id;
    for (size_t i = 0; i < sessions.size(); ++i) {
        // Without a requested match the first card opens, which is the most recently updated
        // session. With one, only a card with that key opens, and if no key matches, the cards all
        // start closed.
        const bool open = wanted.empty() ? i == 0 : read_string(sessions[i], "key") == wanted;
        rows->addWidget(session_card(sessions[i], open));
    }
    // Takes up the spare height, so that a few closed cards stay at the top and are not stretched
    // apart.
    rows->addStretch(1);
    area->setWidget(list);
    UiKit::add(column, UiKit::drag_scroll(area), 1);
    // Added to the column and not to the scrolled list, so it stays in view however long the
    // history is.
    UiKit::add(column, clear_button());
}

QWidget* HistoryPanel::summary_strip(const std::vector<json>& sessions) {
    int64_t hands = 0, firsts = 0, total = 0;
    for (const json& session : sessions) {
        hands += int64_t(read_list(session, "rounds").size());
        const int64_t mine = MahjongHistory::my_total(session);
        // A first place counts only with a positive total. Equal totals rank in seat order, so in
        // a session standing at 0, 0, 0, 0 the local player in seat 0 has rank 1 without having
        // won anything.
        if (MahjongHistory::my_rank(session) == 1 && mine > 0) ++firsts;
        total += mine;
    }
    Panel* strip = UiKit::panel(UiKit::box(UiKit::NAVY_2, 16));
    strip->setObjectName(QStringLiteral("Summary"));
    strip->layout()->setContentsMargins(12, 12, 12, 12);
    QWidget* row = UiKit::add(strip, UiKit::hbox(0));
    QColor faint = UiKit::WHITE;
    faint.setAlphaF(0.7f);
    const std::pair<QString, const char*> columns[] = {{QString::number(sessions.size()), "场次"},
                                                       {QString::number(hands), "总局数"},
                                                       {QString::number(firsts), "拿第一"},
                                                       {MahjongShareCard::signed_text(total), "累计得分"}};
    for (const auto& [value, caption] : columns) {
        QWidget* cell = UiKit::vbox(2);
        UiKit::add(cell, UiKit::raw_label(value, 20, UiKit::WHITE, true, Qt::AlignHCenter));
        UiKit::add(cell, UiKit::label(QString::fromUtf8(caption), 12, faint, false, Qt::AlignHCenter));
        UiKit::add(row, cell, 1);
    }
    return strip;
}

QWidget* HistoryPanel::session_card(const json& session, bool open) {
    auto* card = new Panel(UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1));
    card->setObjectName(QStringLiteral("SessionCard"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    // Built before the header, which needs it as the target of its taps, but added to the layout
    // after the header so that it opens below it.
    QWidget* details = session_details(session);
    Pressable* head = opener(details);
    head->setObjectName(QStringLiteral("SessionHead"));
    stack_children(head, 4);
    QWidget* first = UiKit::hbox(8);
    const int64_t hands = int64_t(read_list(session, "rounds").size());
    UiKit::add(first, yielding(UiKit::raw_label(history_text("%s · %d 局", {MahjongHistory::variants_text(session), hands}),
                                                16, UiKit::INK, true)),
               1);
    UiKit::add(first, UiKit::raw_label(qs(MahjongHistory::time_text(MahjongHistory::whole(session, "time"))), 13, UiKit::MUTED));
    head->layout()->addWidget(first);
    QWidget* second = UiKit::hbox(8);
    const std::string room = read_string(session, "room");
    const QString rank = history_text("你排第 %d 名", {MahjongHistory::my_rank(session)});
    // Without a room name the rank stands alone, so no separator is left at the front.
    UiKit::add(second, yielding(UiKit::raw_label(room.empty() ? rank : qs(room) + " · " + rank, 14, UiKit::MUTED)), 1);
    UiKit::add(second, signed_label(MahjongHistory::my_total(session), 16));
    head->layout()->addWidget(second);

    layout->addWidget(head);
    layout->addWidget(details);
    // Has to come after addWidget, which gives the details their parent. Showing a widget that has
    // no parent would open it as a window of its own.
    details->setVisible(open);
    return card;
}

QWidget* HistoryPanel::session_details(const json& session) {
    QWidget* details = UiKit::vbox(8);
    details->setObjectName(QStringLiteral("SessionDetails"));
    Panel* divider = UiKit::panel(UiKit::box(UiKit::CREAM_BORDER, 0));
    divider->setFixedHeight(1);
    UiKit::add(details, divider);

    int rank = 0;
    // The badge number is the position in the standings, the same order my_rank counts in, so it
    // agrees with the place in the card header. Equal totals still get different numbers: 8, 8,
    // -16 show as 1, 2, 3.
    for (const json& row : MahjongHistory::standings(session)) {
        QWidget* line = UiKit::hbox(10);
        UiKit::add(line, rank_badge(++rank, 26));
        UiKit::add(line, yielding(UiKit::raw_label(qs(MahjongHistory::who(row)), 15, UiKit::INK, read_bool(row, "me"))), 1);
        UiKit::add(line, UiKit::raw_label(history_text("胡 %d 局", {MahjongHistory::whole(row, "wins")}), 13, UiKit::MUTED));
        QWidget* total = signed_label(MahjongHistory::whole(row, "total"), 15);
        // One fixed width for the totals makes the columns line up from row to row, whatever the
        // number of digits.
        total->setFixedWidth(76);
        UiKit::add(line, total);
        UiKit::add(details, line);
    }
    UiKit::add(details, UiKit::label(QStringLiteral("每局结果（点开查看番种和手牌）"), 13, UiKit::MUTED));
    const json rounds = read_list(session, "rounds");
    // Runs backwards to put the newest hand on top while the numbers keep the playing order: three
    // hands give i = 2, 1, 0 and the numbers 3, 2, 1. The test comes before the decrement, so the
    // unsigned index is never used below 0, and an empty list adds no row.
    for (size_t i = rounds.size(); i-- > 0;) UiKit::add(details, hand_row(session, rounds[i], int(i) + 1));
    UiKit::add(details, share_row(session));
    return details;
}

QWidget* HistoryPanel::hand_row(const json& session, const json& round, int number) {
    auto* box = new Panel(UiKit::box(ROW_FACE, 12));
    box->setObjectName(QStringLiteral("HandRow"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(6);
    QWidget* details = hand_details(session, round);
    Pressable* head = opener(details);
    head->setObjectName(QStringLiteral("HandHead"));
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(10);
    line->addWidget(UiKit::raw_label(history_text("第 %d 局", {number}), 14, UiKit::INK, true));
    line->addWidget(yielding(UiKit::raw_label(qs(MahjongHistory::round_summary(session, round)), 14, UiKit::INK)), 1);
    // Seat 0 is the local player, so the closed row shows that player's own gain or loss.
    line->addWidget(signed_label(change_of(round, 0), 14));
    layout->addWidget(head);
    layout->addWidget(details);
    // An explicit hide keeps the hand closed when its session card is opened, since showing a
    // parent also shows the children that were not hidden themselves.
    details->hide();
    return box;
}

QWidget* HistoryPanel::hand_details(const json& session, const json& round) {
    QWidget* details = UiKit::vbox(6);
    details->setObjectName(QStringLiteral("HandDetails"));
    UiKit::add(details, UiKit::raw_label(history_text("%s · %s", {MahjongHistory::variant_text(round),
                                                                  MahjongHistory::round_text(round)}),
                                         13, UiKit::MUTED));
    const json players = read_list(session, "players");
    // The fallback of -1 equals no seat, so a hand without a stored dealer marks nobody.
    const int64_t dealer = MahjongHistory::whole(round, "dealer", -1);
    QWidget* changes = UiKit::hbox(12);
    for (int seat = 0; seat < SEATS; ++seat) {
        // The row has four entries even if fewer players are stored; a seat without a player is
        // named "?".
        QString name = size_t(seat) < players.size() ? qs(MahjongHistory::who(players[size_t(seat)])) : QStringLiteral("?");
        if (seat == dealer) name += history_text("(庄)");
        const int64_t change = change_of(round, seat);
        UiKit::add(changes, yielding(UiKit::raw_label(history_text("%s %s", {name.toStdString(),
                                                                             MahjongShareCard::signed_text(change).toStdString()}),
                                                      13, MahjongShareCard::sign_color(change))),
                   1);
    }
    UiKit::add(details, changes);

    // A drawn hand ends here, with its reason if one is stored, and gets neither fans nor winning
    // tiles.
    if (read_bool(round, "draw")) {
        const std::string reason = read_string(round, "drawReason");
        if (!reason.empty())
            UiKit::add(details, UiKit::raw_label(history_text("流局：") + draw_reason_text(reason), 13, UiKit::INK));
        return details;
    }
    QStringList fans;
    for (const std::string& fan : I18n::fans(read_list(round, "fanNames"))) fans << qs(fan);
    if (!fans.isEmpty()) {
        Caption* line = UiKit::raw_label(fans.join(" · ") + history_text("  ·  %d 番", {MahjongHistory::whole(round, "fan")}),
                                         13, FAN_COLOR, true);
        // Wraps, unlike the labels that are cut off, so a hand with many fans keeps all their
        // names readable and the row grows in height.
        line->setWordWrap(true);
        UiKit::add(details, line);
    }
    if (!read_list(round, "hand").empty()) UiKit::add(details, new StoredHandTiles(round));
    return details;
}

QWidget* HistoryPanel::share_row(const json& session) {
    QWidget* row = UiKit::hbox(10);
    struct Kind {
        const char* text;
        bool share;
    };
    for (const Kind kind : {Kind{"保存图片", false}, Kind{"分享给好友", true}}) {
        const BoxStyle face = kind.share ? UiKit::yellow_box(14) : UiKit::box(SOFT_FACE, 14);
        const BoxStyle pressed = kind.share ? UiKit::yellow_box(14, true) : face;
        // The session is captured by value because the reference points into the list local to
        // build, which is gone by the time the button is tapped.
        Pressable* button = UiKit::pressable([this, session, share = kind.share] { export_card(session, share); }, face,
                                             pressed, {0, 42});
        button->setObjectName(kind.share ? QStringLiteral("Share") : QStringLiteral("Save"));
        UiKit::add(UiKit::centered_row(button, 0),
                   UiKit::label(QString::fromUtf8(kind.text), 15, kind.share ? UiKit::INK_ON_YELLOW : UiKit::INK, true));
        UiKit::add(row, button, 1);
    }
    return row;
}

void HistoryPanel::export_card(const json& session, bool share) {
    // The flag is shared by the save and share buttons of all the cards, so one export runs at a
    // time and taps during it are ignored. It stays set until the finished callback clears it.
    if (exporting_) return;
    exporting_ = true;
    if (lobby) lobby->toast(QStringLiteral("正在生成图片…"));
    const QPointer<HistoryPanel> self(this);
    // The share service may answer long after the panel has closed.
    auto finished = [self](bool, const QString& message) {
        if (!self) return;
        self->exporting_ = false;
        // The success flag is not looked at: the message alone decides, and an empty one ends the
        // export silently.
        if (!message.isEmpty() && self->lobby) self->lobby->toast(message);
    };
    // Name and caption are worked out before rendering, so the callback below needs neither the
    // session nor the panel. A session without a usable time gives mahjong_0.
    const QString file_name = QStringLiteral("mahjong_%1").arg(MahjongHistory::whole(session, "time"));
    const QString caption = share ? MahjongShareCard::caption(session) : QString();
    MahjongShareCard::render(session, this, [finished, file_name, caption, share](QImage image) {
        if (share) ShareService::share_image(image, file_name, caption, finished);
        else ShareService::save_image(image, file_name, finished);
    });
}

QWidget* HistoryPanel::clear_button() {
    Pressable* button = UiKit::pressable([this] { press_clear(); }, UiKit::box(UiKit::WHITE, 16, UiKit::CREAM_BORDER, 1),
                                         std::nullopt, {0, 46});
    button->setObjectName(QStringLiteral("Clear"));
    clear_caption_ = UiKit::label(QStringLiteral("清空记录"), 15, UiKit::CORAL, true, Qt::AlignCenter);
    UiKit::add(UiKit::centered_row(button, 0), clear_caption_);
    return button;
}

void HistoryPanel::press_clear() {
    // The first tap only arms the button and changes its text. Nothing here disarms it, so the
    // second tap clears however much later it comes.
    if (!clear_armed_) {
        clear_armed_ = true;
        if (clear_caption_) clear_caption_->setText(history_text("再点一次确认清空"));
        return;
    }
    if (!MahjongHistory::clear(DeviceContext::current().data_path())) {
        if (lobby) lobby->toast(QStringLiteral("保存失败"));
        // After a failed write the panel stays open and armed, so the next tap tries again without
        // asking once more.
        return;
    }
    if (lobby) lobby->toast(QStringLiteral("战局记录已清空"));
    // The cards were built from the old history and are not refreshed, so the panel closes and
    // does not go on showing deleted sessions.
    close();
}

}  // namespace jz
