#pragma once
// The board the island screen draws under its panels. The 3D board plugs in here; until then
// PlainBoardSurface stands in.
#include <QWidget>

#include <nlohmann/json.hpp>

namespace jz {

class IslandDiceBoard;
class IslandEventBoard;

class IslandBoardSurface : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void consume_view(const nlohmann::json& view) = 0;
    // Marks the selected plot; -1 for none.
    virtual void set_selected(int index) = 0;
    // Rings on the plots an item may target (route indices); an empty list clears them.
    virtual void show_item_targets(const nlohmann::json& indices) = 0;
    // Building animations stop where they are (the connection was lost).
    virtual void suspend_construction() = 0;
    virtual void set_reduced_motion(bool on) = 0;
    // What the dice and event effects drive; null for a board without a 3D scene.
    virtual IslandDiceBoard* dice_board() { return nullptr; }
    virtual IslandEventBoard* event_board() { return nullptr; }

signals:
    void plot_selected(int index);
    // A facility building beside the route was tapped: its route index.
    void facility_selected(int index);
};

}  // namespace jz
