/*
 * Lays out one stored mahjong session as a column of widgets and turns that column into a picture
 * or a line of share text. `render` passes the widget from `build` to an offscreen surface, while
 * `caption` works from the session data alone. `build` stacks the header band, the standings, the
 * table of hands and the closing line, made by the local helpers below. Values are read from the
 * session JSON through MahjongHistory and the JsonRead helpers, and nothing is kept between calls.
 * Column widths come from the class constants, so the header row and the hand rows of the table
 * line up.
 */
#include "MahjongShareCard.h"

#include <QBoxLayout>
#include <cmath>

#include "JsonRead.h"
#include "I18n.h"
#include "MahjongHistory.h"
#include "HistoryTexts.h"
#include "OffscreenShot.h"
#include "UiKit.h"

namespace jz {

namespace {

// The table has four seat columns however many players are stored; a seat without a player gets an
// empty heading and changes of 0.
constexpr int SEATS = 4;
constexpr int TOTAL_WIDTH = 170;
// Eight pixels less than FIRST_COLUMN (204), so a cut result line stays inside its column.
constexpr int RESULT_WIDTH = 196;

// Hands the same widget back, so the call can be nested inside `UiKit::add`.
QWidget* fixed_width(QWidget* widget, int width) {
    widget->setFixedWidth(width);
    return widget;
}

// Only rank 1 gets the yellow badge; the corner radius of 24 is half of the 48 px side, which
// makes it round.
QWidget* rank_badge(int rank) {
    const bool first = rank == 1;
    Panel* badge = UiKit::panel(UiKit::box(first ? UiKit::YELLOW : QColor(0xf1, 0xeb, 0xe0), 24));
    badge->setFixedSize(48, 48);
    UiKit::add(badge, UiKit::raw_label(QString::number(rank), 24, first ? UiKit::INK_ON_YELLOW : UiKit::MUTED, true,
                                       Qt::AlignCenter));
    return badge;
}

// A session without a room name shows the date alone, with no separator dot in front of it.
QWidget* header_band(const json& session) {
    Panel* band = UiKit::panel(UiKit::box(UiKit::NAVY_2, 0));
    band->layout()->setContentsMargins(MahjongShareCard::MARGIN, 36, MahjongShareCard::MARGIN, 32);
    QWidget* column = UiKit::add(band, UiKit::vbox(10));
    UiKit::add(column, UiKit::raw_label(history_text("酷噜派对 · 麻将战局记录"), 40, UiKit::WHITE, true));
    const QString date = QString::fromStdString(MahjongHistory::time_text(MahjongHistory::whole(session, "time"), true));
    const QString room = QString::fromStdString(read_string(session, "room"));
    QColor faint = UiKit::WHITE;
    faint.setAlphaF(0.7f);
    UiKit::add(column, UiKit::raw_label(room.isEmpty() ? date : room + "  ·  " + date, 24, faint));
    return band;
}

// The layout installed here is a QVBoxLayout; `hands_card` relies on that when it casts the layout
// to QBoxLayout.
QWidget* white_card() {
    auto* card = new Panel(UiKit::box(UiKit::WHITE, 24, UiKit::CREAM_BORDER, 2));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    return card;
}

// The rank is the row's position in `standings`, counted from 1, so the vector must arrive in
// ranking order and two equal totals still get different numbers. The local player's name is bold.
QWidget* standings_card(const std::vector<json>& standings) {
    QWidget* card = white_card();
    int rank = 0;
    for (const json& row : standings) {
        QWidget* line = UiKit::hbox(16);
        UiKit::add(line, rank_badge(++rank));
        const bool me = read_bool(row, "me");
        UiKit::add(line, UiKit::raw_label(QString::fromStdString(MahjongHistory::who(row)), 32, UiKit::INK, me));
        UiKit::add(line, UiKit::raw_label(history_text("胡 %d 局", {MahjongHistory::whole(row, "wins")}), 22, UiKit::MUTED));
        // The stretching spacer takes the free width and pushes the totals against the right edge,
        // where their fixed width keeps them in one column.
        UiKit::add(line, UiKit::spacer(true), 1);
        const int64_t total = MahjongHistory::whole(row, "total");
        UiKit::add(line, fixed_width(UiKit::raw_label(MahjongShareCard::signed_text(total), 34,
                                                      MahjongShareCard::sign_color(total), true, Qt::AlignRight),
                                     TOTAL_WIDTH));
        card->layout()->addWidget(line);
    }
    return card;
}

// What happened in one hand: a draw is checked first and needs no winner; otherwise winner, way of
// winning and fan count are filled into one pattern.
QString short_result(const json& session, const json& round) {
    if (read_bool(round, "draw")) return history_text("流局");
    const json players = read_list(session, "players");
    const int64_t winner = MahjongHistory::whole(round, "winner", -1);
    // A missing winner reads as -1 and gives an empty text. The sign is tested before the cast,
    // because a negative number turned into size_t would become a huge index.
    if (winner < 0 || size_t(winner) >= players.size()) return {};
    return history_text("%s %s %d番", {MahjongHistory::who(players[size_t(winner)]),
                                       I18n::message(read_bool(round, "selfDraw") ? "自摸" : "胡"),
                                       MahjongHistory::whole(round, "fan")});
}

// One heading row and one row per stored hand. Both are built from a FIRST_COLUMN cell and four
// SEAT_COLUMN cells with no spacing: 204 + 4 * 140 = 764, which is INNER (804) less the card's
// side margins of 20 each.
QWidget* hands_card(const json& session) {
    QWidget* card = white_card();
    const json players = read_list(session, "players");
    QWidget* head = UiKit::hbox(0);
    UiKit::add(head, fixed_width(UiKit::raw_label(history_text("每局"), 22, UiKit::MUTED, true), MahjongShareCard::FIRST_COLUMN));
    for (int seat = 0; seat < SEATS; ++seat) {
        const QString name = size_t(seat) < players.size() ? QString::fromStdString(MahjongHistory::who(players[size_t(seat)])) : QString();
        // The label is made empty first because the name has to be measured with the label's own
        // font before it can be cut to the column.
        Caption* label = UiKit::raw_label(QString(), 22, UiKit::MUTED, true, Qt::AlignRight);
        label->setText(cut_text(name, label->font(), MahjongShareCard::SEAT_COLUMN));
        UiKit::add(head, fixed_width(label, MahjongShareCard::SEAT_COLUMN));
    }
    card->layout()->addWidget(head);
    // The column already puts 14 between its items; the extra -4 brings the gap below the headings
    // to 10.
    static_cast<QBoxLayout*>(card->layout())->addSpacing(10 - 14);
    const json rounds = read_list(session, "rounds");
    for (size_t i = 0; i < rounds.size(); ++i) {
        QWidget* line = UiKit::hbox(0);
        QWidget* first = UiKit::vbox(2);
        UiKit::add(first, UiKit::raw_label(history_text("第 %d 局", {int64_t(i + 1)}), 22, UiKit::INK, true));
        Caption* result = UiKit::raw_label(QString(), 18, UiKit::MUTED);
        // Long winner names would otherwise widen the cell, so the text is cut with an ellipsis at
        // RESULT_WIDTH.
        result->setText(cut_text(short_result(session, rounds[i]), result->font(), RESULT_WIDTH));
        UiKit::add(first, result);
        UiKit::add(line, fixed_width(first, MahjongShareCard::FIRST_COLUMN));
        const json changes = read_list(rounds[i], "changes");
        for (int seat = 0; seat < SEATS; ++seat) {
            // A short or missing "changes" list counts as 0 for the remaining seats, which shows
            // as a muted, non-bold "0".
            const int64_t change = size_t(seat) < changes.size() ? MahjongHistory::whole_value(changes[size_t(seat)]) : 0;
            UiKit::add(line, fixed_width(UiKit::raw_label(MahjongShareCard::signed_text(change), 26,
                                                          MahjongShareCard::sign_color(change), change != 0, Qt::AlignRight),
                                         MahjongShareCard::SEAT_COLUMN));
        }
        card->layout()->addWidget(line);
    }
    return card;
}

// The sign of the total goes into the verb and the number is shown without it: -1200 gives "输了"
// with 1200, and 0 gives "打平" with 0. The verb is passed as a message of its own, not as finished
// text.
QString closing_line(const json& session) {
    const int64_t total = MahjongHistory::my_total(session);
    const char* outcome = total > 0 ? "赢了" : total < 0 ? "输了" : "打平";
    return history_text("我第 %d 名，%s %d 分 · JorviZet 酷噜派对",
                        {MahjongHistory::my_rank(session), I18n::message(outcome), std::llabs(total)});
}

}  // namespace

// The plus has to be added by hand, since `QString::number` writes a sign only for negative
// values.
QString MahjongShareCard::signed_text(int64_t value) {
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

QColor MahjongShareCard::sign_color(int64_t value) {
    return value > 0 ? UiKit::MINT_DARK : value < 0 ? UiKit::CORAL : UiKit::MUTED;
}

// The card is returned without a parent, so it belongs to the caller until it is given one.
QWidget* MahjongShareCard::build(const json& session) {
    auto* card = new QWidget;
    UiKit::apply_theme(card);
    // A plain child widget does not paint its palette's window colour unless this is set. The
    // palette is copied after the theme is applied, so only the Window role is replaced.
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, UiKit::CREAM);
    card->setPalette(palette);
    card->setFixedWidth(WIDTH);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header_band(session));

    QWidget* body = UiKit::vbox(24);
    body->layout()->setContentsMargins(MARGIN, 32, MARGIN, 28);
    // The count is that of the stored "rounds" entries, the same list that `hands_card` and
    // `caption` use.
    const int64_t hands = int64_t(read_list(session, "rounds").size());
    UiKit::add(body, UiKit::raw_label(history_text("%s · 共 %d 局", {MahjongHistory::variants_text(session), hands}), 28,
                                      UiKit::INK, true));
    UiKit::add(body, standings_card(MahjongHistory::standings(session)));
    UiKit::add(body, hands_card(session));
    UiKit::add(body, UiKit::raw_label(closing_line(session), 22, UiKit::MUTED, false, Qt::AlignHCenter));
    column->addWidget(body);
    return card;
}

// Without a host nothing is built and `done` is not called, so a caller must not wait for it in
// that case.
void MahjongShareCard::render(const json& session, QWidget* host, Done done) {
    if (!host) return;
    // 1600 is only the starting height. The callback then resizes the card to its minimum height,
    // which depends on the number of hands and is known only from the layout.
    OffscreenShot::take(host, build(session), {WIDTH, 1600}, UiKit::CREAM,
                        [](QWidget& card) { card.resize(WIDTH, card.minimumSizeHint().height()); }, std::move(done));
}

// Players are written as name and signed total and joined with a translated comma, as in "A
// +1200，B -1200". With no standings the text ends after the colon.
QString MahjongShareCard::caption(const json& session) {
    QStringList parts;
    for (const json& row : MahjongHistory::standings(session))
        parts << history_text("%s %s", {MahjongHistory::who(row), signed_text(MahjongHistory::whole(row, "total")).toStdString()});
    return history_text("酷噜派对麻将战局 · 共 %d 局：%s",
                        {int64_t(read_list(session, "rounds").size()), parts.join(history_text("，")).toStdString()});
}

}  // namespace jz
