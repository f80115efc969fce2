#pragma once
// A flat stand-in for the island board: the route's cells as a ring of numbered tiles in their
// owners' colours, an item's targets ringed; a press on a tile reports it. Nothing on it moves.
#include <QRectF>
#include <vector>

#include "IslandBoardSurface.h"

namespace jz {

class PlainBoardSurface final : public IslandBoardSurface {
    Q_OBJECT
public:
    using IslandBoardSurface::IslandBoardSurface;

    void consume_view(const nlohmann::json& view) override;
    void set_selected(int index) override;
    void show_item_targets(const nlohmann::json& indices) override;
    void suspend_construction() override {}
    void set_reduced_motion(bool) override {}
    int cell_count() const { return static_cast<int>(_owners.size()); }
    const std::vector<int>& item_targets() const { return _targets; }
    // The tile of the cell in widget coordinates.
    QRectF cell_rect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::vector<int> _owners;
    std::vector<int> _targets;
    int _selected = -1;
};

}  // namespace jz
