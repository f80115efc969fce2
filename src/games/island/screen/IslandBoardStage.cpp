/*
 * Wraps the 3D board in the surface the screen talks to. Views, item targets and settings go down
 * to the board, its tap signals come back up as the surface's own, and the dice and event adapters
 * share that same board.
 */
#include "IslandBoardStage.h"

#include "IslandBoard.h"

namespace jz {

// The adapters dereference the board, so it has to stay declared before them in the class.
IslandBoardStage::IslandBoardStage(FrameClock& clock, QWidget* parent)
    : IslandBoardSurface(parent), _board(new IslandBoard(clock, nullptr, this)), _dice(*_board),
      _events(*_board) {
    connect(_board, &IslandBoard::plot_selected, this, &IslandBoardSurface::plot_selected);
    connect(_board, &IslandBoard::facility_selected, this, &IslandBoardSurface::facility_selected);
}

void IslandBoardStage::consume_view(const nlohmann::json& view) { _board->set_view(view); }

void IslandBoardStage::set_selected(int index) {
    if (index >= 0) _board->link_property(index);
}

void IslandBoardStage::show_item_targets(const nlohmann::json& indices) { _board->show_item_targets(indices); }

void IslandBoardStage::suspend_construction() { _board->suspend_construction(); }

void IslandBoardStage::set_reduced_motion(bool on) { _board->reduced_motion = on; }

void IslandBoardStage::resizeEvent(QResizeEvent*) { _board->setGeometry(rect()); }

}  // namespace jz
