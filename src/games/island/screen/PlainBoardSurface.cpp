/*
 * Draws the board as a square ring of numbered tiles and reports presses on them. consume_view
 * rebuilds the owner list, and its length is the cell count that layout, painting and hit testing
 * all work from. Selection and item targets are held apart from it and outlive a new view, so each
 * may name a cell the current board does not have.
 */
#include "PlainBoardSurface.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "IslandTexts.h"
#include "JsonRead.h"
#include "IslandViewRead.h"

namespace jz {

void PlainBoardSurface::consume_view(const nlohmann::json& view) {
    _owners.clear();
    const auto board = island::value_at(view, "board");
    if (board.is_array())
        for (const auto& cell : board) {
            // The cap bounds painting and hit testing, whatever length the view claims.
            if (static_cast<int>(_owners.size()) >= island::MAX_CELLS) break;
            _owners.push_back(island::seat_at(cell, "owner"));
        }
    update();
}

void PlainBoardSurface::set_selected(int index) {
    _selected = index;
    update();
}

void PlainBoardSurface::show_item_targets(const nlohmann::json& indices) {
    _targets.clear();
    if (indices.is_array())
        for (const auto& index : indices) {
            // An entry that yields no whole number in range is skipped, and the rest still count.
            const auto cell = whole_number(index, 0, island::MAX_CELLS - 1);
            if (cell && static_cast<int>(_targets.size()) < island::MAX_CELLS) _targets.push_back(static_cast<int>(*cell));
        }
    update();
}

QRectF PlainBoardSurface::cell_rect(int index) const {
    const int count = cell_count();
    if (index < 0 || index >= count) return {};
    // Cells go round the edge of a square, a quarter of them on each side.
    const int side = std::max(1, (count + 3) / 4);
    // One tile more than side fits across, because each edge stops short of the next corner. With
    // 40 cells side is 10 and the ring is 11 tiles wide: cell 10 starts the right edge at the top
    // corner, cell 39 sits just below cell 0.
    const qreal size = std::min(width(), height()) / qreal(side + 1);
    const QPointF origin((width() - size * (side + 1)) / 2, (height() - size * (side + 1)) / 2);
    const int edge = index / side, step = index % side;
    QPointF at;
    if (edge == 0) at = {qreal(step), 0};
    else if (edge == 1) at = {qreal(side), qreal(step)};
    else if (edge == 2) at = {qreal(side - step), qreal(side)};
    else at = {0, qreal(side - step)};
    return {origin + at * size, QSizeF(size, size)};
}

void PlainBoardSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x2f, 0x8f, 0xb8));
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < cell_count(); ++i) {
        const QRectF tile = cell_rect(i).adjusted(2, 2, -2, -2);
        const int owner = _owners[static_cast<size_t>(i)];
        painter.setBrush(owner >= 0 ? island::seat_color(owner) : QColor(0xf1, 0xe2, 0xb8));
        painter.setPen(QPen(i == _selected ? Qt::white : QColor(0x60, 0x50, 0x30), i == _selected ? 3 : 1));
        painter.drawRoundedRect(tile, 4, 4);
        painter.setPen(Qt::black);
        painter.drawText(tile, Qt::AlignCenter, QString::number(i));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xd4, 0x4d), 3));
    // Targets are checked against MAX_CELLS on arrival, so those past the present board are left
    // out here.
    for (const int target : _targets)
        if (target < cell_count()) painter.drawEllipse(cell_rect(target).adjusted(6, 6, -6, -6));
}

void PlainBoardSurface::mousePressEvent(QMouseEvent* event) {
    for (int i = 0; i < cell_count(); ++i)
        if (cell_rect(i).contains(event->position())) {
            emit plot_selected(i);
            return;
        }
}

}  // namespace jz
