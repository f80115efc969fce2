/*
 * Builds one seat's card as a fixed-width panel that takes no mouse events. The constructor does
 * all the work: it turns the given Seat into a column of avatar, name and tags, then sizes itself
 * to them. The card has no update path, so a change of turn, score or connection is shown by
 * making a new one with make().
 */
#include "PlayerCard.h"

#include <QVBoxLayout>
#include <algorithm>

#include "JsonRead.h"
#include "I18n.h"
#include "MahjongTable2D.h"
#include "MahjongTableView.h"
#include "SeatAvatar.h"
#include "UiKit.h"

namespace jz {

namespace {

const QColor CARD = QColor::fromRgbF(0.05f, 0.16f, 0.17f, 0.78f);
const QColor FAINT = QColor::fromRgbF(1, 1, 1, 0.18f);

}  // namespace

PlayerCard* PlayerCard::make(const Seat& seat, QWidget* parent) { return new PlayerCard(seat, parent); }

PlayerCard::PlayerCard(const Seat& seat, QWidget* parent)
    : Panel(seat.current ? UiKit::box(CARD, 14, MahjongTableView::ACTION_GOLD, 3) : UiKit::box(CARD, 14, FAINT, 1),
            parent),
      _current(seat.current) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(WIDTH);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 8, 6, 8);
    column->setSpacing(4);

    const bool ai = read_string(seat.summary, "kind") == "ai";
    QWidget* face = SeatAvatar::make(seat.summary, seat.member,
                                     {AVATAR, MahjongTableView::ACTION_GOLD, 2, AVATAR - 18, 14, true}, this);
    column->addWidget(face, 0, Qt::AlignHCenter);
    // A negative dealer means there is none. The tag is a child of the face and belongs to no
    // layout, so it has to be placed and sized by hand.
    if (seat.dealer >= 0 && seat.local_seat == seat.dealer) {
        Panel* dealer = UiKit::tag("庄", UiKit::CORAL, UiKit::WHITE, 12);
        dealer->setParent(face);
        dealer->move(0, 0);
        dealer->adjustSize();
    }

    const QString name = seat.local_seat == 0 ? QString() : QString::fromStdString(read_string(seat.summary, "name"));
    Caption* plate = seat.local_seat == 0 ? UiKit::label("你", 14, UiKit::WHITE, true, Qt::AlignHCenter)
                                          : UiKit::raw_label(name, 14, UiKit::WHITE, true, Qt::AlignHCenter);
    plate->setFixedWidth(WIDTH - 12);
    // Elided after translation or reading, to the 116 px left between the two 6 px margins, so
    // that a long name can't widen the card.
    plate->setText(plate->fontMetrics().elidedText(plate->text(), Qt::ElideRight, WIDTH - 12));
    column->addWidget(plate);

    if (!seat.setup) {
        const int dealer = std::max(0, seat.dealer);
        // Winds count on from the dealer: with dealer 3, seat 0 gets (0 - 3 + 4) % 4 = 1. Adding 4
        // keeps the index from going negative for seats 0 to 3; a missing dealer counts as seat 0.
        const QString wind = QString::fromStdString(I18n::text(MahjongTable2D::WIND_NAMES[(seat.local_seat - dealer + 4) % 4]));
        // Clamped before the cast: a number past the whole-number range would be undefined.
        const double score = std::clamp(read_number(seat.player, "score"), -1e15, 1e15);
        column->addWidget(UiKit::tag(wind + "  " + QString::number(qint64(score)), QColor::fromRgbF(0, 0, 0, 0.35f),
                                     MahjongTableView::ACTION_GOLD, 13),
                          0, Qt::AlignHCenter);
    }
    // An AI seat gets no offline tag, whatever "online" says; a human seat without that field
    // counts as online.
    if (ai)
        column->addWidget(UiKit::tag("AI", UiKit::BLUE, UiKit::WHITE, 12), 0, Qt::AlignHCenter);
    else if (!read_bool(seat.summary, "online", true))
        column->addWidget(UiKit::tag("离线", UiKit::MUTED, UiKit::WHITE, 12), 0, Qt::AlignHCenter);
    adjustSize();
}

}  // namespace jz
