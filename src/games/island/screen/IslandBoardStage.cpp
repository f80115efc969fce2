#include "IslandBoardStage.h"

#include "IslandBoard.h"

namespace jz {

IslandBoardStage::IslandBoardStage(FrameClock& clock, QWidget* parent)
    : IslandBoardSurface(parent), _board(new IslandBoard(clock, nullptr, this)) {
    connect(_board, &IslandBoard::plot_selected, this, &IslandBoardSurface::plot_selected);
    connect(_board, &IslandBoard::facility_selected, this, &IslandBoardSurface::facility_selected);
}

void IslandBoardStage::consume_view(const nlohmann::json& view) { _board->set_view(view); }

void IslandBoardStage::set_selected(int index) {
    if (index >= 0) _board->link_property(index);
}

void IslandBoardStage::resizeEvent(QResizeEvent*) { _board->setGeometry(rect()); }

}  // namespace jz
