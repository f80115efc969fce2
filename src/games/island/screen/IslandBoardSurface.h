#pragma once
// The board the island screen draws under its panels. The 3D board plugs in here; until then
// PlainBoardSurface stands in.
#include <QWidget>

#include <nlohmann/json.hpp>

namespace jz {

class IslandBoardSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void consume_view(const nlohmann::json& view) = 0;
    // Marks the selected plot; -1 for none.
    virtual void set_selected(int index) = 0;

signals:
    void plot_selected(int index);
    // A facility building beside the route was tapped: its route index.
    void facility_selected(int index);
};

}  // namespace jz
