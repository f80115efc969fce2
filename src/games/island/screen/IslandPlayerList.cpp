/*
 * Keeps one row widget per shown seat in a scrolling column and replaces them all on each rebuild.
 * The rows follow the order IslandStatusLines::player_rows returns, and _rows and _seats are
 * filled side by side, so an index means the same row in both. The lookups by seat walk these two
 * lists.
 */
#include "IslandPlayerList.h"

#include <QVBoxLayout>

#include "IslandPlayerRow.h"
#include "IslandViewRead.h"
#include "UiKit.h"

namespace jz {

IslandPlayerList::IslandPlayerList(QWidget* parent) : QScrollArea(parent), _column(new QWidget) {
    setObjectName(QStringLiteral("RankedPlayersScroll"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    _layout = new QVBoxLayout(_column);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(6);
    // The stretch stays last, because rebuild inserts its rows at 0, 1, 2 and so on, and it takes
    // up the space below them.
    _layout->addStretch(1);
    setWidget(_column);
    _column->setAutoFillBackground(false);  // setWidget turns it on
    viewport()->setAutoFillBackground(false);
    UiKit::drag_scroll(this);
}

void IslandPlayerList::rebuild(const nlohmann::json& view, bool compact, const IslandCashEmphases& emphases) {
    // Later: the own row's button may be the one whose press led here.
    for (IslandPlayerRow* row : _rows) {
        _layout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    _rows.clear();
    _seats.clear();
    const std::string phase = island::phase_of(view);
    const bool assets_usable = phase != "setup" && phase != "characters";
    int at = 0;
    for (IslandPlayerRowText& text : IslandStatusLines::player_rows(view, emphases)) {
        // Read before text is moved into the row.
        const int seat = text.seat;
        auto* row = new IslandPlayerRow(std::move(text), island::player_at(view, seat), compact, assets_usable, _column);
        connect(row, &IslandPlayerRow::assets_requested, this, &IslandPlayerList::assets_requested);
        _layout->insertWidget(at++, row);
        _rows.push_back(row);
        _seats.push_back(seat);
    }
    // Placed now, so a wallet flight asking for a row's centre at once finds it.
    _layout->activate();
}

IslandPlayerRow* IslandPlayerList::row(int seat) const {
    for (size_t i = 0; i < _seats.size(); ++i)
        if (_seats[i] == seat) return _rows[i];
    return nullptr;
}

Pressable* IslandPlayerList::assets_button() const {
    for (const IslandPlayerRow* row : _rows)
        if (row->assets_button()) return row->assets_button();
    return nullptr;
}

std::optional<QPointF> IslandPlayerList::row_centre(int seat, const QWidget* to) const {
    const QWidget* shown = row(seat);
    if (!shown || !to) return std::nullopt;
    // Both points are taken in the window of `to`, so `to` need not be an ancestor of the row;
    // their difference is the row's centre seen from `to`.
    return QPointF(shown->mapTo(to->window(), shown->rect().center())) -
           QPointF(to->mapTo(to->window(), QPoint(0, 0)));
}

}  // namespace jz
